/*
 * Lists the fields of Weapon with the type registry under fixed string names, which are separate
 * from the C++ member names.
 */
#include "frontend/Weapon.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(Weapon) {
    type.field("price", &Weapon::price)
        .field("Locked", &Weapon::Locked)
        .field("Selected", &Weapon::Selected)
        .field("LockedTitle", &Weapon::LockedTitle)
        .field("indexofweapon", &Weapon::indexofweapon)
        .field("WeaponPrice", &Weapon::WeaponPrice)
        .field("HighLighter", &Weapon::HighLighter);
}
