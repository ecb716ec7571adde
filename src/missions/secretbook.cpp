/*
 * Lets the player collect the documents once no enemies are left, and raises an alarm when he
 * comes too early. The trigger drives it all: it reads the shared EnemyCounter and either starts
 * the alarm task or counts the mission task, schedules the object's removal and plays the pick-up
 * sound. The parts are found by start or by the player's first entry, whichever comes first.
 */
#include "missions/secretbook.h"

#include "level/EnemyCounter.h"
#include "level/GamePlayNotificationController.h"
#include "missions/EnemyAlert.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

constexpr const char* kPlayerTag = "Player";
// The pick-up sound starts before they go.
constexpr float kRemovalSeconds = 1;

}  // namespace

void secretbook::start() {
    if (!partsFound_) {
        findParts();
    }
}

void secretbook::findParts() {
    partsFound_ = true;
    _NPCRegistry = Runtime::world().findObjectOfType<NPCRegistry>();
    audiobzr = gameObject().getComponent<AudioSource>();
}

void secretbook::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kPlayerTag)) {
        return;
    }
    if (!partsFound_) {
        findParts();
    }
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr) {
        Log::error("documents \"{}\": no enemy counter in the scene, so they cannot be collected",
                   gameObject().id());
        return;
    }
    // Leaves playonce alone, so the player can come back and collect after the last enemy is dead.
    if (counter->EnemiesLeft != 0) {
        startTask(GameplayNotificationHostage());
        return;
    }
    // Still there until the removal second is over: a second entry then counts nothing.
    if (playonce) {
        return;
    }
    playonce = true;
    counter->TaskDec();
    Runtime::world().destroy(gameObject(), kRemovalSeconds);
    // The marker is switched off at once, though the object itself stays for another second.
    if (auto* marker = gameObject().getComponent<RadarMarker>()) {
        marker->setMarkerActive(false);
    }
    if (AudioSource* source = audiobzr.get()) {
        // The same source sounds the alarm buzzer, so one still playing is cut off before the
        // pick-up sound.
        if (source->isPlaying()) {
            source->stop();
        }
        source->clip = BookPickSound;
        source->playOneShot(BookPickSound, 1);
    }
    // Read after TaskDec, so that the task just finished is already counted.
    if (counter->TaskLeft == 0) {
        GamePlayNotificationController::_instace.call(
            &GamePlayNotificationController::HideGamePlayNotification);
    }
}

Task secretbook::GameplayNotificationHostage() {
    // Hunt, buzzer and text start together; the wait only sets how long the warning stands before
    // endWarning.
    EnemyAlert::huntPlayer(_NPCRegistry, gameObject());
    EnemyAlert::soundBuzzer(audiobzr.get(), buzzerClip);
    EnemyAlert::warn(alertText);
    co_await WaitForSeconds{EnemyAlert::kWarningSeconds};
    EnemyAlert::endWarning();
}

REGISTER_TYPE(secretbook) {
    type.field("_NPCRegistry", &secretbook::_NPCRegistry)
        .field("audiobzr", &secretbook::audiobzr)
        .field("buzzerClip", &secretbook::buzzerClip)
        .field("BookPickSound", &secretbook::BookPickSound)
        .field("PointingArrow", &secretbook::PointingArrow)
        .field("playonce", &secretbook::playonce)
        .field("alertText", &secretbook::alertText)
        .task("GameplayNotificationHostage", &secretbook::GameplayNotificationHostage);
}
