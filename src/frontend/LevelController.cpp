/*
 * Opens and locks level buttons by the unlock count of the stored difficulty. readBand turns that
 * difficulty into levelID and showlock applies it to the buttons and lock images. awake does this
 * first, because the starting page and the marker set in start depend on levelID; update then
 * repeats it every frame. LevelIndex stores the chosen level number and swaps the panels.
 */
#include "frontend/LevelController.h"

#include <cstddef>
#include <iterator>
#include <string_view>

#include "ads/AdManager.h"
#include "ads/Singleton.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Indexed by the stored Difficulty value, 0 to 2, so the order matters.
constexpr std::string_view kBandCounts[] = {PrefKeys::EasyLevelUnlock, PrefKeys::MediamLevelUnlock,
                                            PrefKeys::HardLevelUnlock};
// Eight level buttons fit on the first page.
constexpr int kLevelsOnFirstPage = 8;
// The marker of a level button is its second child.
constexpr std::size_t kMarkerChild = 1;

}  // namespace

void LevelController::awake() {
    // Runs while the mark reads 0: each band's count is set to 1 and the mark is set, so later
    // visits keep the counts reached.
    if (Prefs::getInt(PrefKeys::DontRepeate) == 0) {
        Prefs::setInt(PrefKeys::DontRepeate, 1);
        for (std::string_view count : kBandCounts) {
            Prefs::setInt(count, 1);
        }
    }
    readBand();
    Selected_CurrentLevel();
}

void LevelController::start() {
    // levelID counts from 1 and the list from 0: with levelID 3 the marker goes on entry 2. A
    // count of 0 or past the list marks nothing.
    if (levelID >= 1 && static_cast<std::size_t>(levelID) <= LevelButtons.size()) {
        if (GameObject* button = LevelButtons[static_cast<std::size_t>(levelID) - 1].get();
            button != nullptr && button->transform().childCount() > kMarkerChild) {
            button->transform().child(kMarkerChild).gameObject().setActive(true);
        }
    }
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->ShowBanner();
        ads->ShowBanner02();
        ads->HideAdmobBannerRectangle();
    }
}

void LevelController::update() {
    readBand();
}

void LevelController::readBand() {
    const int band = Prefs::getInt(PrefKeys::Difficulty);
    if (band < 0 || band >= static_cast<int>(std::size(kBandCounts))) {
        return;
    }
    levelID = Prefs::getInt(kBandCounts[band]);
    showlock();
}

void LevelController::showlock() {
    // Each pass writes both states, because a change of band can lower the count: from 5 to 2,
    // levels 3 to 5 lock again.
    for (std::size_t i = 0; i < LevelButtons.size(); ++i) {
        GameObject* button = LevelButtons[i].get();
        const ObjectRef lock = i < LockImages.size() ? LockImages[i] : ObjectRef{};
        Button* press = button != nullptr ? button->getComponent<Button>() : nullptr;
        // Compared as signed numbers; against an unsigned index a negative levelID would look huge
        // and open everything.
        if (static_cast<long long>(i) >= levelID) {
            lock.call(&GameObject::setActive, true);
            if (press != nullptr) {
                press->interactable = false;
            }
        } else {
            if (button != nullptr) {
                button->setActive(true);
            }
            if (press != nullptr) {
                press->interactable = true;
            }
            lock.call(&GameObject::setActive, false);
        }
    }
    // Comes after the loop, which used the full count: 21 with a MaxLevel of 20 becomes 20, and
    // the marker and page go by that.
    if (levelID > MaxLevel) {
        levelID = MaxLevel;
    }
}

void LevelController::Selected_CurrentLevel() {
    if (HorizontalScrollSnap* view = _HorizontalScrollSnap.get(); view != nullptr && levelID >= 1) {
        // Level 8 still gives page 0, level 9 gives page 1.
        view->StartingScreen = levelID > kLevelsOnFirstPage ? 1 : 0;
    }
}

void LevelController::LevelIndex(int level) {
    // Stored before the panels change, so code that runs as the next panel appears already finds
    // the new level.
    Prefs::setInt(PrefKeys::LevelNumber, level);
    Loadlevel();
}

void LevelController::Loadlevel() {
    nextPanel.call(&GameObject::setActive, true);
    CurrentPanel.call(&GameObject::setActive, false);
}

void LevelController::BackButton() {
    CurrentPanel.call(&GameObject::setActive, false);
    Prevpanel.call(&GameObject::setActive, true);
}

REGISTER_TYPE(LevelController) {
    using C = LevelController;
    type.field("CurrentPanel", &C::CurrentPanel)
        .field("nextPanel", &C::nextPanel)
        .field("Prevpanel", &C::Prevpanel)
        .field("LevelButtons", &C::LevelButtons)
        .field("LockImages", &C::LockImages)
        .field("levelID", &C::levelID)
        .field("MaxLevel", &C::MaxLevel)
        .field("_HorizontalScrollSnap", &C::_HorizontalScrollSnap)
        .field("_Comming_SoonPnl", &C::_Comming_SoonPnl)
        .operation("LevelIndex", &C::LevelIndex)
        .operation("Loadlevel", &C::Loadlevel)
        .operation("BackButton", &C::BackButton)
        .operation("showlock", &C::showlock)
        .operation("Selected_CurrentLevel", &C::Selected_CurrentLevel);
}
