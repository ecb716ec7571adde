/*
 * Loads one player carrying a gun and a grenade weapon, then compares the text labels with the
 * counts behind them. A shot goes from the gun to the ammunition label. A throw goes from the
 * console input through the grenade weapon to the spawned grenade, whose activation calls the
 * store and then the grenade label. The stored count exists in several places at once: the
 * preference, the store's total, the weapon's own ammo and the label. The tests check that these
 * agree after each step.
 */
#include <string>

#include "frontend/FrontendFixture.h"
#include "missions/AmmoText.h"
#include "missions/GrenadCount.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"

using namespace platform;

namespace {

// The play screen's read-outs beside the player's weapons: a gun that writes the ammunition read-out, and the
// grenade weapon whose grenade spends one from the store as it becomes active.
class AmmoAndGrenades : public frontend::testing::FrontendFixture {
  protected:
    // The consume call is listed ahead of the label update, so that the label is redrawn from the
    // reduced count.
    AmmoAndGrenades() {
        writeTemplate("grenade", R"({"objects": [{"id": "grenade", "components": [
            {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody"},
            {"type": "ThrownGrenade", "fuse": 3, "onActivated": [
                {"call": "Data_Store.ConsumeGernades", "arg": 1}, {"call": "GrenadCount.UpdateGrenade_Count"}]}]}]})");
    }

    // Preferences are written before the scene loads, because the store's total and the drawn
    // weapon come from them. Weapon 1 is both owned and selected, which gives the catalogue entry
    // with 12 loaded and 60 in reserve. A failed ASSERT_TRUE leaves this helper but not the
    // calling test.
    void start(int storedGrenades, bool showMags = true) {
        Prefs::setInt("PurchaseGrenade", storedGrenades);
        Prefs::setInt("Weapon_1", 1);
        Prefs::setInt("SlectedWeaponIndex", 1);
        ASSERT_TRUE(loadScene(std::string(R"({"objects": [
            {"id": "store", "components": [{"type": "Data_Store"}]},
            {"id": "player", "components": [{"type": "PlayerWeapons", "ownedKeyPrefix": "Weapon_",
                "selectedKey": "SlectedWeaponIndex", "weaponCount": 1, "cameraObject": "eye", "weaponsRoot": "eye",
                "grenadeWeapon": "hand", "ammoReadout": "ammo", "ammoLoadedField": "ammoGui",
                "ammoReserveField": "ammoGui2", "ammoUpdateOperation": "updateAmo",
                "catalogue": [{"weapon": 1, "magazine": 12, "reserve": 60, "fireRate": 100, "range": 5}]}]},
            {"id": "eye", "parent": "player", "components": [{"type": "Camera"}]},
            {"id": "gun", "parent": "eye", "components": [{"type": "WeaponBehavior", "weaponNumber": 1}]},
            {"id": "hand", "parent": "eye", "components": [{"type": "GrenadeWeapon", "grenadeTemplate": "grenade",
                "onThrowStart": [{"call": "GrenadCount.UpdateGrenade_Count"}],
                "onEmpty": [{"call": "GrenadCount.WatchVedio_Grenades"}]}]},
            {"id": "ammo", "components": [{"type": "Text", "text": "-"}, {"type": "AmmoText", "showMags": )") +
                              (showMags ? "true" : "false") + R"(}]},
            {"id": "grenades", "tag": "GernadCount", "components": [{"type": "Text", "text": "-"}]},
            {"id": "grenadeCount", "components": [{"type": "GrenadCount"}]}]})"))
            << logText();
        // One frame lets the weapon copy the store's count and the labels replace their "-"
        // placeholders before a test looks at them.
        engine().runFrame(1.0 / 60);
    }

    std::string label(std::string_view id) { return component<Text>(id).text; }
};

TEST_F(AmmoAndGrenades, TheReadOutShowsLoadedAndReserveOrTheReserveAlone) {
    start(0);
    EXPECT_EQ(label("ammo"), "12 / 60") << "the drawn weapon at the start";
    ASSERT_TRUE(component<WeaponBehavior>("gun").Fire());
    EXPECT_EQ(label("ammo"), "11 / 60") << "each shot";
    EXPECT_EQ(component<AmmoText>("ammo").oldAmmo, 11);
    EXPECT_EQ(component<AmmoText>("ammo").oldAmmo2, 60);

    // The loaded count is moved to 12, away from the remembered 11, so the call has a changed
    // value to deal with. With magazines hidden, 12 must not appear in the label.
    AmmoText& readout = component<AmmoText>("ammo");
    readout.showMags = false;
    readout.ammoGui = 12;
    readout.updateAmo();
    EXPECT_EQ(label("ammo"), "60");
}

TEST_F(AmmoAndGrenades, EnablingTheReadOutForgetsWhatItShowedAndShowsAgain) {
    start(0, false);
    EXPECT_EQ(label("ammo"), "60");
    object("ammo").setActive(false);
    // The label is overwritten while its object is inactive. The reserve is still 60, so the later
    // "60" shows that enabling writes the label even though the number has not changed.
    component<Text>("ammo").text = "-";
    object("ammo").setActive(true);
    EXPECT_EQ(label("ammo"), "60");
    EXPECT_EQ(component<AmmoText>("ammo").oldAmmo2, 60);
}

TEST_F(AmmoAndGrenades, AGrenadeThrownWithFourStoredLeavesThree) {
    start(4);
    EXPECT_EQ(GrenadCount::_Instance.get(), &component<GrenadCount>("grenadeCount"));
    EXPECT_EQ(component<GrenadeWeapon>("hand").ammo, 4) << "mirrored from the store";
    EXPECT_EQ(label("grenades"), "4");

    // One tap and one frame cover the whole path: the throw, the grenade's activation, the spend
    // of 4 - 1 = 3, and the copy back to the weapon.
    engine().consoleInput().tap("Throw Grenade");
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(Data_Store::Instance.get()->TotalGernade, 3);
    EXPECT_EQ(Prefs::getInt("PurchaseGrenade"), 3);
    EXPECT_EQ(component<GrenadeWeapon>("hand").ammo, 3);
    EXPECT_EQ(label("grenades"), "3");
    EXPECT_EQ(logged("Code in Update Grenad Metho"), 2u) << "at the throw and as the grenade became active";
}

TEST_F(AmmoAndGrenades, OnlyOwnedGrenadesCanBeThrown) {
    start(0);
    component<GrenadeWeapon>("hand").ammo = 5;  // whatever the weapon held, the store's count wins
    engine().runFrame(1.0 / 60);
    // The button is held for half a second rather than tapped, so a throw allowed on a later frame
    // would be caught too. The preference must stay at 0 and not drop to -1.
    engine().consoleInput().press("Throw Grenade");
    runFor(0.5);
    EXPECT_EQ(component<GrenadeWeapon>("hand").thrown, 0);
    EXPECT_EQ(Prefs::getInt("PurchaseGrenade"), 0);
}

}  // namespace
