/*
 * Decides which weapon is in the hand and drives it once per frame. start() collects the weapon
 * behaviours and then reads the carried list; switching goes through selectWeapon(), and both it
 * and the fallback in readWeapons() end in drawn(), which matches objects, buttons and read-out to
 * currentWeapon. lateUpdate() gathers the input, switches first, and then steps the gun, grenade
 * and knife. The weapons report back through shotFired() and showAmmo(), which find their targets
 * by name in the type information.
 */
#include "platform/kits/shooter/PlayerWeapons.h"

#include <algorithm>
#include <any>
#include <span>
#include <string_view>

#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/log/Log.h"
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
        .field("catalogue", &PlayerWeapons::catalogue)
        .field("cameraObject", &PlayerWeapons::cameraObject)
        .field("weaponsRoot", &PlayerWeapons::weaponsRoot)
        .field("grenadeWeapon", &PlayerWeapons::grenadeWeapon)
        .field("meleeWeapon", &PlayerWeapons::meleeWeapon)
        .field("player", &PlayerWeapons::player)
        .field("gunFireButton", &PlayerWeapons::gunFireButton)
        .field("bombFireButton", &PlayerWeapons::bombFireButton)
        .field("remoteBombWeapon", &PlayerWeapons::remoteBombWeapon)
        .field("remoteBombObject", &PlayerWeapons::remoteBombObject)
        .field("ammoReadout", &PlayerWeapons::ammoReadout)
        .field("ammoLoadedField", &PlayerWeapons::ammoLoadedField)
        .field("ammoReserveField", &PlayerWeapons::ammoReserveField)
        .field("ammoUpdateOperation", &PlayerWeapons::ammoUpdateOperation)
        .field("shotCounter", &PlayerWeapons::shotCounter)
        .field("input", &PlayerWeapons::input)
        .field("headShots", &PlayerWeapons::headShots)
        .operation("readWeapons", &PlayerWeapons::readWeapons)
        .operation("carries", &PlayerWeapons::carries)
        .operation("selectWeapon", &PlayerWeapons::selectWeapon)
        .operation("selectNextWeapon", &PlayerWeapons::selectNextWeapon)
        .operation("selectPreviousWeapon", &PlayerWeapons::selectPreviousWeapon)
        .operation("grantWeapon", &PlayerWeapons::grantWeapon);
}

namespace {

// The touch controls' names, read directly when no kit player bridges them, and always for the two that
// only the weapons use.
constexpr std::string_view kFire = "Fire";
constexpr std::string_view kZoom = "Zoom";
constexpr std::string_view kThrowGrenade = "Throw Grenade";
constexpr std::string_view kNext = "Select Next Weapon";
constexpr std::string_view kPrevious = "Select Previous Weapon";
constexpr std::string_view kReload = "Reload";
constexpr std::string_view kMelee = "Melee";

// The int a field of that name holds on the first behaviour of the object that has one.
int* intField(GameObject& object, const std::string& name, Behaviour** owner = nullptr) {
    // A static field, or one of another type, does not end the search: a float of the same name on
    // the first behaviour is passed over for an int on the second.
    for (const auto& component : object.components()) {
        const TypeInfo* type = component->type();
        const FieldInfo* field = type != nullptr ? type->field(name) : nullptr;
        if (field != nullptr && !field->isStatic && field->type == intType()) {
            if (owner != nullptr) {
                *owner = component.get();
            }
            // The address lies inside the live component, so a write takes effect at once and the
            // pointer must not outlive the component. The cast gives locate() the object as the
            // type that describes the field.
            return static_cast<int*>(field->locate(type->cast(*component)).value);
        }
    }
    return nullptr;
}

}  // namespace

void PlayerWeapons::awake() {
    if (player.empty()) {
        player = gameObject().getComponent<FPSPlayer>();
    }
}

void PlayerWeapons::start() {
    // Has to come first: readWeapons() selects a weapon, and that looks it up among the collected
    // ones.
    collectWeapons();
    readWeapons();
}

