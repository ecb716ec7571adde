/*
 * Sets the scene up for the level number kept in the preferences. The number is read as the object
 * awakes, and at start it picks one entry from each per-level array: where the player stands,
 * which content is switched on, and the totals handed to the enemy counter. Once the content is
 * on, it is searched for templates that made no copy, and a failed search sends the player back to
 * the menu a frame later. The order matters, because the search and the remaining counts both
 * build on what the positioning step has done.
 */
#include "level/playerPositionModified.h"

#include <algorithm>
#include <string>

#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/PerLevel.h"
#include "platform/core/TemplateInstance.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// The first template instance under the object, the object first, that made no copy. The copies themselves
// are not searched (a copy that lacks a part of its own still stands), nor objects authored inactive, which
// place theirs when they are shown.
const TemplateInstance* unplaced(const GameObject& object) {
    // Stays null when the object has no template of its own; no child's address equals null, so
    // the loop below then skips inactive children alone.
    const GameObject* copy = nullptr;
    if (const auto* site = object.getComponent<TemplateInstance>()) {
        if (site->instance.empty()) {
            return site;
        }
        copy = site->instance.get();
    }
    for (const Transform* child : object.transform().children()) {
        if (&child->gameObject() == copy || !child->gameObject().activeSelf()) {
            continue;
        }
        // Depth first: the search stops at the first failure, so one site is reported even when
        // several failed.
        if (const TemplateInstance* found = unplaced(child->gameObject())) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void playerPositionModified::awake() {
    // Replaces whatever number the scene was authored with, and does so before start uses it as
    // the index into the arrays.
    PlayerCurrentPosIndex = Prefs::getInt(PrefKeys::LevelNumber);
    if (Text* text = LevelNumber.get()) {
        text->text = platform::displayNumber(PlayerCurrentPosIndex);
    }
}

void playerPositionModified::start() {
    _playerweapons = Engine::current().world().findObjectOfType<PlayerWeapons>();
    PlayerPosintingMethod();
    // Must follow the positioning step, which switches the content root on: templates under an
    // inactive object are not placed until it is shown, so an earlier check could report a sound
    // level as broken.
    if (!contentPlaced(PlayerCurrentPosIndex)) {
        startTask(backToMenu());
    }
    // Copies the totals the positioning step has just written; taken before it, the remaining
    // counts would miss this level's numbers.
    if (EnemyCounter* counter = EnemyCounter::_instance.get()) {
        counter->EnemiesLeft = counter->TotalEnemies;
        counter->TaskLeft = counter->TaskTotal;
    }
}

// Each array is looked up on its own, so a missing entry costs one error line and leaves that one
// aspect as the scene has it, while the others still apply.
void playerPositionModified::PlayerPosintingMethod() {
    const int level = PlayerCurrentPosIndex;
    if (const auto* start = perLevelEntry(PlayerPositions, level, "playerPositionModified.PlayerPositions")) {
        GameObject* point = start->get();
        GameObject* player = Player.get();
        if (point != nullptr && player != nullptr) {
            player->transform().setPosition(point->transform().position());
            player->transform().setEulerAngles(point->transform().eulerAngles());
        }
    }
    if (const auto* content = perLevelEntry(LevelScontent, level, "playerPositionModified.LevelScontent")) {
        content->call(&GameObject::setActive, true);
    }
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr) {
        return;
    }
    if (const int* enemies = perLevelEntry(levelEnemies, level, "playerPositionModified.levelEnemies")) {
        // Without an entry the counter keeps the total it already had.
        counter->TotalEnemies = *enemies;
    }
    if (const int* tasks = perLevelEntry(levelTasks, level, "playerPositionModified.levelTasks")) {
        counter->TaskTotal = *tasks;
    }
}

bool playerPositionModified::contentPlaced(int level) const {
    // A number beyond every array is no level of this scene, which then stays as authored.
    const std::size_t known =
        std::max({PlayerPositions.size(), LevelScontent.size(), levelEnemies.size(), levelTasks.size()});
    // The longest array sets the limit. With sizes 10, 8, 10 and 10, level 11 passes unchecked,
    // while level 9 is checked and fails below for want of a content root.
    if (level < 1 || static_cast<std::size_t>(level) > known) {
        return true;
    }
    const std::size_t index = static_cast<std::size_t>(level) - 1;
    // The limit may come from a longer array, so the index needs its own check against this one.
    const GameObject* content = index < LevelScontent.size() ? LevelScontent[index].get() : nullptr;
    if (content == nullptr) {
        Log::error("level {} cannot start: it has no content root; back to the menu", level);
        return false;
    }
    if (const TemplateInstance* site = unplaced(*content)) {
        Log::error(
            "level {} cannot start: \"{}\" in its content \"{}\" did not place \"{}\"; back to the menu",
            level, site->gameObject().id(), content->id(), site->templateName);
        return false;
    }
    return true;
}

Task playerPositionModified::backToMenu() {
    co_await NextFrame{};
    if (GamePlayUIControllerModified* controller = GamePlayUIControllerModified::share.get()) {
        controller->HomeBtClick();
    } else {
        Log::error("playerPositionModified: no gameplay controller to go back to the menu with");
    }
}

REGISTER_TYPE(playerPositionModified) {
    type.field("PlayerCurrentPosIndex", &playerPositionModified::PlayerCurrentPosIndex)
        .field("Player", &playerPositionModified::Player)
        .field("PlayerPositions", &playerPositionModified::PlayerPositions)
        .field("LevelScontent", &playerPositionModified::LevelScontent)
        .field("_playerweapons", &playerPositionModified::_playerweapons)
        .field("LevelNumber", &playerPositionModified::LevelNumber)
        .field("levelEnemies", &playerPositionModified::levelEnemies)
        .field("levelTasks", &playerPositionModified::levelTasks)
        .operation("PlayerPosintingMethod", &playerPositionModified::PlayerPosintingMethod);
}
