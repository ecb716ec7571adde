/*
 * Drives the shop from two numbers: currentWeaponindex, the 0-based entry being looked at, and
 * CurrentSelected, the 1-based equipped weapon. At start the lock states are loaded from the
 * preference store and the equipped entry is shown. Browsing moves only the index, while
 * WeaponShow and UpdateWeaponInfo paint the scene from the entries' Locked flags. A purchase takes
 * two steps, PurchaseBtnClick to check the balance and PurchaseYes to pay, and both act on the
 * current index. Buying and equipping write their results back to the store at once.
 */
#include "frontend/Weapopons_Statics.h"

#include <algorithm>
#include <cstddef>

#include "ads/AdManager.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

void setActive(const ObjectRef& object, bool active) {
    object.call(&GameObject::setActive, active);
}

// A price as the shop shows it: 1500 as "1500", 100000 as "100000".
void showPrice(const Weapon& weapon) {
    weapon.WeaponPrice.call([&](Text& label) { label.text = displayNumber(weapon.price); });
}

}  // namespace

// Seeds the store on the first run: weapon 1 becomes owned and equipped, and RepeatOnce keeps
// later runs from resetting the choice. This has to come before start, which reads the equipped
// number.
void Weapopons_Statics::awake() {
    share = this;
    if (Prefs::getInt(PrefKeys::RepeatOnce) == 0) {
        Prefs::setInt(PrefKeys::RepeatOnce, 1);
        Prefs::setInt(PrefKeys::weaponKey(1), 1);
        Prefs::setInt(PrefKeys::SlectedWeaponIndex, 1);
    }
}

void Weapopons_Statics::start() {
    CurrentSelected = Prefs::getInt(PrefKeys::SlectedWeaponIndex);
    unlockedweapons = Prefs::getInt(PrefKeys::UnlockedWeaponIndex);
    // The lock flags must be loaded before WeaponShow, which chooses badges, prices and buttons
    // from them.
    UnlockedWeapons();
    // Computed wide, so that a damaged store's smallest int reads as an entry outside the list.
    WeaponShow(static_cast<int>(std::max<long long>(static_cast<long long>(CurrentSelected) - 1, -1)));
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->ShowBanner();
        ads->ShowBanner02();
        ads->HideAdmobBannerRectangle();
    }
}

// The pointer leads into AllWeapons itself, so changes made through it stick, and it holds only
// until the vector is resized.
Weapon* Weapopons_Statics::entry(int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < AllWeapons.size()) {
        return &AllWeapons[static_cast<std::size_t>(index)];
    }
    Log::error("weapon shop \"{}\": no weapon entry {} (the list holds {})", gameObject().id(), index,
               AllWeapons.size());
    return nullptr;
}

// Keys count from 1 and entries from 0, so with five entries keys 1 to 4 set entries 0 to 3. A
// stored value other than 0 or 1 leaves the entry's lock as it was. An empty list is harmless
// because the loop starts at 1.
void Weapopons_Statics::UnlockedWeapons() {
    for (std::size_t i = 1; i < AllWeapons.size(); ++i) {
        const int owned = Prefs::getInt(PrefKeys::weaponKey(static_cast<int>(i)));
        if (owned == 0) {
            AllWeapons[i - 1].Locked = true;
        } else if (owned == 1) {
            AllWeapons[i - 1].Locked = false;
        }
    }
}

