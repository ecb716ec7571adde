/*
 * Checks the player's guns from trigger to target: ammunition and reloads, fire rate, range,
 * scatter, zoom, switching, shot effects and the noise that alerts soldiers. Each test starts a
 * yard through the fixture, sometimes changes a weapon's figures in place, then fires by a button
 * press or by calling Fire(). A press needs frames to take effect, while Fire() answers at once.
 * Results come from the weapon's own fields, from the ShotTally components registered here, and
 * from the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WeaponsFixture.h"
#include "platform/core/Random.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

namespace platform::testing {

// The yard's JSON refers to these members by text: the read-out's two fields, "show", and the
// counter "ShotTally.count". The strings must match that JSON. Members left out, such as
// damageTaken, are read directly by the tests.
REGISTER_TYPE(ShotTally) {
    type.staticField("count", &ShotTally::count)
        .field("loaded", &ShotTally::loaded)
        .field("reserve", &ShotTally::reserve)
        .operation("show", &ShotTally::show)
        .operation("ApplyDamage", &ShotTally::ApplyDamage)
        .operation("called", &ShotTally::called);
}

namespace {

class Weapons : public WeaponsFixture {};

TEST_F(Weapons, ManualFireDrainsTheMagazineAndAReloadRefillsItFromTheReserve) {
    start({1, 2}, 1);
    ShotTally& readout = component<ShotTally>("readout");
    EXPECT_EQ(readout.loaded, 5) << "the drawn weapon is shown at the start";
    EXPECT_EQ(readout.reserve, 7);

    engine().consoleInput().press("Fire");
    // At a fire rate of 100 the interval of 0.01 s is shorter than a frame, so the rate cannot be
    // what holds back the later shots.
    runFrames(5, 1.0 / 60);
    EXPECT_EQ(gun("pistol").ammo, 4) << "held fire does not repeat a weapon that fires once per press";
    engine().consoleInput().release("Fire");
    tap("Fire");
    tap("Fire");
    EXPECT_EQ(gun("pistol").ammo, 2);
    EXPECT_EQ(readout.loaded, 2);
    // Three shots at 10 damage.
    EXPECT_FLOAT_EQ(targetDamage(), 30);
    EXPECT_EQ(ShotTally::count, 3) << "every shot is counted";

    tap("Reload");
    EXPECT_TRUE(gun("pistol").reloading);
    tap("Fire");
    EXPECT_EQ(gun("pistol").ammo, 2) << "no shot while reloading";
    // The two taps since the reload began took about 0.07 s, so this reaches about 0.37 s of the
    // 0.5 s reload. The next 0.2 s carries it past the end.
    runFor(0.3);
    EXPECT_EQ(gun("pistol").ammo, 2) << "the reload takes its time";
    runFor(0.2);
    EXPECT_EQ(gun("pistol").ammo, 5);
    // The magazine held 2 of 5, so 3 rounds leave the reserve of 7.
    EXPECT_EQ(gun("pistol").reserveAmmo, 4);
    EXPECT_EQ(readout.loaded, 5);
    EXPECT_EQ(readout.reserve, 4);
}

TEST_F(Weapons, AnEmptyMagazineReloadsByItselfUntilTheReserveIsSpent) {
    start({1}, 1);
    WeaponBehavior& pistol = gun("pistol");
    for (int shot = 0; shot < 5; ++shot) {
        tap("Fire");
    }
    EXPECT_EQ(pistol.ammo, 0);
    EXPECT_TRUE(pistol.reloading);
    runFor(0.6);
    // The whole magazine is filled from the reserve, 7 - 5 = 2. The next reload finds only those
    // 2, and so ends with a part-filled magazine.
    EXPECT_EQ(pistol.ammo, 5);
    EXPECT_EQ(pistol.reserveAmmo, 2);
    for (int shot = 0; shot < 5; ++shot) {
        tap("Fire");
    }
    runFor(0.6);
    EXPECT_EQ(pistol.ammo, 2) << "the last of the reserve";
    EXPECT_EQ(pistol.reserveAmmo, 0);
    tap("Fire");
    tap("Fire");
    EXPECT_EQ(pistol.ammo, 0);
    EXPECT_FALSE(pistol.reloading) << "nothing left to load";
    EXPECT_FALSE(pistol.Fire());
    // 5 + 5 + 2 rounds were fired. The refused Fire() above adds nothing.
    EXPECT_EQ(ShotTally::count, 12);
}

TEST_F(Weapons, TheFireRateIsHonoured) {
    start({2}, 2);
    WeaponBehavior& rifle = gun("rifle");
    EXPECT_TRUE(rifle.Fire());
    EXPECT_FALSE(rifle.Fire()) << "a second shot in the same instant";
    // At 10 shots a second the interval is 0.1 s. 0.05 s is too soon, and 0.05 + 0.06 = 0.11 s is
    // enough.
    runFor(0.05);
    EXPECT_FALSE(rifle.Fire());
    runFor(0.06);
    EXPECT_TRUE(rifle.Fire());

    // Held for a second at 10 a second, from 60 frames.
    const int before = rifle.shotsFired;
    engine().consoleInput().press("Fire");
    runFor(1.0);
    const int fired = rifle.shotsFired - before;
    // Ten shots are due, with one either way for how the frames fall against the interval. The 28
    // rounds left in the magazine cover them, so no reload breaks the burst.
    EXPECT_GE(fired, 9);
    EXPECT_LE(fired, 11);
}

TEST_F(Weapons, ATargetBeyondRangeIsNotHit) {
    struct Case {
        float range;
        bool hit;
    };
    // The target is centred at 10 and 1 thick, so its near face lies at 9.5. A range of 8 falls
    // short of it and 9.6 just reaches it.
    for (const Case c : {Case{8, false}, Case{9.6f, true}, Case{50, true}}) {
        SCOPED_TRACE(c.range);
        start({1}, 1);
        WeaponBehavior& pistol = gun("pistol");
        pistol.stats.range = c.range;
        component<ShotTally>("target").damageTaken = 0;
        ASSERT_TRUE(pistol.Fire());
        EXPECT_EQ(targetDamage() > 0, c.hit);
        EXPECT_EQ(pistol.lastHit.get() == &object("target"), c.hit);
        // On a miss the impact is the point where the range ends, here z = 8.
        EXPECT_NEAR(pistol.lastImpact.z, c.hit ? 9.5f : c.range, 1e-3f) << "ends at the target or the range";
        clearYard();
    }
}

TEST_F(Weapons, ShotsScatterWithinTheSpreadAndZoomNarrowsItAndTheLens) {
    start({2}, 2);
    WeaponBehavior& rifle = gun("rifle");
    rifle.stats.spread = 10;
    const auto scatter = [&](bool zoom) {
        if (zoom) {
            engine().consoleInput().press("Zoom");
        } else {
            engine().consoleInput().release("Zoom");
        }
        // One frame lets the zoom button take effect before the first shot.
        engine().runFrame(1.0 / 60);
        std::vector<Vector3> impacts;
        for (int shot = 0; shot < 40; ++shot) {
            // Longer than the rifle's 0.1 s interval, so that no shot is refused.
            runFor(0.11);
            rifle.ammo = 10;  // no reloads between the shots
            EXPECT_TRUE(rifle.Fire());
            impacts.push_back(rifle.lastImpact);
        }
        return impacts;
    };
    const auto offAxis = [](const std::vector<Vector3>& impacts) {
        float widest = 0;
        for (Vector3 at : impacts) {
            // The eye sits at the origin and looks down +z, so the length of x and y together is
            // the distance from the line of aim.
            widest = std::max(widest, std::hypot(at.x, at.y));
        }
        return widest;
    };
    // Radius of a 10 degree cone at the target's face: 9.5 x tan 10 is about 1.68. The loose shots
    // must reach beyond 0.84, and the zoomed ones stay within about 0.60.
    const float cone = 9.5f * std::tan(10 * 3.14159265f / 180);
    const auto loose = scatter(false);
    EXPECT_LE(offAxis(loose), cone + 1e-3f);
    EXPECT_GT(offAxis(loose), cone / 2) << "the shots spread over the cone";
    EXPECT_FLOAT_EQ(component<Camera>("eye").fieldOfView, 60);

    const auto zoomed = scatter(true);
    EXPECT_TRUE(rifle.zoomed);
    EXPECT_FLOAT_EQ(component<Camera>("eye").fieldOfView, 30);
    EXPECT_LE(offAxis(zoomed), cone * 0.36f) << "the zoom's spread factor";

    // Called for its release of the zoom button; the impacts are not used.
    scatter(false);
    EXPECT_FLOAT_EQ(component<Camera>("eye").fieldOfView, 60) << "the lens comes back";
}

TEST_F(Weapons, TheSameSeedScattersTheSameShots) {
    start({2}, 2);
    WeaponBehavior& rifle = gun("rifle");
    rifle.stats.spread = 6;
    const auto volley = [&] {
        // Reseeding inside the volley starts both runs from the same point in the shared random
        // sequence. Seeding once outside would let the second volley go on from where the first
        // stopped.
        Random::current().reseed(7);
        std::vector<float> xs;
        for (int shot = 0; shot < 5; ++shot) {
            runFor(0.11);
            // Two volleys use 10 of the 30 rounds, so no reload disturbs the comparison.
            rifle.Fire();
            xs.push_back(rifle.lastImpact.x);
        }
        return xs;
    };
    const auto first = volley();
    EXPECT_EQ(first, volley());
    // Two volleys without scatter would also be equal, so this shows that the shots do differ.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(Weapons, ASwitchShowsTheFireButtonOfTheDrawnWeapon) {
    struct Case {
        int automatic;
        int drawn;
        bool gunShown;
        bool bombShown;
    };
    // Automatic fire cannot plant a bomb: its button shows while it is drawn in either mode.
    for (const Case c : {Case{0, 1, true, false}, Case{0, 3, false, true}, Case{1, 1, true, false},
                         Case{1, 3, true, true}}) {
        SCOPED_TRACE(std::to_string(c.automatic) + " " + std::to_string(c.drawn));
        // Begins with the other weapon drawn, so that selectWeapon() makes a real change: a case
        // for weapon 1 starts on 3, and one for weapon 3 starts on 1.
        start({1, 3}, c.drawn == 1 ? 3 : 1, kCatalogue, "", c.automatic);
        // Shown beforehand, so that a hidden bomb button afterwards is the work of the switch.
        object("bombButton").setActive(true);
        ASSERT_TRUE(weapons().selectWeapon(c.drawn));
        EXPECT_EQ(object("gunButton").activeSelf(), c.gunShown);
        EXPECT_EQ(object("bombButton").activeSelf(), c.bombShown);
        clearYard();
    }
}

TEST_F(Weapons, NextAndPreviousGoRoundTheCarriedWeapons) {
    start({1, 3}, 1);
    EXPECT_TRUE(object("pistol").activeSelf());
    EXPECT_FALSE(object("rifle").activeSelf());
    tap("Select Next Weapon");
    EXPECT_EQ(weapons().currentWeapon, 3) << "weapon 2 is not carried";
    EXPECT_TRUE(object("bomb").activeSelf());
    EXPECT_FALSE(object("pistol").activeSelf());
    tap("Select Next Weapon");
    EXPECT_EQ(weapons().currentWeapon, 1) << "round the end";
    tap("Select Previous Weapon");
    EXPECT_EQ(weapons().currentWeapon, 3) << "round the start";
    tap("Select Previous Weapon");
    EXPECT_EQ(weapons().currentWeapon, 1);
}

TEST_F(Weapons, AWeaponNumberOutsideTheCatalogueIsReportedOnceAndIgnored) {
    // start() marks weapon 2 as owned, so the player carries 1 and 2 while the stored choice is
    // 42.
    Prefs::setInt("Weapon_1", 1);
    start({2}, 42);
    EXPECT_EQ(logged("weapon 42 is not in the catalogue"), 1u) << logText();
    EXPECT_EQ(weapons().currentWeapon, 1) << "the first carried weapon instead";
    clearLog();
    EXPECT_FALSE(weapons().selectWeapon(9));
    EXPECT_FALSE(weapons().grantWeapon(0));
    // One line for each of the two refused calls; the log was cleared after the first report.
    EXPECT_EQ(logged("not in the catalogue"), 2u);
    EXPECT_EQ(weapons().carriedWeapons, (std::vector<int>{1, 2}));
    EXPECT_EQ(weapons().currentWeapon, 1);
    EXPECT_TRUE(weapons().grantWeapon(3)) << "a weapon of the level";
    EXPECT_EQ(weapons().carriedWeapons, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(weapons().currentWeapon, 3) << "drawn as it is taken";
}

TEST_F(Weapons, AShotCountsOnceWhateverItsPellets) {
    // At 1 degree of spread a pellet strays about 0.17 at the target's face, far inside its width
    // of 40. All four therefore hit for 5, which makes 20.
    start({1}, 1, R"([{"weapon": 1, "damage": 5, "pellets": 4, "spread": 1, "magazine": 8, "range": 50}])");
    ASSERT_TRUE(gun("pistol").Fire());
    EXPECT_EQ(ShotTally::count, 1);
    EXPECT_FLOAT_EQ(targetDamage(), 20) << "each pellet hits";
}

TEST_F(Weapons, ABadShotCounterIsReportedAndShotsGoOn) {
    start({1}, 1);
    // Changed once the yard is running, so the bad name is met when a shot is fired.
    weapons().shotCounter = "Nothing.here";
    EXPECT_TRUE(gun("pistol").Fire());
    EXPECT_EQ(logged("shot counter \"Nothing.here\""), 1u);
    runFor(0.1);
    EXPECT_TRUE(gun("pistol").Fire());
    EXPECT_EQ(logged("shot counter"), 1u) << "said once";
}

TEST_F(Weapons, TriggersAndTheShootersOwnBodyLetTheShotThrough) {
    // Both boxes cross the line of aim ahead of the target. The zone is passed because it is a
    // trigger, the shield because it belongs to the player's hierarchy.
    start({1}, 1, kCatalogue, R"(,
        {"id": "zone", "transform": {"position": [0, 0, 5]}, "components": [{"type": "BoxCollider",
            "size": [4, 4, 1], "isTrigger": true}]},
        {"id": "shield", "parent": "player", "transform": {"position": [0, 0, 2]},
            "components": [{"type": "BoxCollider", "size": [4, 4, 1]}]})");
    ASSERT_TRUE(gun("pistol").Fire());
    EXPECT_TRUE(gun("pistol").lastHit.get() == &object("target"));
}

// The flash and the tracer start at the held gun's front, beside the line of aim: on it, the flash would
// cover the crosshair and the tracer would be seen end on.
TEST_F(Weapons, AShotsEffectsStartAtTheHeldGunBesideTheLineOfAim) {
    start({1}, 1);
    // The eye stands at the origin without rotation, so this local offset is also the gun's place
    // in the world.
    object("pistol").transform().setLocalPosition({0.25f, -0.2f, 0.45f});
    gun("pistol").muzzleDistance = 0.8f;
    ASSERT_TRUE(gun("pistol").Fire());
    const GameObject* tracer = world().findByName(object("pistol").name() + " tracer");
    const GameObject* flash = world().findByName(object("pistol").name() + " flash");
    ASSERT_NE(tracer, nullptr);
    ASSERT_NE(flash, nullptr);
    const Vector3 start = tracer->getComponent<LineRenderer>()->start;
    // Sideways and upwards the start follows the gun, but its depth is the muzzle distance of 0.8
    // and not the gun's own 0.45.
    EXPECT_NEAR(start.x, 0.25f, 1e-5f);
    EXPECT_NEAR(start.y, -0.2f, 1e-5f);
    EXPECT_NEAR(start.z, 0.8f, 1e-5f);
    EXPECT_NEAR(distance(flash->transform().position(), start), 0, 1e-5f);
    EXPECT_NEAR(tracer->getComponent<LineRenderer>()->end.z, 9.5f, 1e-3f) << "to the target's face";
}

TEST_F(Weapons, AShotAlertsTheSoldiersWithinEarshot) {
    start({1}, 1, kCatalogue, R"(,
        {"id": "nearSoldier", "transform": {"position": [30, 0, 0]}, "components": [{"type": "EnemySoldier"}]},
        {"id": "farSoldier", "transform": {"position": [0, 0, 60]}, "components": [{"type": "EnemySoldier"}]})");
    // The soldiers stand 30 and 60 away, one on either side of this radius. Neither is struck: the
    // near one is off to the side, and the far one is behind the target.
    gun("pistol").noiseRadius = 40;
    ASSERT_FALSE(component<EnemySoldier>("nearSoldier").alerted);
    ASSERT_TRUE(gun("pistol").Fire());
    EXPECT_TRUE(component<EnemySoldier>("nearSoldier").alerted);
    EXPECT_FALSE(component<EnemySoldier>("farSoldier").alerted);
}

}  // namespace
}  // namespace platform::testing
