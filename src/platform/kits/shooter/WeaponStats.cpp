/*
 * Registers the figures of WeaponStats under their member names and does no checking of their
 * values; code that uses them, such as WeaponBehavior, deals with zero or negative figures itself.
 */
#include "platform/kits/shooter/WeaponStats.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(WeaponStats) {
    type.field("weapon", &WeaponStats::weapon)
        .field("damage", &WeaponStats::damage)
        .field("fireRate", &WeaponStats::fireRate)
        .field("automatic", &WeaponStats::automatic)
        .field("magazine", &WeaponStats::magazine)
        .field("reserve", &WeaponStats::reserve)
        .field("reloadTime", &WeaponStats::reloadTime)
        .field("range", &WeaponStats::range)
        .field("spread", &WeaponStats::spread)
        .field("pellets", &WeaponStats::pellets)
        .field("zoomFieldOfView", &WeaponStats::zoomFieldOfView);
}

}  // namespace platform
