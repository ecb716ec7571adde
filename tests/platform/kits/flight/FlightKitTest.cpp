/*
 * Fires launchers in small JSON scenes and checks what leaves the muzzle and what becomes of it. A
 * launch goes from a controller's index to a launcher, which creates an object from its projectile
 * template; a missile then flies by itself until it hits something or its time runs out. Shots are
 * counted as named objects in the world.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/kits/flight/Projectile.h"
#include "platform/kits/flight/WeaponController.h"
#include "platform/kits/flight/WeaponLauncher.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

class FlightKitTest : public testing::ModelFixture {
  protected:
    // A dart has no components, so it stays where it was created and can be counted later.
    // Launchers refer to the lower-case template name, while made() counts by the capitalised
    // object name.
    FlightKitTest() {
        writeTemplate("dart", R"({"objects": [{"id": "dart", "name": "Dart"}]})");
        writeTemplate("missile", R"({"objects": [{"id": "missile", "name": "Missile",
            "components": [{"type": "Projectile", "speed": 30, "damage": 10, "lifetime": 2}]}]})");
    }

    std::size_t made(std::string_view name) {
        std::size_t count = 0;
        for (const auto& each : world().objects()) {
            count += each->name() == name && !each->markedForDestruction() ? 1 : 0;
        }
        return count;
    }
};

// Launcher 0 is present, slot 1 is empty, and there is no slot 2.
TEST_F(FlightKitTest, LaunchingMakesTheLauncherCurrentAndFiresOnlyAValidPresentOne) {
    // Endless ammunition and a zero interval leave the index as the only thing that can hold back
    // a shot.
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "craft", "components": [
        {"type": "WeaponController", "launchers": ["gun", null]}]},
        {"id": "gun", "parent": "craft", "components": [{"type": "WeaponLauncher", "projectile": "dart",
            "infiniteAmmo": true, "fireInterval": 0}]}]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    auto& controller = component<WeaponController>("craft");
    for (int index : {-1, 1, 2, 7}) {
        SCOPED_TRACE(index);
        controller.LaunchWeapon(index);
        // The index is kept even when it names no launcher, so currentWeapon can be out of range.
        EXPECT_EQ(controller.currentWeapon, index);
        EXPECT_EQ(made("Dart"), 0u);
    }
    EXPECT_EQ(logged("no launcher"), 1u) << "said once, not at every pull";
    controller.LaunchWeapon(0);
    EXPECT_EQ(controller.currentWeapon, 0);
    EXPECT_EQ(made("Dart"), 1u);
}

TEST_F(FlightKitTest, ALauncherKeepsItsIntervalAndReloadsAnEmptyLoad) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "gun", "transform": {"position": [1, 2, 3],
        "rotation": [0, 90, 0]}, "components": [{"type": "WeaponLauncher", "projectile": "dart", "ammo": 2,
        "ammoMax": 2, "fireInterval": 0.5, "reloadTime": 1, "muzzleOffset": [0, 0, 2]}]}]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    auto& gun = component<WeaponLauncher>("gun");
    EXPECT_TRUE(gun.shoot());
    const GameObject* dart = world().findByName("Dart");
    ASSERT_NE(dart, nullptr);
    // Yaw 90 turns the muzzle offset (0, 0, 2) into (2, 0, 0), so the dart appears at x = 1 + 2 =
    // 3.
    EXPECT_NEAR(dart->transform().position().x, 3, 1e-4f) << "at the muzzle, ahead of the launcher";
    EXPECT_NEAR(dart->transform().forward().x, 1, 1e-4f);
    EXPECT_FALSE(gun.shoot()) << "within the interval";
    // 0.4 is short of the 0.5 interval and 0.52 is past it. The refused pull between them must not
    // restart the interval, or the shot at 0.52 would fail too.
    runFor(0.4);
    EXPECT_FALSE(gun.shoot());
    runFor(0.12);
    EXPECT_TRUE(gun.shoot());
    EXPECT_EQ(gun.ammo, 0);
    EXPECT_TRUE(gun.reloading());
    // The second shot emptied the load and began the 1 second reload: 0.6 is too early, 1.1 is
    // late enough. The load is then 2 again, and the next shot leaves 1.
    runFor(0.6);
    EXPECT_FALSE(gun.shoot()) << "still reloading";
    runFor(0.5);
    EXPECT_TRUE(gun.shoot());
    EXPECT_EQ(gun.ammo, 1);
    EXPECT_EQ(made("Dart"), 3u);
}

// The missile starts inside its own craft's box, which it passes through, and strikes the target 10 ahead.
TEST_F(FlightKitTest, AProjectileDamagesTheFirstThingItMeetsAndIsRemoved) {
    struct Case {
        const char* target;
        const char* part;  // the object to read the damage on
    };
    const Case cases[] = {
        {R"({"id": "target", "components": [{"type": "ExplosiveObject", "hitPoints": 30}, {"type": "BoxCollider"}]})",
         "explosive"},
        {R"({"id": "target", "components": [{"type": "CharacterDamage", "hitPoints": 30}, {"type": "BoxCollider"}]})",
         "character"},
        {R"({"id": "target", "components": [{"type": "FPSPlayer", "hitPoints": 30}, {"type": "BoxCollider"}]})",
         "player"},
        {R"({"id": "target", "components": [{"type": "CharacterDamage", "hitPoints": 30}]},
            {"id": "arm", "parent": "target", "components": [{"type": "BoxCollider"}]})",
         "character"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(loadScene(std::string(R"({"objects": [{"id": "craft", "components": [
            {"type": "BoxCollider", "size": [4, 4, 4]}]},
            {"id": "gun", "parent": "craft", "components": [{"type": "WeaponLauncher", "projectile": "missile",
                "muzzleOffset": [0, 0, 0]}]}, )") +
                              c.target + "]}"))
            << logText();
        // The target's JSON gives no position, so it is placed here; in the last case the arm's
        // collider moves with its parent.
        object("target").transform().setPosition({0, 0, 10});
        engine().runFrame(1.0 / 60);
        ASSERT_TRUE(component<WeaponLauncher>("gun").shoot());
        // At 30 a second the missile covers the 10 units in about a third of a second, well inside
        // its lifetime of 2, so its absence means a hit.
        runFor(0.5);
        EXPECT_EQ(made("Missile"), 0u) << "spent on the target";
        const std::string part = c.part;
        const float left = part == "explosive" ? component<ExplosiveObject>("target").hitPoints
                           : part == "player"  ? component<FPSPlayer>("target").hitPoints
                                               : component<CharacterDamage>("target").hitPoints;
        EXPECT_EQ(left, 20);
        // The next case loads the same ids, so both roots are removed at once.
        for (const char* id : {"craft", "target"}) {
            world().destroyImmediate(object(id));
        }
    }
}

TEST_F(FlightKitTest, AProjectileThatMeetsNothingIsRemovedAfterItsLifetime) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "gun", "components": [{"type": "WeaponLauncher",
        "projectile": "missile"}]}]})"))
        << logText();
    engine().runFrame(1.0 / 60);
    ASSERT_TRUE(component<WeaponLauncher>("gun").shoot());
    runFor(1.5);
    const GameObject* missile = world().findByName("Missile");
    ASSERT_NE(missile, nullptr);
    // The scene sets no muzzle offset, so the 2 is the launcher's default: 2 + 45 = 47, give or
    // take a frame or two of flight.
    EXPECT_NEAR(missile->transform().position().z, 2 + 30 * 1.5f, 1.0f) << "flying straight ahead";
    runFor(0.6);
    EXPECT_EQ(made("Missile"), 0u);
}

}  // namespace
}  // namespace platform
