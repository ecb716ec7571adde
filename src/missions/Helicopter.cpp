/*
 * Ends the escape: when the player enters the trigger, the arrow disappears, the rotors turn, the
 * engine sounds and one task is reported to the counter. The trigger does this once, guarded by a
 * flag. Missing parts are skipped, so the task is still counted when a rotor or the arrow is not
 * set.
 */
#include "missions/Helicopter.h"

#include "level/EnemyCounter.h"
#include "level/GamePlayNotificationController.h"
#include "missions/RotateAround.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

// An unset rotor is passed over silently, while one lacking the spinner component is logged under
// the name given in which.
void spin(const GameObject& helicopter, const ObjectRef& rotor, const char* which) {
    GameObject* object = rotor.get();
    if (object == nullptr) {
        return;
    }
    if (auto* spinner = object->getComponent<RotateAround>()) {
        spinner->setEnabled(true);
    } else {
        Log::error("Helicopter \"{}\": the {} \"{}\" has no RotateAround", helicopter.id(), which,
                   object->name());
    }
}

}  // namespace

void Helicopter::start() {
    Heli = gameObject().getComponent<AudioSource>();
}

void Helicopter::onTriggerEnter(Collider& other) {
    // Whether enemies are still about is not asked: reaching the helicopter is the escape.
    if (other.gameObject().tag() == "Player" && !playonce) {
        // Set before the call, so a later entry by the player cannot count the task again.
        // StartHeli does not look at the flag itself, so a direct call to it always runs in full.
        playonce = true;
        StartHeli();
    }
}

void Helicopter::StartHeli() {
    if (GameObject* arrow = PointArrow.get()) {
        arrow->setActive(false);
    }
    spin(gameObject(), LargePropelar, "LargePropelar");
    spin(gameObject(), SmallPropelar, "SmallPropelar");
    // A player standing in the trigger as the level loads boards in the first physics step, before start.
    if (Heli.empty()) {
        Heli = gameObject().getComponent<AudioSource>();
    }
    Heli.call(&AudioSource::play);
    EnemyCounter* counter = EnemyCounter::_instance.get();
    // The visible and audible effects are already under way here; without a counter just the task
    // bookkeeping is left out.
    if (counter == nullptr) {
        return;
    }
    counter->TaskDec();
    // Read after TaskDec, so the test sees the count with this task already reported.
    if (counter->TaskLeft == 0) {
        GamePlayNotificationController::_instace.call(
            &GamePlayNotificationController::HideGamePlayNotification);
    }
}

REGISTER_TYPE(Helicopter) {
    type.field("Heli", &Helicopter::Heli)
        .field("LargePropelar", &Helicopter::LargePropelar)
        .field("SmallPropelar", &Helicopter::SmallPropelar)
        .field("PointArrow", &Helicopter::PointArrow)
        .field("playonce", &Helicopter::playonce)
        .operation("StartHeli", &Helicopter::StartHeli);
}