void PlayerWeapons::collectWeapons() {
    GameObject& root = weaponsRoot ? *weaponsRoot.get() : gameObject();
    weapons_.clear();
    for (WeaponBehavior* found : root.getComponentsInChildren<WeaponBehavior>(true)) {
        found->owner_ = this;
        // Figures from the catalogue take precedence; a weapon without an entry keeps those
        // configured on it.
        if (const WeaponStats* figures = statsOf(found->weaponNumber)) {
            found->takeStats(*figures);
        } else {
            found->awake();  // fills an unset magazine from the configured figures even before activation
        }
        weapons_.emplace_back(found);
    }
}

void PlayerWeapons::readWeapons() {
    if (!ownedKeyPrefix.empty()) {
        // Rebuilt from the store, so a weapon granted in the meantime but not stored there is
        // dropped. With a count of 3 and stored values 1, 0, 1 the list becomes 1, 3. An empty
        // prefix leaves the list set on the component alone.
        carriedWeapons.clear();
        for (int weapon = 1; weapon <= weaponCount; ++weapon) {
            if (Prefs::getInt(ownedKeyPrefix + std::to_string(weapon)) == 1) {
                carriedWeapons.push_back(weapon);
            }
        }
    }
    if (!automaticKey.empty()) {
        automaticFire = Prefs::getInt(automaticKey) == 1;
    }
    const int selected = selectedKey.empty() ? currentWeapon : Prefs::getInt(selectedKey);
    // Fails for 0, an unknown number or a weapon not carried. A refused selection returns before
    // it reaches drawn(), so the fallback has to call that itself.
    if (!selectWeapon(selected)) {
        currentWeapon = carriedWeapons.empty() ? 0 : carriedWeapons.front();
        drawn();
    }
}

bool PlayerWeapons::carries(int weapon) const {
    return std::find(carriedWeapons.begin(), carriedWeapons.end(), weapon) != carriedWeapons.end();
}

bool PlayerWeapons::inCatalogue(int weapon) const {
    // One of the four sources is enough, so a number above weaponCount is still known if it has a
    // behaviour, catalogue figures or is the remote bomb. The test against 0 keeps an unset bomb
    // from making weapon 0 valid.
    return (weapon >= 1 && weapon <= weaponCount) || this->weapon(weapon) != nullptr ||
           statsOf(weapon) != nullptr || (remoteBombWeapon != 0 && weapon == remoteBombWeapon);
}

bool PlayerWeapons::selectWeapon(int weapon) {
    if (!inCatalogue(weapon)) {
        // Zero stands for no weapon and is turned down without an error line.
        if (weapon != 0) {
            Log::error("PlayerWeapons: weapon {} is not in the catalogue", weapon);
        }
        return false;
    }
    if (!carries(weapon)) {
        return false;
    }
    // The old weapon is found through currentWeapon, so it must be holstered before that number
    // changes. Selecting the drawn weapon again skips this but still refreshes the display.
    if (weapon != currentWeapon) {
        if (WeaponBehavior* old = drawnWeapon()) {
            old->holster();
        }
    }
    currentWeapon = weapon;
    drawn();
    return true;
}

void PlayerWeapons::selectNextWeapon() {
    if (carriedWeapons.empty()) {
        return;
    }
    const auto at = std::find(carriedWeapons.begin(), carriedWeapons.end(), currentWeapon);
    // With 1, 3, 4 carried, 3 leads to 4 and 4 wraps to 1. If the current weapon is not in the
    // list, the first one is taken. The empty check above is what makes the dereference below
    // valid.
    const auto next =
        (at == carriedWeapons.end() || at + 1 == carriedWeapons.end()) ? carriedWeapons.begin() : at + 1;
    selectWeapon(*next);
}

void PlayerWeapons::selectPreviousWeapon() {
    if (carriedWeapons.empty()) {
        return;
    }
    const auto at = std::find(carriedWeapons.begin(), carriedWeapons.end(), currentWeapon);
    // The mirror of the above: with 1, 3, 4 carried, 1 wraps to 4, and a current weapon outside
    // the list also leads to the last one.
    const auto previous =
        (at == carriedWeapons.end() || at == carriedWeapons.begin()) ? carriedWeapons.end() - 1 : at - 1;
    selectWeapon(*previous);
}

