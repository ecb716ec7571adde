/*
 * Shows a victory by switching game objects on and off. Three lists each show the one entry picked
 * by their index, while the star list shows its first entries up to the star count. The selection
 * fields are read when playStarEffects runs, so a change made afterwards appears at the next call.
 */
#include "platform/kits/effects/VictoryEffectsController.h"

#include <cstddef>

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(VictoryEffectsController) {
    type.field("currentStarImage", &VictoryEffectsController::currentStarImage)
        .field("currentStarFx", &VictoryEffectsController::currentStarFx)
        .field("currentBgFx", &VictoryEffectsController::currentBgFx)
        .field("currentStars", &VictoryEffectsController::currentStars)
        .field("starImages", &VictoryEffectsController::starImages)
        .field("starEffects", &VictoryEffectsController::starEffects)
        .field("bgEffects", &VictoryEffectsController::bgEffects)
        .field("stars", &VictoryEffectsController::stars)
        .field("playing", &VictoryEffectsController::playing)
        .operation("playStarEffects", &VictoryEffectsController::playStarEffects)
        .operation("hideEffects", &VictoryEffectsController::hideEffects);
}

namespace {

// Shows only the entry at index (none when it is outside the list).
void showOnly(const std::vector<Ref<GameObject>>& objects, int index) {
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // An empty reference is skipped but keeps its place, so the later entries still match
        // their indices.
        if (GameObject* object = objects[i].get()) {
            object->setActive(static_cast<int>(i) == index);
        }
    }
}

}  // namespace

void VictoryEffectsController::playStarEffects() {
    playing = true;
    showOnly(starImages, currentStarImage);
    showOnly(starEffects, currentStarFx);
    showOnly(bgEffects, currentBgFx);
    for (std::size_t i = 0; i < stars.size(); ++i) {
        if (GameObject* star = stars[i].get()) {
            // With currentStars at 2, entries 0 and 1 are shown and entry 2 is hidden; 0 hides
            // them all, and a count beyond the list shows them all.
            star->setActive(static_cast<int>(i) < currentStars);
        }
    }
}

void VictoryEffectsController::hideEffects() {
    playing = false;
    // Walks pointers to the member lists, so no vector is copied; -1 equals no index and therefore
    // hides every entry.
    for (const auto* list : {&starImages, &starEffects, &bgEffects, &stars}) {
        showOnly(*list, -1);
    }
}

}  // namespace platform
