/*
 * Drives the remote-bomb weapon through real frames, from a press on the fire button to the
 * planted bomb, the detonation, the blast and the reload. The fixture puts the shipped templates
 * in place, start plays the scene and waits until the weapon is idle, and holdFire switches the
 * button that the weapon reads in its next frame. Because every step is bound to a clip or a
 * delay, the tests check shortly before and shortly after each expected moment. Bomb, blast and
 * tank are looked up by name afresh, as they come and go while a test runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/EnemyCounter.h"
#include "missions/FPSWeaponInputController.h"
#include "missions/MissionsFixture.h"
#include "missions/RemoteControle.h"
#include "missions/ShippedAssets.h"
#include "missions/remotebomb.h"
#include "missions/remoter.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TemplateInstance.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/GrenadeWeapon.h"
#include "platform/kits/shooter/MeleeWeapon.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace missions::testing {
namespace {

using namespace platform;

// A player whose eye looks down +z from (0, 1.7, 0) and holds the game's remote-bomb weapon, with a
// grenade thrower of its own; the game's bomb, blast and tank templates, and the tank's counter and
// shattering service.
class RemoteBombTest : public MissionsFixture {
  protected:
    // The files are written before any scene is played, since the templates are instantiated from
    // them. The clip table is reset last, once the new audioclips.json is in place.
    RemoteBombTest() {
        for (const char* name : {"remoteBombWeapon", "remoteBomb", "bombExplosion", "exploderVehicle"}) {
            writeTemplate(name, shippedAsset(std::string("templates/") + name + ".json"));
        }
        // A bare object is enough for the thrower, whose tests look only at the count of throws.
        writeTemplate("pebble", R"({"objects": [{"id": "pebble", "name": "Pebble"}]})");
        writeFile("data/audioclips.json", shippedAsset("data/audioclips.json"));
        AudioClip::reset();
    }

    // A list of objects without its brackets, so that kTank, which begins with a comma, can be
    // appended. The eye's height is the player's 1 plus its own 0.7, hence the 1.7 expected of a
    // planted bomb. The settings entry points the weapon's grenadethrower at the scene's own
    // thrower.
    static constexpr const char* kPlayer =
        R"({"id": "buttons", "components": [{"type": "FPSWeaponInputController"}]},
        {"id": "counter", "components": [{"type": "EnemyCounter", "TaskTotal": 2}]},
        {"id": "shatterer", "components": [{"type": "MeshExploder", "fragmentsPerAxis": 2}]},
        {"id": "player", "layer": 8, "transform": {"position": [0, 1, 0]},
            "components": [{"type": "CapsuleCollider", "radius": 0.4, "height": 1.8}]},
        {"id": "eye", "tag": "MainCamera", "parent": "player", "transform": {"position": [0, 0.7, 0]},
            "components": [{"type": "Camera"}]},
        {"id": "hand", "parent": "eye", "components": [{"type": "TemplateInstance",
            "templateName": "remoteBombWeapon", "settings": [{"field": "remoter.grenadethrower", "value": "thrower"}]}]},
        {"id": "thrower", "parent": "eye", "components": [
            {"type": "GrenadeWeapon", "ammo": 5, "grenadeTemplate": "pebble", "throwInterval": 0.1}]})";
    // The tank's near side 1 ahead of the eye, square to the line of sight.
    static constexpr const char* kTank =
        R"(, {"id": "tankSpot", "transform": {"position": [0, 1.2, 4]}, "components": [
            {"type": "TemplateInstance", "templateName": "exploderVehicle"}]})";

    // Starts the player (with the tank, if wanted) and lets the weapon's ready step end.
    void start(bool tank) {
        play(std::string(kPlayer) + (tank ? kTank : ""));
        runFor(1.1);
        // The tests need an idle weapon, as their timings count from the press. A failed ASSERT
        // leaves only this helper, not the test that called it.
        ASSERT_FALSE(weapon().myanimation.get()->isPlaying()) << logText();
    }

    // Returns a reference, so a scene without the weapon must still yield an object: the failure
    // is recorded and a fresh remoter is put on the hand, which lets the test end in failed checks
    // and not in a null dereference.
    remoter& weapon() {
        auto* held = world().findObjectOfType<remoter>();
        if (held == nullptr) {
            ADD_FAILURE() << "no remote-bomb weapon\n" << logText();
            return object("hand").addComponent<remoter>();
        }
        return *held;
    }
    // The button stays down until the opposite call, so a test must run at least one frame between
    // the two for the weapon to see the press.
    void holdFire(bool held) {
        if (held) {
            component<FPSWeaponInputController>("buttons").FirePressed();
        } else {
            component<FPSWeaponInputController>("buttons").FirePUnressed();
        }
    }
    // Null before the bomb is made and again once its blast has replaced it, which the tests use
    // to time both moments.
    GameObject* bomb() { return world().findByName("RemoteBomb"); }
    GameObject* blast() { return world().findByName("BombExplosion"); }
    // Falls back to the tank's spot after recording the failure, so that callers can use the
    // reference unchecked.
    GameObject& tank() {
        GameObject* found = world().findByName("ArmyTank");
        EXPECT_NE(found, nullptr);
        return found != nullptr ? *found : object("tankSpot");
    }
};

TEST_F(RemoteBombTest, APlantedBombSticksToTheTankFacingOutAndRidesWithIt) {
    start(true);
    holdFire(true);
    engine().runFrame(1.0 / 60);
    holdFire(false);
    // One frame is enough for the press to be read: a bomb is taken from the 20 loaded at once,
    // long before the planted one exists.
    EXPECT_EQ(weapon().currentammo, 19);
    EXPECT_TRUE(weapon().handbomb.get()->activeSelf());
    runFor(0.45);
    EXPECT_EQ(bomb(), nullptr) << "made halfway through the placing clip";
    // The placing clip lasts 1 s and the bomb is made at its half. The first frame and 0.45 s come
    // to about 0.47 s, just short of 0.5 s; another 0.1 s passes it.
    runFor(0.1);
    GameObject* planted = bomb();
    ASSERT_NE(planted, nullptr) << logText();
    EXPECT_FALSE(weapon().handbomb.get()->activeSelf());
    EXPECT_TRUE(weapon().bombInstance == Ref<GameObject>(planted));
    // Being a child of the tank is what carries the bomb along when the tank moves.
    EXPECT_EQ(planted->transform().parent(), &tank().transform());
    const Vector3 at = planted->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-3f);
    EXPECT_NEAR(at.y, 1.7f, 1e-3f);
    // The line of sight runs from (0, 1.7, 0) along +z and meets the tank's near side at z = 1.
    // The surface there faces back to the player, so the bomb's forward is -z.
    EXPECT_NEAR(at.z, 1, 1e-3f) << "on the tank's near side";
    EXPECT_NEAR(planted->transform().forward().z, -1, 1e-3f) << "along the surface normal";
    // A bomb that sticks has no body of its own, unlike the dropped one, so gravity does not pull
    // it away from its parent.
    EXPECT_EQ(planted->getComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(weapon().bombready) << "until the clip has run";

    // The tank drives off, through several physics steps: the bomb goes with it.
    for (int step = 0; step < 30; ++step) {
        object("tankSpot").transform().translate({0.1f, 0, 0}, Space::World);
        runFrames(1);
    }
    // 30 steps of 0.1 add up to 3. The same frames take the clock past the end of the placing
    // clip, which is why bombready is true by now.
    EXPECT_NEAR(planted->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(planted->transform().position().y, 1.7f, 1e-3f);
    EXPECT_TRUE(weapon().bombready);
}

// Held fire plants one bomb and, once the placing clip has ended, sets it off; the blast comes 0.8 s after
// the order, shatters the tank and counts its task; then a bomb comes from the reserve.
TEST_F(RemoteBombTest, HoldingFirePlantsOneBombThenDetonatesItAndTheBlastFollowsLater) {
    start(true);
    const double pressed = Time::time();
    holdFire(true);
    double ordered = -1;
    // Steps one frame at a time to catch the frame in which the firing clip starts; the 3 s limit
    // ends the loop if it never does.
    while (ordered < 0 && Time::time() - pressed < 3) {
        engine().runFrame(1.0 / 60);
        if (weapon().myanimation.get()->isPlaying("RemoteFire")) {
            ordered = Time::time();
        }
    }
    holdFire(false);
    ASSERT_GE(ordered, 0) << "never detonated";
    // The press is read in the next frame, and each half of the planting step ends on a frame.
    EXPECT_GE(ordered - pressed, 1);
    // The allowance is 4.5 frames, or 0.075 s, on top of the 1 s clip.
    EXPECT_LE(ordered - pressed, 1 + 4.5 / 60) << "as soon as the placing clip has ended";
    EXPECT_EQ(weapon().currentammo, 19) << "one bomb only";
    EXPECT_FALSE(weapon().bombready);
    ASSERT_NE(bomb(), nullptr);

    while (blast() == nullptr && Time::time() - ordered < 2) {
        engine().runFrame(1.0 / 60);
    }
    // The blast is noticed only at the end of a frame, so the 0.8 s may be off by up to one and a
    // half frames, 0.025 s.
    EXPECT_NEAR(Time::time() - ordered, 0.8, 1.5 / 60);
    EXPECT_EQ(bomb(), nullptr) << "gone with its blast";
    // The blast needs a frame of its own to act before its effects on counter and tank can be
    // seen. The counter starts with two tasks, so one is left.
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(component<EnemyCounter>("counter").TaskLeft, 1) << "the tank's task";
    EXPECT_FALSE(tank().getComponent<MeshRenderer>()->enabled()) << "shattered";

    runFor(1.5);
    EXPECT_EQ(weapon().currentammo, 20);
    // A reload draws a whole clip of 20 whatever is still loaded, so 180 left means 200 before it,
    // though only one bomb had been used.
    EXPECT_EQ(weapon().ammo, 180);
    EXPECT_TRUE(weapon().handbomb.get()->activeSelf());
}

TEST_F(RemoteBombTest, WithNothingWithinReachTheBombFallsFromTheHand) {
    start(false);
    holdFire(true);
    engine().runFrame(1.0 / 60);
    holdFire(false);
    // Waits up to 60 frames, about 1 s, for a bomb that is due after half of that.
    for (int frame = 0; frame < 60 && bomb() == nullptr; ++frame) {
        engine().runFrame(1.0 / 60);
    }
    GameObject* dropped = bomb();
    ASSERT_NE(dropped, nullptr) << logText();
    const Vector3 made = dropped->transform().position();
    EXPECT_NEAR(made.z, object("eye").transform().position().z + 0.35f, 1e-3f) << "at the bomb position";
    EXPECT_EQ(dropped->transform().parent(), nullptr);
    runFor(0.5);
    EXPECT_NE(dropped->getComponent<Rigidbody>(), nullptr);
    // Free fall under normal gravity covers about 1.2 in half a second, so a drop of 0.5 tells
    // falling from hanging with room to spare.
    EXPECT_LT(dropped->transform().position().y, made.y - 0.5f) << "falling";
}

TEST_F(RemoteBombTest, AReloadDrawsAWholeClipFromTheReserveHoweverLongTheButtonIsHeld) {
    struct Case {
        int reserve;
        int loaded;
        int reserveAfter;
    };
    // The 5 bombs still loaded are replaced, not topped up. A reserve of 30 gives 20 and keeps 10;
    // a reserve of 8 gives all 8, not 13, and is left empty.
    for (const Case c : {Case{30, 20, 10}, Case{8, 8, 0}}) {
        SCOPED_TRACE(c.reserve);
        start(false);
        remoter& held = weapon();
        held.currentammo = 5;
        held.ammo = c.reserve;
        engine().consoleInput().press("Reload");
        // The button is held well beyond one reload. A second draw in the first case would take
        // the remaining 10 and leave 10 loaded with an empty reserve.
        runFor(1.5);
        engine().consoleInput().release("Reload");
        EXPECT_EQ(held.currentammo, c.loaded);
        EXPECT_EQ(held.ammo, c.reserveAfter);
        // The next round plays the same ids into the same world, so the old objects must go first
        // or weapon() could find the previous one. Destroying the player takes eye, hand and
        // thrower with it; the other three are roots.
        world().destroyImmediate(object("player"));
        for (const char* id : {"buttons", "counter", "shatterer"}) {
            world().destroyImmediate(object(id));
        }
    }
}

// With the reserve spent no reload follows a blast, and every fire press also clicks empty; bombs are still
// planted and set off, below zero loaded.
TEST_F(RemoteBombTest, WithTheReserveSpentPressesPlantAndClickEmpty) {
    start(false);
    remoter& held = weapon();
    // One bomb and no reserve: the first press brings the count to 0 and a further planting to -1.
    held.currentammo = 1;
    held.ammo = 0;
    holdFire(true);
    engine().runFrame(1.0 / 60);
    EXPECT_FALSE(held.canreload);
    const AudioSource& hand = *held.myAudioSource.get();
    EXPECT_EQ(hand.clip.name(), "EmptyClick");
    EXPECT_TRUE(hand.isPlaying());
    // Long enough for a full round with fire held: about 1 s of placing, 0.8 s until the blast,
    // then the next planting.
    runFor(2.5);
    holdFire(false);
    EXPECT_LT(held.currentammo, 0) << "planted again after the first blast";
    EXPECT_FALSE(held.handbomb.get()->activeSelf()) << "no reload put a bomb in the hand";
    held.pickAmmo(4);
    EXPECT_TRUE(held.canreload) << "a refilled reserve allows reloads again";
}

TEST_F(RemoteBombTest, TheGrenadeAndTheKnifeAreHandedTheirJobsWhileTheWeaponWaits) {
    start(false);
    remoter& held = weapon();
    engine().consoleInput().tap("ThrowGrenade");
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(component<GrenadeWeapon>("thrower").thrown, 1) << "the \"throwstuff\" message";
    // The weapon gives up firing and is retracted for as long as the thrower is at work; the next
    // frame gives firing back and switches the thrower off.
    EXPECT_FALSE(held.canfire);
    EXPECT_TRUE(held.retract);
    engine().runFrame(1.0 / 60);
    EXPECT_TRUE(held.canfire) << "the thrower has no clip to wait for";
    EXPECT_FALSE(object("thrower").activeSelf());

    engine().consoleInput().tap("Melee");
    engine().runFrame(1.0 / 60);
    GameObject& knife = *held.meleeweapon.get();
    EXPECT_TRUE(knife.activeSelf());
    EXPECT_EQ(knife.getComponent<MeleeWeapon>()->strikes, 1) << "the \"melee\" message";
    // The knife's clip ends between the two checks, which fall about 0.42 s and 0.57 s after the
    // tap.
    runFor(0.4);
    EXPECT_FALSE(held.canfire) << "for the knife's clip";
    runFor(0.15);
    EXPECT_TRUE(held.canfire);
    EXPECT_FALSE(knife.activeSelf());

    // A knife already out is left alone.
    knife.setActive(true);
    engine().consoleInput().tap("Melee");
    engine().runFrame(1.0 / 60);
    EXPECT_TRUE(held.canfire);
    // The strike count stays at 1 and firing stays allowed, so this tap started neither a new
    // strike nor a wait.
    EXPECT_EQ(knife.getComponent<MeleeWeapon>()->strikes, 1);
}

TEST_F(RemoteBombTest, TheWarningSphereOnlyWritesWhoEnteredIt) {
    // The visitor stands 5 from the bomb, inside the warning radius of 7, so its box overlaps the
    // trigger from the start.
    play(R"({"id": "visitor", "name": "Visitor", "transform": {"position": [0, 0, 5]},
        "components": [{"type": "BoxCollider"}]})");
    GameObject* planted = engine().templates().instantiate("remoteBomb", {0, 0, 0}, Quaternion::identity());
    ASSERT_NE(planted, nullptr) << logText();
    const remotebomb& charge = *planted->getComponent<remotebomb>();
    const SphereCollider* warning = charge.WarningCollider.get();
    ASSERT_NE(warning, nullptr);
    EXPECT_FLOAT_EQ(charge.radius, 7);
    EXPECT_FLOAT_EQ(warning->radius(), 7);
    EXPECT_TRUE(warning->isTrigger());
    runFrames(3);
    // Three frames of overlap give one line, as only the entry is written and not the stay; the
    // bomb remains and no blast comes.
    EXPECT_EQ(logged("other name ==Visitor"), 1u) << logText();
    EXPECT_NE(bomb(), nullptr);
    EXPECT_EQ(blast(), nullptr);
}

TEST_F(RemoteBombTest, TheButtonsPlacerPlaysItsSoundAndSetsThePlaceTrigger) {
    // playOnAwake is off, so a playing source can only come from placebomb. The component names
    // its own object as the source of its sound.
    play(R"({"id": "rig", "components": [{"type": "Animator"}]},
        {"id": "placer", "components": [{"type": "AudioSource", "playOnAwake": false},
            {"type": "RemoteControle", "fireAudioSource": "placer", "placeSound": "BombPlace", "_remotControle": "rig"}]})");
    component<RemoteControle>("placer").placebomb();
    const AudioSource& source = component<AudioSource>("placer");
    EXPECT_EQ(source.clip.name(), "BombPlace");
    EXPECT_TRUE(source.isPlaying());
    // The pitch may lie anywhere from 0.9 to 1, so the test checks the range and not a value.
    EXPECT_GE(source.pitch(), 0.9f);
    EXPECT_LE(source.pitch(), 1.0f);
    EXPECT_TRUE(component<Animator>("rig").isTriggerSet("Place"));
}

}  // namespace
}  // namespace missions::testing
