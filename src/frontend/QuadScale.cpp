/*
 * Places the object straight ahead of the main camera once, at start, and scales it to the view's
 * size at that distance; later camera changes are not followed.
 */
#include "frontend/QuadScale.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;

void QuadScale::start() {
    cam = Camera::main();
    Camera* view = cam.get();
    if (view == nullptr) {
        Log::error("QuadScale \"{}\": no main camera to fill", gameObject().id());
        return;
    }
    pos = view->nearClipPlane + kDistanceBeyondNearClip;
    const Transform& eye = view->transform();
    transform().setPosition(eye.position() + eye.forward() * pos);
    // Half the field of view, in radians, gives half the height: at 60 degrees and pos 1100.4, h
    // is about 1270.6.
    h = 2 * pos * std::tan(view->fieldOfView * std::numbers::pi_v<float> / 180 * 0.5f);
    transform().setLocalScale({h * view->aspect(), h, 1});
}

REGISTER_TYPE(QuadScale) {
    type.field("quadHeight", &QuadScale::quadHeight)
        .field("quadWidth", &QuadScale::quadWidth)
        .field("cam", &QuadScale::cam)
        .field("pos", &QuadScale::pos)
        .field("h", &QuadScale::h);
}
