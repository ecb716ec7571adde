#pragma once

#include <vector>

#include "frontend/Weapon.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The weapon shop: browse the weapons, buy locked ones with coins and equip one for the next level.
// Ownership ("Weapon_" + number) and the equipped weapon ("SlectedWeaponIndex") live in the preference
// store, where the level reads them. The last entry of the list is left out of the lock refresh and of the
// badge and highlight passes: what it stands for is the scene's business.
class Weapopons_Statics : public platform::Behaviour {
  public:
    static inline platform::Ref<Weapopons_Statics> share;
    std::vector<Weapon> AllWeapons;
    std::vector<platform::ObjectRef> AllWeapon3DMesh;
    std::vector<int> unlockedWeaponIndexs;  // kept for the scenes that set it; nothing reads it
    // The entry shown and acted on (0-based).
    int currentWeaponindex = 0;
    // Weapons bought here; stops growing at one less than the list holds.
    int unlockedweapons = 0;
    // The equipped weapon's number (1-based).
    int CurrentSelected = 0;
    platform::ObjectRef ConfirmPurchasepanel;
    platform::ObjectRef BuyButton;
    platform::ObjectRef EquipedButton;
    std::vector<platform::ObjectRef> WeaponInfo;
    platform::ObjectRef Currentpanel;
    platform::ObjectRef PrevPanel;
    platform::ObjectRef NextPanel;

    void awake() override;
    void start() override;

    void WeaponShow(int Index);
    void weaponIndex(int index);
    void NextWeaponBtnClick();
    void PreviousWeaponBtnClick();
    void PurchaseBtnClick();
    void PurchaseYes();
    void PurchaseCancel();
    void EquipButtonClick();
    void BackBtnClick();

    // Takes each entry's lock state from its ownership key, all but the last entry's.
    void UnlockedWeapons();
    // Shows the buy or the equip button for the entry, and its lock badge and price while it is locked.
    void UpdateWeaponInfo(int Index);

  private:
    // The entry at the index, or nullptr with one error line when the list has none there.
    Weapon* entry(int index);
};
