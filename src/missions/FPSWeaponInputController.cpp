/*
 * Turns button events into flags that other code reads through the shared instance. Fire follows
 * press and release, whereas zoom flips on each press and then announces the change through an
 * event.
 */
#include "missions/FPSWeaponInputController.h"

#include "platform/core/TypeRegistry.h"

void FPSWeaponInputController::start() {
    // If several controllers start, the last one is the one readers reach.
    _instance = this;
}

void FPSWeaponInputController::FirePressed() {
    isFirePressed = true;
}

void FPSWeaponInputController::FirePUnressed() {
    isFirePressed = false;
}

void FPSWeaponInputController::ZoomPressed() {
    // Flipped before the event runs, so listeners read the new state: the first press gives true,
    // the second false.
    isZoomPressed = !isZoomPressed;
    m_MyEvent.invoke();
}

// Clears fire and zoom without running the zoom event, and leaves isCrouched as it is.
void FPSWeaponInputController::ResetInput() {
    isFirePressed = false;
    isZoomPressed = false;
}

REGISTER_TYPE(FPSWeaponInputController) {
    type.field("isFirePressed", &FPSWeaponInputController::isFirePressed)
        .field("isZoomPressed", &FPSWeaponInputController::isZoomPressed)
        .field("isCrouched", &FPSWeaponInputController::isCrouched)
        .instance("_instance", &FPSWeaponInputController::_instance)
        .field("m_MyEvent", &FPSWeaponInputController::m_MyEvent)
        .operation("FirePressed", &FPSWeaponInputController::FirePressed)
        .operation("FirePUnressed", &FPSWeaponInputController::FirePUnressed)
        .operation("ZoomPressed", &FPSWeaponInputController::ZoomPressed)
        .operation("ResetInput", &FPSWeaponInputController::ResetInput)
        .operation("Crouched", &FPSWeaponInputController::Crouched)
        .operation("PurchaseBullet", &FPSWeaponInputController::PurchaseBullet)
        .operation("PurchaseGernades", &FPSWeaponInputController::PurchaseGernades);
}
