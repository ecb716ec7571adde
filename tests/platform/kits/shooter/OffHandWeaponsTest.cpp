/*
 * Exercises the grenade and the knife that a player uses beside the drawn gun. Templates on disk
 * describe the grenade and the marker its explosion leaves, and the scene adds a hand holding both
 * weapon components. startWithHands() loads the yard and then links those components to
 * PlayerWeapons. The tests feed button presses through the console input, advance frames, and read
 * what happened from ShotTally counters that the scene's events call.
 */
#include <gtest/gtest.h>

#include "WeaponsFixture.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/kits/shooter/ThrownGrenade.h"
#include "platform/physics/Rigidbody.h"

namespace platform::testing {
namespace {

// The yard's player with a grenade weapon and a knife; the grenade template counts its activation on the
// read-out's tally, and its explosion is a marker object.
class OffHand : public WeaponsFixture {
  protected:
    OffHand() {
        writeTemplate("testGrenade", R"({"objects": [{"id": "grenade", "components": [
            {"type": "SphereCollider", "radius": 0.1}, {"type": "Rigidbody", "useGravity": false},
            {"type": "MeshRenderer", "shape": "sphere"},
            {"type": "ThrownGrenade", "fuse": 0.5, "explosion": "testBlast",
             "onActivated": [{"call": "ShotTally.called"}]}]}]})");
        writeTemplate("testBlast", R"({"objects": [{"id": "blast", "name": "Blast"}]})");
    }
    // The "near" box starts inactive so that the first strike finds nothing close by. Once shown,
    // its front face lies at 1.5 - 0.1 = 1.4, within the knife's range of 1.8. Separate tallies
    // keep a begun throw ("target") apart from an empty hand ("heliTally").
    static constexpr const char* kOffHand = R"(,
        {"id": "hand", "parent": "player", "components": [
            {"type": "GrenadeWeapon", "grenadeTemplate": "testGrenade", "cameraObject": "eye", "throwInterval": 1,
             "onThrowStart": [{"target": "target", "call": "ShotTally.called"}],
             "onEmpty": [{"target": "heliTally", "call": "ShotTally.called"}]},
            {"type": "MeleeWeapon", "damage": 50, "range": 1.8, "cameraObject": "eye"}]},
        {"id": "heliTally", "components": [{"type": "ShotTally"}]},
        {"id": "near", "transform": {"position": [0, 0, 1.5]}, "active": false,
            "components": [{"type": "BoxCollider", "size": [1, 1, 0.2]}, {"type": "ShotTally"}]})";

    // The scene has to be loaded first, since the components looked up here come from it. The
    // grenade count is set after the first frame has run.
    void startWithHands(int grenades) {
        start({1}, 1, kCatalogue, kOffHand);
        weapons().grenadeWeapon = &component<GrenadeWeapon>("hand");
        weapons().meleeWeapon = &component<MeleeWeapon>("hand");
        component<GrenadeWeapon>("hand").ammo = grenades;
    }
};

TEST_F(OffHand, HeldThrowsLobOnlyTheGrenadesThereAreAndTheFuseLeavesAnExplosion) {
    startWithHands(1);
    // The button is pressed and not released, so the request to throw stays on for the rest of the
    // test.
    engine().consoleInput().press("Throw Grenade");
    engine().runFrame(1.0 / 60);
    GrenadeWeapon& hand = component<GrenadeWeapon>("hand");
    EXPECT_EQ(hand.ammo, 0);
    EXPECT_EQ(weapons().grenadeAmmo, 0);
    EXPECT_EQ(component<ShotTally>("target").calls, 1) << "the throw began";
    EXPECT_EQ(component<ShotTally>("readout").calls, 1) << "the grenade became active";
    ThrownGrenade* grenade = world().findObjectOfType<ThrownGrenade>();
    ASSERT_NE(grenade, nullptr) << logText();
    EXPECT_GT(grenade->gameObject().getComponent<Rigidbody>()->velocity().z, 10) << "thrown forwards";

    // Passes both the 0.5 s fuse and the 1 s throw interval. The held button therefore asks for
    // another throw with no grenade left, which raises the empty event and leaves the thrown count
    // at 1.
    runFor(1.2);
    EXPECT_EQ(hand.thrown, 1) << "held on, with none left";
    EXPECT_GE(component<ShotTally>("heliTally").calls, 1) << "the empty hand is told";
    EXPECT_EQ(world().findObjectOfType<ThrownGrenade>(), nullptr) << "the fuse burnt down";
    EXPECT_NE(world().findByName("Blast"), nullptr);
}

TEST_F(OffHand, AMeleeStrikeIsAShortRayWithAFixedBlow) {
    startWithHands(0);
    tap("Melee");
    EXPECT_EQ(component<MeleeWeapon>("hand").strikes, 1);
    EXPECT_FLOAT_EQ(targetDamage(), 0) << "the wall 10 ahead is out of reach";

    object("near").setActive(true);
    // Lets the interval since the first strike run out. Without the wait the second tap could be
    // refused, as the direct Strike() below is.
    runFor(0.7);
    tap("Melee");
    EXPECT_FLOAT_EQ(component<ShotTally>("near").damageTaken, 50);
    EXPECT_TRUE(component<MeleeWeapon>("hand").lastHit.get() == &object("near"));
    EXPECT_FALSE(component<MeleeWeapon>("hand").Strike()) << "one blow per interval";
}

// The remote bomb in the hand works its own trigger and hands out the grenade and the knife itself: while it
// is drawn its object shows, and the kit neither fires the slot as a gun nor throws or strikes.
TEST_F(OffHand, WhileTheRemoteBombIsDrawnItsHandShowsAndTheKitLeavesTheTriggerAndHandsToIt) {
    startWithHands(3);
    GameObject& hand = world().create("bombHand");
    // Set before the grant, because grantWeapon(3) also draws the bomb and that is the moment the
    // hand has to show.
    weapons().remoteBombObject = &hand;
    ASSERT_TRUE(weapons().grantWeapon(3));
    EXPECT_TRUE(hand.activeSelf());
    // Both buttons stay down across the later switch to the pistol, and the second half of the
    // test depends on that.
    engine().consoleInput().press("Fire");
    engine().consoleInput().press("Throw Grenade");
    runFor(0.2);
    tap("Melee");
    EXPECT_EQ(gun("bomb").shotsFired, 0);
    EXPECT_EQ(component<GrenadeWeapon>("hand").thrown, 0);
    EXPECT_EQ(component<MeleeWeapon>("hand").strikes, 0);

    ASSERT_TRUE(weapons().selectWeapon(1));
    EXPECT_FALSE(hand.activeSelf());
    runFor(0.2);
    // The throw comes from the press still held since the bomb was drawn. The 0.2 s run is shorter
    // than the 1 s interval, so one of the three grenades goes.
    EXPECT_EQ(component<GrenadeWeapon>("hand").thrown, 1) << "the kit's own again with a gun drawn";
    engine().consoleInput().release("Fire");
    // The old press is released first so that this is a new one. A total of exactly 1 shows that
    // the trigger held over from the bomb did not fire the pistol.
    tap("Fire");
    EXPECT_EQ(gun("pistol").shotsFired, 1);
}

}  // namespace
}  // namespace platform::testing
