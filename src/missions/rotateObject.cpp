/*
 * Turns an object about its own axes each frame; scaling by the frame time keeps the rate
 * independent of the frame rate.
 */
#include "missions/rotateObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void rotateObject::update() {
    transform().rotate(direction * (speed * Time::deltaTime()), Space::Self);
}

REGISTER_TYPE(rotateObject) {
    type.field("speed", &rotateObject::speed)
        .field("direction", &rotateObject::direction)
        .property("enabled", &rotateObject::enabled, &rotateObject::setEnabled);
}
