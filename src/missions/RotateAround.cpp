/*
 * Turns its object by speed times frame time, so the frame rate does not matter: 50 over 0.02 s is
 * 1 degree.
 */
#include "missions/RotateAround.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;

void RotateAround::update() {
    transform().rotate(Vector3::up(), Speed * Time::deltaTime(), Space::World);
}

REGISTER_TYPE(RotateAround) {
    type.field("Speed", &RotateAround::Speed)
        .property("enabled", &RotateAround::enabled, &RotateAround::setEnabled);
}
