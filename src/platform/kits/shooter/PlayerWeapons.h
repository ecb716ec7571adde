#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/shooter/WeaponInput.h"
#include "platform/kits/shooter/WeaponStats.h"

namespace platform {

class FPSPlayer;
class GrenadeWeapon;
class MeleeWeapon;
class WeaponBehavior;

// The shooter kit's player weapons: which weapons the player carries and which one is drawn, read from the
// preference store when the level starts; switching, the fire buttons that go with the drawn weapon, the
// off-hand grenade and melee strike, and the ammunition read-out. Key names, the read-out's field names and
// the shot counter are set on the component, so the kit knows nothing of the game's keys or classes.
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
    // The grenade weapon's count, mirrored here every frame.
    int grenadeAmmo = 0;

    // Each weapon's figures, by number; handed over by the game when the level starts.
    std::vector<WeaponStats> catalogue;
    // Where shots start and which lens zooms (the camera above the weapon, or the main camera, when empty).
    ObjectRef cameraObject;
    // The drawn weapons are the weapon behaviours below this object (the own object when empty).
    ObjectRef weaponsRoot;
    Ref<GrenadeWeapon> grenadeWeapon;
    Ref<MeleeWeapon> meleeWeapon;
    // The kit player whose input fields drive the weapons (the one on the own object when empty). Without one
    // the weapons read the touch controls themselves.
    Ref<FPSPlayer> player;

    // The fire buttons: the gun's, and the remote bomb's while that weapon (by number; 0: none) is drawn.
    ObjectRef gunFireButton;
    ObjectRef bombFireButton;
    int remoteBombWeapon = 0;
    // The remote bomb in the hand, shown while it is drawn. It reads its own fire button and hands the
    // grenade and the knife their jobs itself, so the kit leaves those to it meanwhile.
    ObjectRef remoteBombObject;

    // The read-out whose two int fields take the loaded count and the reserve, and whose operation shows
    // them.
    ObjectRef ammoReadout;
    std::string ammoLoadedField;
    std::string ammoReserveField;
    std::string ammoUpdateOperation;
    // "Type.field" of a static int counter that counts every shot fired.
    std::string shotCounter;

    WeaponInput input;
    int headShots = 0;

    void awake() override;
    void start() override;
    // After every update, so that the controls' bridge and automatic fire have written this frame's input.
    void lateUpdate() override;

    // Reads the carried, drawn and fire-mode settings again.
    void readWeapons();
    [[nodiscard]] bool carries(int weapon) const;
    // Draws a carried weapon; false (and no change) when the player does not carry it.
    bool selectWeapon(int weapon);
    // The next or previous carried weapon, round the end of the list.
    void selectNextWeapon();
    void selectPreviousWeapon();
    // Carries a weapon for the rest of the level (a pick-up); false for a number outside the catalogue.
    bool grantWeapon(int weapon);

    [[nodiscard]] WeaponBehavior* weapon(int number) const;
    [[nodiscard]] WeaponBehavior* drawnWeapon() const { return weapon(currentWeapon); }
    [[nodiscard]] const WeaponStats* statsOf(int weapon) const;
    [[nodiscard]] bool inCatalogue(int weapon) const;

    // Called by the weapons: a shot went off; the loaded count or reserve changed; a head was hit.
    void shotFired(const WeaponBehavior& fired);
    void showAmmo(const WeaponBehavior& shown);
    void headShotScored() { ++headShots; }

  private:
    void collectWeapons();
    void drawn();
    void applyFireButtons();
    [[nodiscard]] bool bombDrawn() const {
        return remoteBombWeapon != 0 && currentWeapon == remoteBombWeapon;
    }
    void readPlayerInput();

    std::vector<Ref<WeaponBehavior>> weapons_;
};

}  // namespace platform
