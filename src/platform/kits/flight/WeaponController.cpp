/*
 * Turns a launcher index into a shot: the index is stored, looked up in launchers and, if it leads
 * to a live launcher, passed on to shoot().
 */
#include "platform/kits/flight/WeaponController.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/flight/WeaponLauncher.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(WeaponController) {
    type.field("currentWeapon", &WeaponController::currentWeapon)
        .field("launchers", &WeaponController::launchers)
        .operation("LaunchWeapon", &WeaponController::LaunchWeapon);
}

void WeaponController::LaunchWeapon(int index) {
    currentWeapon = index;
    WeaponLauncher* launcher = nullptr;
    // The sign is tested first, so the cast only sees values that std::size_t can hold.
    if (index >= 0 && static_cast<std::size_t>(index) < launchers.size()) {
        launcher = launchers[static_cast<std::size_t>(index)].get();
    }
    // An index out of range and a reference that leads to nothing end here alike; one flag covers
    // them all.
    if (launcher == nullptr) {
        if (!reportedMissing_) {
            reportedMissing_ = true;
            Log::error("weapon controller on \"{}\": no launcher {} (it has {})", gameObject().id(), index,
                       launchers.size());
        }
        return;
    }
    launcher->shoot();
}

}  // namespace platform
