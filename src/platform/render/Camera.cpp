/*
 * Turns a camera's lens and its object's transform into a projection matrix, and finds the camera
 * the game looks through. The lens fields are public and may hold anything, so they are made
 * usable only while the matrix is built; the aspect is checked when it is set. The registration at
 * the end offers the same fields and accessors by name.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"

namespace platform {

float Camera::aspect() const {
    return aspect_ > 0 ? aspect_ : static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

// A refused value leaves the earlier aspect in place. Since 0 is refused too, only resetAspect()
// goes back to following the screen.
void Camera::setAspect(float aspect) {
    if (!std::isfinite(aspect) || aspect <= 0) {
        Log::error("camera \"{}\": aspect {} refused", gameObject().id(), aspect);
        return;
    }
    aspect_ = aspect;
}

Matrix4 Camera::viewProjection(float viewAspect) const {
    // A lens that cannot project (zoomed to nothing, planes crossed, NaN from a script) must not blank or
    // poison the frame: the nearest sound lens is used instead.
    const float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1.0f, 179.0f) : 60.0f;
    // The near plane is settled first because the far one is checked against it: near 5 with far 2
    // gives a far plane of 1005.
    const float nearPlane = std::isfinite(nearClipPlane) && nearClipPlane > 0 ? nearClipPlane : 0.01f;
    const float farPlane =
        std::isfinite(farClipPlane) && farClipPlane > nearPlane ? farClipPlane : nearPlane + 1000;
    // Unlike aspect(), an unset ratio comes from the view being drawn, not from the screen.
    const float ratio =
        aspectSet() ? aspect_ : (std::isfinite(viewAspect) && viewAspect > 0 ? viewAspect : 1.0f);
    return Matrix4::perspective(fov, ratio, nearPlane, farPlane) *
           Matrix4::view(transform().position(), transform().rotation());
}

Vector3 Camera::forward() const {
    return transform().forward();
}

Camera* Camera::main() {
    if (!Runtime::running()) {
        return nullptr;
    }
    // With several matching cameras, the order of this search decides.
    for (Camera* camera : Runtime::world().findObjectsOfType<Camera>()) {
        if (camera->enabled() && camera->gameObject().compareTag("MainCamera")) {
            return camera;
        }
    }
    return nullptr;
}

namespace {

Ref<Camera> mainCamera() {
    return Camera::main();
}

}  // namespace

REGISTER_TYPE(Camera) {
    type.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .property("aspect", &Camera::aspect, &Camera::setAspect)
        .property("enabled", &Camera::enabled, &Camera::setEnabled)
        .staticProperty("main", &mainCamera);
}

}  // namespace platform
