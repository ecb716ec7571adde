/*
 * Turns the current level and the counts held by EnemyCounter into an instruction on the panel.
 * ShowGamePlayNotification searches the configured rows for that state, sets the text and, where
 * the row asks for it, the countdown and its panel. It works from the counters as they stand, so
 * callers must update them first. The other two methods only open or close the panel.
 */
#include "level/GamePlayNotificationController.h"

#include "level/EnemyCounter.h"
#include "level/Timer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr float kPhaseSeconds = 60;

}  // namespace

// The shared reference is set here and not in an awake, so other components can reach this
// controller only after its start has run.
void GamePlayNotificationController::start() {
    _instace = this;
    if (Text* text = _notificationText.get()) {
        AnimatorComponent = text->gameObject().getComponent<Animator>();
    }
}

void GamePlayNotificationController::ShowGamePlayNotification() {
    const int level = Prefs::getInt(PrefKeys::LevelNumber);
    const EnemyCounter* counter = EnemyCounter::_instance.get();
    // Without a counter both numbers are taken as 0, the same state as a level whose enemies and
    // tasks are finished.
    const int enemiesLeft = counter != nullptr ? counter->EnemiesLeft : 0;
    const int tasksLeft = counter != nullptr ? counter->TaskLeft : 0;
    // The search ends at the first match, so where two rows fit the same state the earlier one
    // wins and the order of the list matters.
    for (const MissionNotification& row : notifications) {
        if (!row.matches(level, enemiesLeft, tasksLeft)) {
            continue;
        }
        if (Text* text = _notificationText.get()) {
            text->text = row.text;
        }
        Timer* timer = Timer::_instance.get();
        // Starting the countdown and changing its panel are separate settings of a row: one may
        // start the 60 seconds without showing the panel, or hide the panel without touching the
        // count.
        if (row.countdown && timer != nullptr) {
            timer->startTimer(kPhaseSeconds);
        }
        if (row.timerPanel != TimerPanelChange::Unchanged && timer != nullptr) {
            timer->TimerPanel.call(&GameObject::setActive, row.timerPanel == TimerPanelChange::Show);
        }
        break;
    }
    // Stands after the loop, so the panel opens even when no row matched, and the text is in place
    // before it appears.
    notificationPanel.call(&GameObject::setActive, true);
}

void GamePlayNotificationController::HideGamePlayNotification() {
    notificationPanel.call(&GameObject::setActive, false);
}

// Opens the panel with whatever text the label holds, without searching the rows or touching the
// timer.
void GamePlayNotificationController::ShowRunTimeNotification() {
    notificationPanel.call(&GameObject::setActive, true);
}

REGISTER_TYPE(GamePlayNotificationController) {
    type.field("AnimatorComponent", &GamePlayNotificationController::AnimatorComponent)
        .field("notificationPanel", &GamePlayNotificationController::notificationPanel)
        .field("_notificationText", &GamePlayNotificationController::_notificationText)
        .instance("_instace", &GamePlayNotificationController::_instace)
        .field("notifications", &GamePlayNotificationController::notifications)
        .operation("ShowGamePlayNotification", &GamePlayNotificationController::ShowGamePlayNotification)
        .operation("HideGamePlayNotification", &GamePlayNotificationController::HideGamePlayNotification)
        .operation("ShowRunTimeNotification", &GamePlayNotificationController::ShowRunTimeNotification);
}
