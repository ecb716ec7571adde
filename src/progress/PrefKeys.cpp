/*
 * Joins the stored weapon prefix and a decimal number into one key.
 */
#include "progress/PrefKeys.h"

namespace PrefKeys {

std::string weaponKey(int weapon) {
    return std::string(WeaponPrefix) + std::to_string(weapon);
}

}  // namespace PrefKeys
