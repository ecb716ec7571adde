#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// The shooter kit's player weapons: which weapons the player carries and which one is drawn, read from the
// preference store when the level starts, and the grenade weapon's ammunition. The key names are set on
// the component, so the kit knows nothing of the game's keys.
class PlayerWeapons : public Behaviour {
  public:
    // Weapon n is carried when the int under ownedKeyPrefix + n is 1, for n = 1 .. weaponCount.
    std::string ownedKeyPrefix;
    // The int under this key is the weapon drawn at the start (0 or not carried: the first carried one).
    std::string selectedKey;
    // Automatic fire when the int under this key is 1; which fire button shows follows it.
    std::string automaticKey;
    int weaponCount = 0;
    std::vector<int> carriedWeapons;
    int currentWeapon = 0;
    bool automaticFire = false;
    int grenadeAmmo = 0;

    void start() override;

    // Reads the carried, drawn and fire-mode settings again.
    void readWeapons();
    [[nodiscard]] bool carries(int weapon) const;
    // Draws a carried weapon; false (and no change) when the player does not carry it.
    bool selectWeapon(int weapon);
};

}  // namespace platform