bool PlayerWeapons::grantWeapon(int weapon) {
    if (!inCatalogue(weapon)) {
        Log::error("PlayerWeapons: weapon {} is not in the catalogue; not granted", weapon);
        return false;
    }
    if (!carries(weapon)) {
        // Inserting at the upper bound keeps an ascending list ascending, so granting 3 to 1, 4
        // gives 1, 3, 4 and stepping follows the numbers. Nothing is written to the preference
        // store.
        carriedWeapons.insert(std::upper_bound(carriedWeapons.begin(), carriedWeapons.end(), weapon), weapon);
    }
    return selectWeapon(weapon);  // a weapon just taken is drawn at once
}

WeaponBehavior* PlayerWeapons::weapon(int number) const {
    for (const Ref<WeaponBehavior>& kept : weapons_) {
        // A weapon destroyed since collection leaves an empty reference behind, which is skipped.
        // If two share a number, the first collected is returned.
        if (WeaponBehavior* found = kept.get(); found != nullptr && found->weaponNumber == number) {
            return found;
        }
    }
    return nullptr;
}

const WeaponStats* PlayerWeapons::statsOf(int weapon) const {
    const auto found = std::find_if(catalogue.begin(), catalogue.end(), [weapon](const WeaponStats& figures) {
        return figures.weapon == weapon;
    });
    return found == catalogue.end() ? nullptr : &*found;
}

// Works from currentWeapon, so callers set that first. The bomb is handled apart from the loop
// because its object need not carry a weapon behaviour.
void PlayerWeapons::drawn() {
    for (const Ref<WeaponBehavior>& kept : weapons_) {
        WeaponBehavior* held = kept.get();
        if (held == nullptr) {
            continue;
        }
        GameObject& object = held->gameObject();
        // A weapon that shares the player's (or the root's) object stays where it is; the others show in
        // turn.
        if (&object != &gameObject() && &object != weaponsRoot.get()) {
            object.setActive(held->weaponNumber == currentWeapon);
        }
    }
    if (GameObject* bomb = remoteBombObject.get(); bomb != nullptr && bomb != &gameObject()) {
        bomb->setActive(bombDrawn());
    }
    applyFireButtons();
    // When the number has no behaviour, the read-out keeps the figures it last showed.
    if (WeaponBehavior* held = drawnWeapon()) {
        showAmmo(*held);
    }
}

void PlayerWeapons::applyFireButtons() {
    // The store is read again here, so a fire mode changed during the level reaches the buttons at
    // the next draw.
    const bool automatic = automaticKey.empty() ? automaticFire : Prefs::getInt(automaticKey) != 0;
    // Automatic fire cannot plant a bomb, so the bomb's own button shows while it is drawn in either mode;
    // in automatic mode the gun's button is the controls' bridge's to show or hide.
    if (GameObject* bomb = bombFireButton.get()) {
        bomb->setActive(bombDrawn());
    }
    if (automatic) {
        return;
    }
    if (GameObject* gun = gunFireButton.get()) {
        // In manual mode the two buttons are opposites: the gun's shows exactly when the bomb's
        // does not.
        gun->setActive(!bombDrawn());
    }
}

void PlayerWeapons::readPlayerInput() {
    if (const FPSPlayer* kitPlayer = player.get()) {
        input.fireHold = kitPlayer->fireHold;
        input.firePress = kitPlayer->firePress;
        input.zoomHold = kitPlayer->zoomHold;
        input.grenadeHold = kitPlayer->grenadeHold;
        input.selectNextPress = kitPlayer->selectNextPress;
        input.selectPrevPress = kitPlayer->selectPrevPress;
    } else {
        input.fireHold = TouchControls::getButton(kFire);
        input.firePress = TouchControls::getButtonDown(kFire);
        input.zoomHold = TouchControls::getButton(kZoom);
        input.grenadeHold = TouchControls::getButton(kThrowGrenade);
        input.selectNextPress = TouchControls::getButtonDown(kNext);
        input.selectPrevPress = TouchControls::getButtonDown(kPrevious);
    }
    input.reloadPress = TouchControls::getButtonDown(kReload);
    input.meleePress = TouchControls::getButtonDown(kMelee);
}

