/*
 * Keeps an object behind and above its target, facing it. Each late update eases the current yaw
 * and height towards the target's, rebuilds the position from them and then turns to look at the
 * target.
 */
#include "missions/SmoothFollow.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

namespace {

float lerp(float from, float to, float t) {
    // The clamp stops a long frame from overshooting: damping 3 over 0.5 s gives 1.5, which counts
    // as 1 and lands on the goal.
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// Along the shorter arc, so a turn through +-180 degrees does not go the long way round.
float lerpAngle(float from, float to, float t) {
    // From 350 to 10 the difference is -340, which becomes +20; halfway gives 360, the same
    // heading as 0.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180) {
        delta -= 360;
    } else if (delta < -180) {
        delta += 360;
    }
    return from + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void SmoothFollow::lateUpdate() {
    const GameObject* followed = target.get();
    if (followed == nullptr) {
        return;
    }
    const Transform& goal = followed->transform();
    const float wantedYaw = goal.eulerAngles().y;
    const float wantedHeight = goal.position().y + height;

    const float yaw = lerpAngle(transform().eulerAngles().y, wantedYaw, rotationDamping * Time::deltaTime());
    const float currentHeight =
        lerp(transform().position().y, wantedHeight, heightDamping * Time::deltaTime());

    const Vector3 behind = Quaternion::euler({0, yaw, 0}) * Vector3::forward() * distance;
    Vector3 place = goal.position() - behind;
    // Only height is eased; the horizontal distance is exact every frame.
    place.y = currentHeight;
    transform().setPosition(place);
    transform().lookAt(goal.position(), Vector3::up());
}

REGISTER_TYPE(SmoothFollow) {
    type.field("target", &SmoothFollow::target)
        .field("distance", &SmoothFollow::distance)
        .field("height", &SmoothFollow::height)
        .field("heightDamping", &SmoothFollow::heightDamping)
        .field("rotationDamping", &SmoothFollow::rotationDamping);
}
