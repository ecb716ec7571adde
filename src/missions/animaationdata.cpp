/*
 * Shows the pilot once the helicopter has arrived. At start the mover is looked up on the
 * helicopter object, replacing whatever the field held, and only if one is found does a task begin
 * that polls its HeliReached flag. The task ends after the first arrival it sees, or when the
 * mover is gone.
 */
#include "missions/animaationdata.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;

void animaationdata::start() {
    GameObject* flying = helicopter.get();
    _MoveHelicopter = flying != nullptr ? flying->getComponent<MoveHelicopter>() : nullptr;
    if (_MoveHelicopter.empty()) {
        Log::error("animaationdata on \"{}\": no helicopter with a MoveHelicopter, so the pilot is not shown",
                   gameObject().name());
        return;
    }
    startTask(waitForLanding());
}

Task animaationdata::waitForLanding() {
    while (true) {
        // Resolved again on each pass, since the helicopter may be destroyed while the task sleeps
        // between frames.
        const MoveHelicopter* mover = _MoveHelicopter.get();
        if (mover == nullptr) {
            co_return;  // the helicopter is gone; it will not land
        }
        if (mover->HeliReached) {
            if (GameObject* pilot = Pillolt.get()) {
                pilot->setActive(true);
            }
            co_return;
        }
        co_await NextFrame{};
    }
}

REGISTER_TYPE(animaationdata) {
    type.field("ProjectData", &animaationdata::ProjectData)
        .field("AnimationData", &animaationdata::AnimationData)
        .field("Pillolt", &animaationdata::Pillolt)
        .field("SkipBtn", &animaationdata::SkipBtn)
        .field("VehicelCamera", &animaationdata::VehicelCamera)
        .field("skipbtntime", &animaationdata::skipbtntime)
        .field("helicopter", &animaationdata::helicopter)
        .field("_MoveHelicopter", &animaationdata::_MoveHelicopter)
        .operation("StartMission", &animaationdata::StartMission);
}
