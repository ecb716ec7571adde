/*
 * Keeps a weapon locked until the level's shared enemy count is zero. findParts() switches the
 * pick-up component off, and the player's entry into the trigger either switches it on or, with
 * enemies left, starts the alarm task.
 */
#include "missions/WeaponPicker.h"

#include "level/EnemyCounter.h"
#include "missions/EnemyAlert.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

constexpr const char* kPlayerTag = "Player";
// The tag the player's use action looks for.
constexpr const char* kUsableTag = "Usable";

}  // namespace

void WeaponPicker::start() {
    if (!partsFound_) {
        findParts();
    }
}

void WeaponPicker::findParts() {
    // The flag limits this to one run. If the player enters before start(), a second run there
    // would switch off a pick-up that had just been unlocked.
    partsFound_ = true;
    _NPCRegistry = Runtime::world().findObjectOfType<NPCRegistry>();
    audiobzr = gameObject().getComponent<AudioSource>();
    _WeaponPickup = gameObject().getComponent<WeaponPickup>();
    if (WeaponPickup* pickup = _WeaponPickup.get()) {
        pickup->setEnabled(false);
    } else {
        Log::error("weapon \"{}\": no weapon pick-up on it, so it can never be taken", gameObject().id());
    }
}

void WeaponPicker::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kPlayerTag)) {
        return;
    }
    if (!partsFound_) {
        findParts();
    }
    const EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr) {
        Log::error("weapon \"{}\": no enemy counter in the scene, so it stays locked", gameObject().id());
        return;
    }
    if (counter->EnemiesLeft == 0) {
        // Both steps are needed: the tag lets the use action find the weapon, and the component
        // was disabled by findParts(). Entering again just sets the same values.
        gameObject().setTag(kUsableTag);
        _WeaponPickup.call(&Behaviour::setEnabled, true);
    } else {
        startTask(GameplayNotificationHostage());
    }
}

// Raises the alarm at once, then resumes after the wait to take the warning down. Unlike the
// hostage's alarm, it does not set the source to loop itself.
Task WeaponPicker::GameplayNotificationHostage() {
    EnemyAlert::huntPlayer(_NPCRegistry, gameObject());
    EnemyAlert::soundBuzzer(audiobzr.get(), buzzerClip);
    EnemyAlert::warn(alertText);
    co_await WaitForSeconds{EnemyAlert::kWarningSeconds};
    EnemyAlert::endWarning();
}

REGISTER_TYPE(WeaponPicker) {
    type.field("_NPCRegistry", &WeaponPicker::_NPCRegistry)
        .field("audiobzr", &WeaponPicker::audiobzr)
        .field("buzzerClip", &WeaponPicker::buzzerClip)
        .field("PointingArrow", &WeaponPicker::PointingArrow)
        .field("PlayOnce", &WeaponPicker::PlayOnce)
        .field("_WeaponPickup", &WeaponPicker::_WeaponPickup)
        .field("alertText", &WeaponPicker::alertText)
        .task("GameplayNotificationHostage", &WeaponPicker::GameplayNotificationHostage);
}
