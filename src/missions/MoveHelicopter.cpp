/*
 * Flies the object with a coroutine that start() launches once the end point is known. Each
 * frame's position is computed from the elapsed share of the flight, so errors do not add up, and
 * HeliReached is set only after the final placement.
 */
#include "missions/MoveHelicopter.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;

void MoveHelicopter::start() {
    // The flight counts scaled time, so a scale left at 0 would hold it at its starting point.
    Time::setTimeScale(1);
    const GameObject* end = HeliEndPos.get();
    if (end == nullptr) {
        Log::error("MoveHelicopter on \"{}\": no HeliEndPos, so it does not fly", gameObject().name());
        return;
    }
    startTask(MoveOverSeconds(gameObject(), end->transform().position(), kFlightSeconds));
}

Task MoveHelicopter::MoveOverSeconds(ObjectRef objectToMove, Vector3 end, float seconds) {
    GameObject* moved = objectToMove.get();
    if (moved == nullptr) {
        co_return;
    }
    float elapsed = 0;
    const Vector3 from = moved->transform().position();
    while (elapsed < seconds) {
        // After 12.5 of 50 seconds the fraction is 0.25, a quarter of the way.
        const float fraction = std::clamp(elapsed / seconds, 0.0f, 1.0f);
        moved->transform().setPosition(from + (end - from) * fraction);
        elapsed += Time::deltaTime();
        co_await EndOfFrame{};
        // Looked up again after each wait, because the object may be destroyed while the task is
        // suspended.
        moved = objectToMove.get();
        if (moved == nullptr) {
            co_return;  // what it carried is gone: it never arrives
        }
    }
    moved->transform().setPosition(end);
    HeliReached = true;
}

REGISTER_TYPE(MoveHelicopter) {
    type.field("HeliEndPos", &MoveHelicopter::HeliEndPos).field("HeliReached", &MoveHelicopter::HeliReached);
}