void PlayerWeapons::lateUpdate() {
    // Leaves before the input is read, so input keeps its last values but nothing acts on them.
    if (FPSPlayer* kitPlayer = player.get(); kitPlayer != nullptr && kitPlayer->restarting) {
        return;  // a dead player's controls stop
    }
    readPlayerInput();
    // If both are pressed in one frame, next wins.
    if (input.selectNextPress) {
        selectNextWeapon();
    } else if (input.selectPrevPress) {
        selectPreviousWeapon();
    }
    // Taken after the switch, so drawing the bomb holds back gun, grenade and knife in the same
    // frame, and a gun just drawn already gets this frame's input.
    const bool bomb = bombDrawn();
    if (WeaponBehavior* held = drawnWeapon(); held != nullptr && !bomb) {
        held->step(input);
    }
    if (GrenadeWeapon* grenades = grenadeWeapon.get()) {
        if (input.grenadeHold && !bomb) {
            grenades->Throw();
        }
        // Copied whether or not a throw was asked for, so a count changed elsewhere shows up as
        // well.
        grenadeAmmo = grenades->ammo;
    }
    if (MeleeWeapon* melee = meleeWeapon.get(); melee != nullptr && input.meleePress && !bomb) {
        melee->Strike();
    }
}

void PlayerWeapons::shotFired(const WeaponBehavior& fired) {
    if (!shotCounter.empty()) {
        // Split at the first dot: "Stats.shots" gives type Stats and field shots. Without a dot no
        // type is looked up, and the name ends in the error below.
        const auto dot = shotCounter.find('.');
        const TypeInfo* type =
            dot == std::string::npos ? nullptr : TypeRegistry::find(shotCounter.substr(0, dot));
        const FieldInfo* field = type != nullptr ? type->field(shotCounter.substr(dot + 1)) : nullptr;
        if (field == nullptr || !field->isStatic || field->type != intType()) {
            Log::error("PlayerWeapons: the shot counter \"{}\" is no static int; shots go uncounted",
                       shotCounter);
            // Emptying the name limits the error to one line; otherwise it would be repeated with
            // each shot.
            shotCounter.clear();
        } else if (auto* count = static_cast<int*>(field->locate(nullptr).value)) {
            // The field is static, so it was located without an object, and the increment goes
            // straight to the shared counter.
            ++*count;
        }
    }
    showAmmo(fired);
}

void PlayerWeapons::showAmmo(const WeaponBehavior& shown) {
    GameObject* readout = ammoReadout.get();
    // Only the drawn weapon may write here, so a change in one that is put away cannot overwrite
    // the figures on show.
    if (readout == nullptr || &shown != drawnWeapon()) {
        return;
    }
    Behaviour* owner = nullptr;
    // The behaviour that holds the loaded count also becomes the one whose operation is called
    // below. If that field is not found, the operation is not run.
    if (int* loaded = intField(*readout, ammoLoadedField, &owner)) {
        *loaded = shown.ammo;
    }
    // Searched for separately, so the reserve may sit on a different behaviour of the same object.
    if (int* reserve = intField(*readout, ammoReserveField)) {
        *reserve = shown.reserveAmmo;
    }
    if (owner == nullptr || ammoUpdateOperation.empty()) {
        return;
    }
    const OperationInfo* update = owner->type()->operation(ammoUpdateOperation);
    // The call passes no arguments, so an operation that takes parameters is silently passed over,
    // as is a static one. It comes after both writes so that it can show the new pair.
    if (update != nullptr && update->parameters.empty() && !update->isStatic) {
        update->invoke(owner->type()->cast(*owner), std::span<std::any>{});
    }
}

}  // namespace platform
