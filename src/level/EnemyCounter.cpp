/*
 * Runs a level's progress as two countdowns, both filled from their totals at start. EnemyDec
 * lowers the first and, at zero, picks the next step by TaskTotal; TaskDec lowers the second and
 * finishes the level at zero. The notification controller reads these same counters to choose its
 * text, so they are changed before it is called. Both paths end in completeLevel.
 */
#include "level/EnemyCounter.h"

#include <fmt/format.h>

#include "ads/AdManager.h"
#include "level/GamePlayNotificationController.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/PerLevel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr float kKillReward = 100;

void showNotification() {
    GamePlayNotificationController::_instace.call(&GamePlayNotificationController::ShowGamePlayNotification);
}

}  // namespace

void EnemyCounter::awake() {
    _instance = this;
}

// The counters are refilled from the totals, so values the scene gives EnemiesLeft and TaskLeft do
// not survive.
void EnemyCounter::start() {
    _instance = this;
    EnemiesLeft = TotalEnemies;
    TaskLeft = TaskTotal;
}

// The label is rebuilt from the counters on each update, so the methods that change them need not
// touch it.
void EnemyCounter::update() {
    if (Text* text = TotalEnemiesText.get()) {
        text->text = fmt::format("{} / {}", platform::displayNumber(EnemiesLeft),
                                 platform::displayNumber(TotalEnemies));
    }
}

// The reward is paid before the count is looked at, so a report at zero still pays and runs the
// switch below again.
void EnemyCounter::EnemyDec() {
    Data_Store::Instance.call(&Data_Store::PurchasCoins, kKillReward);
    if (EnemiesLeft > 0) {
        --EnemiesLeft;
        // With 3 left, a kill leaves 2 and returns here; with 1 left it leaves 0 and goes on to
        // the switch.
        if (EnemiesLeft > 0) {
            return;
        }
    }
    // Chosen by the level's total, not by what is left. With one task the notification depends on
    // an object being revealed; with two it is shown without revealing anything; a larger total
    // does nothing here.
    switch (TaskTotal) {
        case 0:
            completeLevel();
            break;
        case 1:
            if (revealTaskObject()) {
                showNotification();
            }
            break;
        case 2:
            showNotification();
            break;
        default:
            break;
    }
}

// With two tasks, the first report leaves 1 and notifies for that state; the second leaves 0,
// notifies and then completes the level.
void EnemyCounter::TaskDec() {
    if (TaskLeft == 0) {
        return;
    }
    --TaskLeft;
    if (TaskTotal != 0) {
        showNotification();
        if (revealTaskObject()) {
            showNotification();
        }
    }
    if (TaskLeft == 0) {
        completeLevel();
    }
}

bool EnemyCounter::revealTaskObject() {
    const auto* slot = perLevelEntry(Tasks, Prefs::getInt(PrefKeys::LevelNumber), "EnemyCounter.Tasks");
    // A level without a slot and a slot without an object both end up as null, so callers see a
    // single failure result.
    GameObject* task = slot != nullptr ? slot->get() : nullptr;
    if (task == nullptr) {
        return false;
    }
    task->setActive(true);
    return true;
}

// The panel is hidden first because TaskDec may have opened it just before the last task ended the
// level.
void EnemyCounter::completeLevel() {
    GamePlayNotificationController::_instace.call(&GamePlayNotificationController::HideGamePlayNotification);
    GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::LevelUpMethod);
    if (auto* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->RequestInterstitial();
    }
}

REGISTER_TYPE(EnemyCounter) {
    type.instance("_instance", &EnemyCounter::_instance)
        .field("TotalEnemies", &EnemyCounter::TotalEnemies)
        .field("TotalEnemiesText", &EnemyCounter::TotalEnemiesText)
        .field("EnemiesLeft", &EnemyCounter::EnemiesLeft)
        .field("TaskTotal", &EnemyCounter::TaskTotal)
        .field("TaskLeft", &EnemyCounter::TaskLeft)
        .field("Tasks", &EnemyCounter::Tasks)
        .operation("EnemyDec", &EnemyCounter::EnemyDec)
        .operation("TaskDec", &EnemyCounter::TaskDec);
}
