/*
 * Turns stored integers into the carried list, the drawn weapon and the fire mode. start runs
 * readWeapons once, and calling it again picks up changed preferences. The carried list is rebuilt
 * first, because selectWeapon accepts a weapon only if carries finds it there.
 */
#include "platform/kits/shooter/PlayerWeapons.h"

#include <algorithm>

#include "platform/core/TypeRegistry.h"
#include "platform/prefs/Prefs.h"

namespace platform {

REGISTER_TYPE(PlayerWeapons) {
    type.field("ownedKeyPrefix", &PlayerWeapons::ownedKeyPrefix)
        .field("selectedKey", &PlayerWeapons::selectedKey)
        .field("automaticKey", &PlayerWeapons::automaticKey)
        .field("weaponCount", &PlayerWeapons::weaponCount)
        .field("carriedWeapons", &PlayerWeapons::carriedWeapons)
        .field("currentWeapon", &PlayerWeapons::currentWeapon)
        .field("automaticFire", &PlayerWeapons::automaticFire)
        .field("grenadeAmmo", &PlayerWeapons::grenadeAmmo)
        .operation("readWeapons", &PlayerWeapons::readWeapons)
        .operation("carries", &PlayerWeapons::carries)
        .operation("selectWeapon", &PlayerWeapons::selectWeapon);
}

void PlayerWeapons::start() {
    readWeapons();
}

void PlayerWeapons::readWeapons() {
    // Without a prefix the list already set on the component stands; with one it is replaced, in
    // ascending weapon order.
    if (!ownedKeyPrefix.empty()) {
        carriedWeapons.clear();
        for (int weapon = 1; weapon <= weaponCount; ++weapon) {
            if (Prefs::getInt(ownedKeyPrefix + std::to_string(weapon)) == 1) {
                carriedWeapons.push_back(weapon);
            }
        }
    }
    // With no key the current weapon is checked again, since it may have left the rebuilt list.
    const int selected = selectedKey.empty() ? currentWeapon : Prefs::getInt(selectedKey);
    if (!selectWeapon(selected)) {
        // If weapons 2 and 5 are carried and 3 is stored, 2 is drawn; 0 means no weapon at all.
        currentWeapon = carriedWeapons.empty() ? 0 : carriedWeapons.front();
    }
    if (!automaticKey.empty()) {
        automaticFire = Prefs::getInt(automaticKey) == 1;
    }
}

bool PlayerWeapons::carries(int weapon) const {
    return std::find(carriedWeapons.begin(), carriedWeapons.end(), weapon) != carriedWeapons.end();
}

bool PlayerWeapons::selectWeapon(int weapon) {
    if (!carries(weapon)) {
        return false;
    }
    currentWeapon = weapon;
    return true;
}

}  // namespace platform
