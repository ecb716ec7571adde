#include "platform/kits/flight/WeaponController.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(WeaponController) {
    type.field("currentWeapon", &WeaponController::currentWeapon)
        .operation("LaunchWeapon", &WeaponController::LaunchWeapon);
}

void WeaponController::LaunchWeapon(int index) {
    currentWeapon = index;
}

}  // namespace platform
