/*
 * Checks three shooter components whose results hang on limits or stored preferences: healing on a
 * bare FPSPlayer, the weapons that PlayerWeapons reads from Prefs, and the damage an EnemyAttack
 * takes from the stored difficulty on becoming active. Since the last two read Prefs at set
 * moments, the order of storing, loading and activating matters.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/kits/shooter/EnemyAttack.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace platform {
namespace {

class ShooterKitTest : public testing::ModelFixture {
  private:
    testing::TestPreferenceStore store_{assets() / "prefs.db"};
};

TEST_F(ShooterKitTest, HealingIsCappedAndCannotRaiseTheFallen) {
    struct Case {
        float before;
        float amount;
        float after;
    };
    // 90 + 25 = 115 is cut to 100. A player at 0.5 stays there while one at 1 rises to 26, so the
    // limit for being healed lies above 0.5 and no higher than 1.
    for (const Case& c :
         {Case{75, 25, 100}, Case{90, 25, 100}, Case{50, 10, 60}, Case{0.5f, 25, 0.5f}, Case{1, 25, 26}}) {
        SCOPED_TRACE(c.before);
        FPSPlayer player;
        player.hitPoints = c.before;
        player.HealPlayer(c.amount, false);
        EXPECT_EQ(player.hitPoints, c.after);
    }
}

TEST_F(ShooterKitTest, PlayerWeaponsReadCarriedDrawnAndFireModeAtTheStart) {
    Prefs::setInt("Weapon_1", 1);
    Prefs::setInt("Weapon_3", 1);
    // Number 10 equals weaponCount, so the search for carried weapons must include the count
    // itself.
    Prefs::setInt("Weapon_10", 1);
    Prefs::setInt("SlectedWeaponIndex", 3);
    Prefs::setInt("Automatic", 1);
    ASSERT_TRUE(
        loadScene(R"({"objects": [{"id": "p", "name": "Player", "components": [{"type": "PlayerWeapons",
        "ownedKeyPrefix": "Weapon_", "selectedKey": "SlectedWeaponIndex", "automaticKey": "Automatic",
        "weaponCount": 10}]}]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    PlayerWeapons& weapons = component<PlayerWeapons>("p");
    EXPECT_EQ(weapons.carriedWeapons, (std::vector<int>{1, 3, 10}));
    EXPECT_EQ(weapons.currentWeapon, 3);
    EXPECT_TRUE(weapons.automaticFire);
    // Weapon 2 is not among 1, 3 and 10, so the call returns false and weapon 3 stays drawn.
    EXPECT_FALSE(weapons.selectWeapon(2));
    EXPECT_EQ(weapons.currentWeapon, 3);

    // An equipped weapon the player does not carry falls back to the first carried one.
    Prefs::setInt("SlectedWeaponIndex", 2);
    Prefs::setInt("Automatic", 0);
    weapons.readWeapons();
    EXPECT_EQ(weapons.currentWeapon, 1);
    EXPECT_FALSE(weapons.automaticFire);
}

TEST_F(ShooterKitTest, EnemyShotsDealTheDamageOfTheBandWhenTheSoldierBecomesActive) {
    struct Case {
        std::optional<int> band;  // none: never stored
        float damage;
    };
    // The band is an index into bandDamage: 0 gives 1.5 and 1 gives 6. A key never stored counts
    // as band 0, while 2, 3 and -1 have no entry and keep the scene's damage of 20.
    for (const Case& c :
         {Case{std::nullopt, 1.5f}, Case{0, 1.5f}, Case{1, 6}, Case{2, 20}, Case{3, 20}, Case{-1, 20}}) {
        SCOPED_TRACE(c.band ? std::to_string(*c.band) : "absent");
        // Drops the band stored by the pass before, which a case without a band would otherwise
        // read.
        Prefs::deleteKey("Difficulty");
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "soldier", "name": "Soldier", "active": false,
            "components": [{"type": "EnemyAttack", "damage": 20, "difficultyKey": "Difficulty",
            "bandDamage": [1.5, 6]}]}]})"))
            << logText();
        // Stored after loading but before activation, so a component that read the key while
        // loading would miss it.
        if (c.band) {
            Prefs::setInt("Difficulty", *c.band);
        }
        EnemyAttack& attack = component<EnemyAttack>("soldier");
        EXPECT_EQ(attack.damage, 20) << "set only when the soldier becomes active";
        object("soldier").setActive(true);
        EXPECT_EQ(attack.damage, c.damage);
        engine().world().destroyImmediate(object("soldier"));
    }
}

}  // namespace
}  // namespace platform