// Makes the entry at the 0-based index the current one and repaints the shop around it. An index
// outside the list changes nothing, so the previous weapon stays on view and current.
void Weapopons_Statics::WeaponShow(int Index) {
    if (entry(Index) == nullptr) {
        return;
    }
    const auto shown = static_cast<std::size_t>(Index);
    // The mesh and info lists may differ in length from the weapon list, so each is bounded by its
    // own size. Info panels of the other entries are hidden here; the shown entry's own panel is
    // left as it is.
    for (std::size_t i = 0; i < AllWeapon3DMesh.size(); ++i) {
        setActive(AllWeapon3DMesh[i], i == shown);
        if (i != shown && i < WeaponInfo.size()) {
            setActive(WeaponInfo[i], false);
        }
    }
    // Sets the buttons for the shown entry, and its badge too, which matters for the last entry
    // because the loop below leaves that one out.
    UpdateWeaponInfo(Index);
    currentWeaponindex = Index;

    // The check at the top proves the list is not empty, so this unsigned subtraction cannot wrap
    // round.
    const std::size_t passed = AllWeapons.size() - 1;  // the last entry is left out
    for (std::size_t j = 0; j < passed; ++j) {
        const Weapon& weapon = AllWeapons[j];
        setActive(weapon.LockedTitle, weapon.Locked);
        if (weapon.Locked) {
            showPrice(weapon);
        }
    }
    // Highlighters are only ever shown: the scene's own layout hides the others.
    if (CurrentSelected >= 1 && static_cast<std::size_t>(CurrentSelected) <= passed) {
        // The equipped number is 1-based: 3 lights entry 2. With five entries only 1 to 4 pass the
        // test, so neither an unset 0 nor the last entry is lit.
        setActive(AllWeapons[static_cast<std::size_t>(CurrentSelected) - 1].HighLighter, true);
    }
}

void Weapopons_Statics::UpdateWeaponInfo(int Index) {
    const Weapon* weapon = entry(Index);
    if (weapon == nullptr) {
        return;
    }
    setActive(weapon->LockedTitle, weapon->Locked);
    if (weapon->Locked) {
        showPrice(*weapon);
    }
    // The two buttons are driven by opposite values of the same flag, so an entry offers either
    // buying or equipping.
    setActive(BuyButton, weapon->Locked);
    setActive(EquipedButton, !weapon->Locked);
}

// Changes which entry the purchase and equip buttons act on without repainting; WeaponShow does
// both.
void Weapopons_Statics::weaponIndex(int index) {
    if (entry(index) != nullptr) {
        currentWeaponindex = index;
    }
}

// Moves the index without repainting and stops at the end instead of wrapping: with five entries
// it stays at 4. The signed wide comparison also holds for an empty list, where the limit is -1.
void Weapopons_Statics::NextWeaponBtnClick() {
    if (static_cast<long long>(currentWeaponindex) < static_cast<long long>(AllWeapons.size()) - 1) {
        ++currentWeaponindex;
    }
}

void Weapopons_Statics::PreviousWeaponBtnClick() {
    if (currentWeaponindex > 0) {
        --currentWeaponindex;
    }
}

// Only decides which panel opens; no coins move until PurchaseYes. Without a data store the
// balance counts as 0, so only an entry priced at 0 or less gets through.
void Weapopons_Statics::PurchaseBtnClick() {
    const Weapon* weapon = entry(currentWeaponindex);
    if (weapon == nullptr) {
        return;
    }
    const Data_Store* store = Data_Store::Instance.get();
    const float balance = store != nullptr ? store->totalScore : 0;
    // A balance exactly equal to the price is enough.
    if (balance - weapon->price >= 0) {
        setActive(ConfirmPurchasepanel, true);
    } else {
        // Written before the panel is asked to open, so the value is already in the store when the
        // panel's method runs.
        Prefs::setInt(PrefKeys::Coins, 1);
        UnsufficienctAmountPanel::share.call(&UnsufficienctAmountPanel::ShowUnsuffienPanel);
    }
}

// Pays for the current entry and records it as owned. The key is built from indexofweapon, while
// UnlockedWeapons reads keys by list position, so an entry's number must equal its position plus
// one for the two to agree.
void Weapopons_Statics::PurchaseYes() {
    Weapon* weapon = entry(currentWeaponindex);
    if (weapon == nullptr) {
        return;
    }
    Data_Store::Instance.call(&Data_Store::ConsumeCoins, weapon->price);
    // Set directly because the refresh below is skipped once the count has reached its limit, and
    // it never covers the last entry.
    weapon->Locked = false;
    Prefs::setInt(PrefKeys::weaponKey(weapon->indexofweapon), 1);
    if (static_cast<long long>(unlockedweapons) < static_cast<long long>(AllWeapons.size()) - 1) {
        ++unlockedweapons;
        Prefs::setInt(PrefKeys::UnlockedWeaponIndex, unlockedweapons);
        UnlockedWeapons();
    }
    setActive(ConfirmPurchasepanel, false);
    // Repainted last, so that the buy button gives way to the equip button for the entry just
    // unlocked.
    UpdateWeaponInfo(currentWeaponindex);
}

