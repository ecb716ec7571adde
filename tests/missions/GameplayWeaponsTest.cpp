/*
 * Loads the shipped gameplay scene in a real engine and checks how the player's weapons come out
 * of saved preferences, the catalogue and the store. A test writes its preferences first and then
 * calls load, because the scene picks up owned weapons and grenades as it starts. After that it
 * fires, throws or plants through the weapons, the console input or the shared input controller,
 * and compares the labels on screen with the counts behind them.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/BW_Timer.h"
#include "level/ObjectiveTasks.h"
#include "missions/FPSWeaponInputController.h"
#include "missions/remoter.h"
#include "platform/core/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/ObjectPool.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

using namespace platform;

namespace {

// The game's own gameplay scene, as the binary loads it: the weapons as a level hands them to the player.
class GameplayWeapons : public ::testing::Test {
  protected:
    // Assets, the timer flag, the objective tallies and the log are static and outlive an engine,
    // so each test sets them afresh. The build settings must be read before a scene can be loaded
    // by name. EXPECT is used because a constructor cannot hold an ASSERT.
    GameplayWeapons() : engine_(STRIKEFORCE_ASSET_DIR) {
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        ObjectiveTasks::ResetAllvariabel();
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
    }
    ~GameplayWeapons() override { DataAsset::unloadAll(); }

    // Call after the test's preferences are set. The single frame lets the scene's objects start
    // before anything is read.
    void load() {
        Prefs::setInt("LevelNumber", 1);
        Log::capture().clear();
        ASSERT_TRUE(engine_.scenes().loadNow("gameplay"));
        engine_.runFrame(1.0 / 60);
    }
    GameObject& object(std::string_view id) {
        GameObject* found = engine_.world().findById(id);
        EXPECT_NE(found, nullptr) << id;
        // After recording the failure, hands back a new empty object so that the reference is
        // valid.
        return found != nullptr ? *found : engine_.world().create("missing");
    }
    std::string text(std::string_view id) { return object(id).getComponent<Text>()->text; }
    PlayerWeapons& weapons() { return *engine_.world().findObjectOfType<PlayerWeapons>(); }

    Engine engine_;

  private:
    platform::testing::TemporaryDirectory directory_{"weapons"};
    // Declared after the directory because its path comes from there. Destruction runs the other
    // way, so the store goes before its directory is removed.
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
};

TEST_F(GameplayWeapons, TheLevelArmsTheOwnedWeaponsFromTheCatalogueAndCountsTheShots) {
    Prefs::setInt("Weapon_1", 1);
    Prefs::setInt("Weapon_4", 1);
    // The value is a weapon's number, not a place in the carried list: with 1 and 4 owned, 4 draws
    // the AK-47 and leaves the pistol inactive.
    Prefs::setInt("SlectedWeaponIndex", 4);
    load();
    EXPECT_EQ(weapons().carriedWeapons, (std::vector<int>{1, 4}));
    EXPECT_TRUE(object("weaponAk47").activeSelf());
    EXPECT_FALSE(object("weaponPistol").activeSelf());
    EXPECT_EQ(text("ammoText"), "30 / 120") << "the AK-47's figures from the catalogue";

    ASSERT_TRUE(object("weaponAk47").getComponent<WeaponBehavior>()->Fire());
    // A shot lowers the first figure and leaves the second alone: 30 / 120 becomes 29 / 120.
    EXPECT_EQ(text("ammoText"), "29 / 120");
    EXPECT_EQ(ObjectiveTasks::UsedBullets_Player, 1);

    // The launcher, once a pick-up grants it, fires a rocket from the pool's slot 17.
    ASSERT_TRUE(weapons().grantWeapon(9));
    EXPECT_TRUE(object("weaponLauncher").activeSelf());
    ASSERT_TRUE(object("weaponLauncher").getComponent<WeaponBehavior>()->Fire());
    EXPECT_EQ(ObjectPool::current()->madeCount(17), 1);
}

TEST_F(GameplayWeapons, TheGrenadeWeaponHoldsWhatTheStoreHoldsAndAThrowSpendsOne) {
    Prefs::setInt("Weapon_1", 1);
    Prefs::setInt("PurchaseGrenade", 2);
    load();
    auto& hand = *object("grenadeWeapon").getComponent<GrenadeWeapon>();
    EXPECT_EQ(hand.ammo, 2);
    EXPECT_EQ(text("grenadeCountText"), "2");
    // A tap is handled in the next frame, and that one frame has to bring the store, the weapon
    // and the label from 2 to 1 together.
    engine_.consoleInput().tap("Throw Grenade");
    engine_.runFrame(1.0 / 60);
    EXPECT_EQ(Data_Store::Instance.get()->TotalGernade, 1);
    EXPECT_EQ(hand.ammo, 1);
    EXPECT_EQ(text("grenadeCountText"), "1");
}

// The remote bomb, once a pick-up grants it, is drawn in the hand with its own fire button, and that button
// plants a bomb ahead; its grenade throw spends one of the store's grenades like the kit's own.
TEST_F(GameplayWeapons, TheRemoteBombIsDrawnWithItsFireButtonAndPlantsAndThrowsWithTheScenesGrenades) {
    Prefs::setInt("Weapon_1", 1);
    Prefs::setInt("PurchaseGrenade", 2);
    load();
    EXPECT_FALSE(object("weaponRemoteBomb").activeSelf());
    ASSERT_TRUE(weapons().grantWeapon(weapons().remoteBombWeapon));
    EXPECT_TRUE(object("weaponRemoteBomb").activeSelf());
    EXPECT_TRUE(object("remoteFireButton").activeSelf());
    EXPECT_FALSE(object("fireButton").activeSelf());
    // The remoter sits on a child, because the weapon's object holds a placed template.
    auto* held = object("weaponRemoteBomb").getComponentInChildren<remoter>();
    ASSERT_NE(held, nullptr) << "the weapon's template placed in the hand";
    // Compares identity: the remote bomb must use the scene's own grenade weapon, so that both
    // draw on one stock.
    EXPECT_TRUE(held->grenadethrower == Ref<GameObject>(object("grenadeWeapon")));
    engine_.runFrame(1.0 / 60);
    // 70 frames are about 1.2 s. The throw and the planting below come after this wait.
    for (int frame = 0; frame < 70; ++frame) {
        engine_.runFrame(1.0 / 60);  // the weapon's ready step
    }

    // This control name has no space, unlike the one the grenade weapon answers to in the test
    // above.
    engine_.consoleInput().tap("ThrowGrenade");
    engine_.runFrame(1.0 / 60);
    EXPECT_EQ(Data_Store::Instance.get()->TotalGernade, 1);
    engine_.runFrame(1.0 / 60);

    FPSWeaponInputController::_instance.call(&FPSWeaponInputController::FirePressed);
    // The bomb appears some frames after the press, so fire is held for up to 40 frames, about
    // 0.67 s, and let go as soon as a bomb is found. That keeps it to one bomb, which the clip
    // count confirms.
    for (int frame = 0; frame < 40 && engine_.world().findByName("RemoteBomb") == nullptr; ++frame) {
        engine_.runFrame(1.0 / 60);
    }
    FPSWeaponInputController::_instance.call(&FPSWeaponInputController::FirePUnressed);
    EXPECT_NE(engine_.world().findByName("RemoteBomb"), nullptr) << "planted";
    EXPECT_EQ(held->currentammo, held->clipSize - 1);
}

}  // namespace
