/*
 * Registers the eight control flags of WeaponInput under their member names; there is no logic
 * here, and a flag added to the struct needs its own entry to be registered.
 */
#include "platform/kits/shooter/WeaponInput.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(WeaponInput) {
    type.field("fireHold", &WeaponInput::fireHold)
        .field("firePress", &WeaponInput::firePress)
        .field("zoomHold", &WeaponInput::zoomHold)
        .field("reloadPress", &WeaponInput::reloadPress)
        .field("meleePress", &WeaponInput::meleePress)
        .field("grenadeHold", &WeaponInput::grenadeHold)
        .field("selectNextPress", &WeaponInput::selectNextPress)
        .field("selectPrevPress", &WeaponInput::selectPrevPress);
}

}  // namespace platform