void Weapopons_Statics::PurchaseCancel() {
    setActive(ConfirmPurchasepanel, false);
}

// Equips the current entry if it is unlocked and moves on to the next panel. The ad calls stand
// outside that test, so they also run when the entry is locked or absent.
void Weapopons_Statics::EquipButtonClick() {
    if (const Weapon* chosen = entry(currentWeaponindex); chosen != nullptr && !chosen->Locked) {
        for (Weapon& weapon : AllWeapons) {
            // Compares addresses, so exactly one entry ends up selected even if two hold equal
            // values. The loop must therefore take its entries by reference.
            weapon.Selected = &weapon == chosen;
        }
        // Converts the 0-based index to the stored 1-based number: entry 2 is saved as 3.
        CurrentSelected = currentWeaponindex + 1;
        Prefs::setInt(PrefKeys::SlectedWeaponIndex, CurrentSelected);
        setActive(Currentpanel, false);
        setActive(NextPanel, true);
    }
    if (Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance()) {
        ads->ExecuteSequence_Interstitial(0);
        ads->RequestInterstitial();
    }
}

void Weapopons_Statics::BackBtnClick() {
    setActive(Currentpanel, false);
    setActive(PrevPanel, true);
}

REGISTER_TYPE(Weapopons_Statics) {
    type.instance("share", &Weapopons_Statics::share)
        .field("AllWeapons", &Weapopons_Statics::AllWeapons)
        .field("AllWeapon3DMesh", &Weapopons_Statics::AllWeapon3DMesh)
        .field("unlockedWeaponIndexs", &Weapopons_Statics::unlockedWeaponIndexs)
        .field("currentWeaponindex", &Weapopons_Statics::currentWeaponindex)
        .field("unlockedweapons", &Weapopons_Statics::unlockedweapons)
        .field("CurrentSelected", &Weapopons_Statics::CurrentSelected)
        .field("ConfirmPurchasepanel", &Weapopons_Statics::ConfirmPurchasepanel)
        .field("BuyButton", &Weapopons_Statics::BuyButton)
        .field("EquipedButton", &Weapopons_Statics::EquipedButton)
        .field("WeaponInfo", &Weapopons_Statics::WeaponInfo)
        .field("Currentpanel", &Weapopons_Statics::Currentpanel)
        .field("PrevPanel", &Weapopons_Statics::PrevPanel)
        .field("NextPanel", &Weapopons_Statics::NextPanel)
        .operation("WeaponShow", &Weapopons_Statics::WeaponShow)
        .operation("weaponIndex", &Weapopons_Statics::weaponIndex)
        .operation("NextWeaponBtnClick", &Weapopons_Statics::NextWeaponBtnClick)
        .operation("PreviousWeaponBtnClick", &Weapopons_Statics::PreviousWeaponBtnClick)
        .operation("PurchaseBtnClick", &Weapopons_Statics::PurchaseBtnClick)
        .operation("PurchaseYes", &Weapopons_Statics::PurchaseYes)
        .operation("PurchaseCancel", &Weapopons_Statics::PurchaseCancel)
        .operation("EquipButtonClick", &Weapopons_Statics::EquipButtonClick)
        .operation("BackBtnClick", &Weapopons_Statics::BackBtnClick)
        .operation("UnlockedWeapons", &Weapopons_Statics::UnlockedWeapons)
        .operation("UpdateWeaponInfo", &Weapopons_Statics::UpdateWeaponInfo);
}
