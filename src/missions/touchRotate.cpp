#include "missions/touchRotate.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Input.h"

using namespace platform;

void touchRotate::awake() {
    startRotation = transform().rotation();
}

void touchRotate::onEnable() {
    transform().setRotation(startRotation);
}

void touchRotate::start() {
    startRotation = transform().rotation();
}

void touchRotate::onDisable() {
    transform().setRotation(startRotation);
}

void touchRotate::onMouseDrag() {
    const float h = Input::getAxis("Mouse X");
    if (h == 0) {
        return;
    }
    // One fixed step per drag event: only the drag's direction counts. About the world's vertical through
    // the object's own position, so the model turns in place.
    const float step = h > 0 ? angle : -angle;
    transform().setRotation(Quaternion::angleAxis(step, Vector3::up()) * transform().rotation());
}

REGISTER_TYPE(touchRotate) {
    type.field("angle", &touchRotate::angle)
        .field("startRotation", &touchRotate::startRotation)
        .property("enabled", &touchRotate::enabled, &touchRotate::setEnabled);
}
