/*
 * Plays blasts and rockets in small scenes written as JSON and reads what they did to the objects
 * around them. A blast does its work as it starts, so targets are played first and most results
 * can be read as soon as play returns; the push on bodies needs frames to show. The rocket tests
 * cover the grenade spent at launch, the flight, and the strike that sets off the warhead and
 * makes an explosion from a template. Objects stay in the world between calls to play, so an id
 * has to be destroyed before it is played again.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/EnemyCounter.h"
#include "missions/MissionsFixture.h"
#include "missions/explosionForce.h"
#include "missions/rocket.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shatter/ExploderObject.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "progress/Data_Store.h"

namespace missions::testing {
namespace {

using namespace platform;

// A bare object, not a whole scene, as play takes it. It names no position, so the blast sits at
// the origin and a target's position gives its distance. Three clips leave two slots to pick from
// besides the first.
constexpr const char* kBlast =
    R"({"id": "blast", "components": [{"type": "AudioSource", "playOnAwake": false},
    {"type": "explosionForce", "explodeSounds": ["A", "B", "C"], "myrotation": [0, 90, 0]}]})";

// A seed whose first pick among slots 1 and 2 is the one wanted.
std::uint64_t seedPicking(int slot) {
    // The upper bound of range is excluded, so range(1, 3) gives 1 or 2. The slot asked for must
    // be one of these, or the search would not end.
    for (std::uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        // This call has to match the first draw the blast makes from the engine's generator. If
        // the blast drew something else earlier, the seeds found here would no longer steer its
        // pick.
        if (probe.range(1, 3) == slot) {
            return seed;
        }
    }
}

class ExplosionForceTest : public MissionsFixture {
  protected:
    explosionForce& blast() { return component<explosionForce>("blast"); }
};

TEST_F(ExplosionForceTest, PlaysAPickedSoundAndMovesItToTheFront) {
    struct Case {
        int pick;
        const char* played;
        std::vector<std::string> after;
    };
    // The picked clip changes places with the one in slot 0. From A, B, C a pick of 2 gives C, B,
    // A and a pick of 1 gives B, A, C. Since slot 0 is not among the picks, the clip just played
    // is not picked next.
    for (const Case& c : {Case{2, "C", {"C", "B", "A"}}, Case{1, "B", {"B", "A", "C"}}}) {
        SCOPED_TRACE(c.pick);
        // Reseeded right before the blast starts, so that no other draw comes between the seed and
        // the pick.
        engine().random().reseed(seedPicking(c.pick));
        play(kBlast);
        const AudioSource& source = component<AudioSource>("blast");
        EXPECT_EQ(source.clip.name(), c.played);
        EXPECT_TRUE(source.isPlaying());
        // The pitch is random too, so its range is checked instead of a value.
        EXPECT_GE(source.pitch(), 0.9f);
        EXPECT_LE(source.pitch(), 1.0f);
        std::vector<std::string> order;
        for (const AudioClip& clip : blast().explodeSounds) {
            order.push_back(clip.name());
        }
        EXPECT_EQ(order, c.after);
        EXPECT_EQ(object("blast").transform().eulerAngles().y, 90);
        // The next case plays the same id, and the reordered clip list must not be the one it
        // finds.
        world().destroyImmediate(object("blast"));
    }
}

TEST_F(ExplosionForceTest, TheExplosionIsGoneAfterItsWaitTime) {
    play(kBlast);
    // The text of the blast sets no wait time, so this checks the default: still there at 4.9 s,
    // gone by 5.1 s.
    runFor(4.9);
    EXPECT_NE(find("blast"), nullptr);
    runFor(0.2);
    EXPECT_EQ(find("blast"), nullptr);
}

// One soldier of three body colliders on the enemy layer inside the radius of 5, one outside it, and a
// character inside it on another layer.
TEST_F(ExplosionForceTest, EveryEnemyBodyColliderInRangeTakesTheFullDamageOnce) {
    // The soldier's own box is 2 m away, his head and leg 2.5 m. The two LocationDamage parts pass
    // their damage on to the one CharacterDamage, so three colliders cost him 3 * 150 and leave
    // 550 of 1000. The far soldier's box begins at 7.5 m.
    play(R"({"id": "soldier", "layer": 13, "transform": {"position": [2, 0, 0]},
        "components": [{"type": "CharacterDamage", "hitPoints": 1000}, {"type": "BoxCollider"}]},
      {"id": "head", "parent": "soldier", "layer": 13, "transform": {"position": [0, 1.5, 0]},
        "components": [{"type": "LocationDamage", "character": "soldier"}, {"type": "SphereCollider"}]},
      {"id": "leg", "parent": "soldier", "layer": 13, "transform": {"position": [0, -1.5, 0]},
        "components": [{"type": "LocationDamage", "character": "soldier"}, {"type": "BoxCollider"}]},
      {"id": "far", "layer": 13, "transform": {"position": [8, 0, 0]},
        "components": [{"type": "CharacterDamage", "hitPoints": 1000}, {"type": "BoxCollider"}]},
      {"id": "civilian", "transform": {"position": [-2, 0, 0]},
        "components": [{"type": "CharacterDamage", "hitPoints": 1000}, {"type": "BoxCollider"}]})");
    // The counts below must cover the blast alone, not what loading the targets logged.
    clearLog();
    play(kBlast);
    EXPECT_EQ(component<CharacterDamage>("soldier").hitPoints, 1000 - 3 * 150);
    EXPECT_EQ(component<CharacterDamage>("far").hitPoints, 1000);
    EXPECT_EQ(component<CharacterDamage>("civilian").hitPoints, 1000);
    // The log shows which colliders the blast looked at: three on layer 13 and the civilian on
    // layer 0, which makes four untagged ones. The far soldier adds none. The civilian is thus
    // found in range but spared for his layer.
    EXPECT_EQ(logged("lNO==13"), 3u);
    EXPECT_EQ(logged("Remote controle ==13"), 3u);
    EXPECT_EQ(logged("Remote controle ==0"), 1u);
    EXPECT_EQ(logged("hit.gameObject.tag ==Untagged"), 4u);
}

TEST_F(ExplosionForceTest, BodiesInRangeArePushedAwayAndThoseBeyondAreNot) {
    // Without gravity a body's velocity can come from the blast alone, so the one out of reach
    // must stay at exactly zero.
    play(R"({"id": "near", "transform": {"position": [3, 0, 0]},
        "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]},
      {"id": "beyond", "transform": {"position": [-9, 0, 0]},
        "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false}]})");
    play(kBlast);
    // The force becomes velocity in a physics step, so frames have to run before it is read.
    runFrames(2);
    const Vector3 pushed = component<Rigidbody>("near").velocity();
    EXPECT_GT(pushed.x, 0) << "away from the blast";
    EXPECT_GT(pushed.y, 0) << "lifted, as from below the centre";
    EXPECT_EQ(component<Rigidbody>("beyond").velocity(), Vector3::zero());
}

// A blast is heard well beyond its reach: soldiers inside its noise radius come to look, those beyond do not.
TEST_F(ExplosionForceTest, SoldiersWithinTheNoiseRadiusHearTheBlast) {
    // Both stand far outside the damage radius of 5, so being alerted at 20 m comes from the noise
    // and not from a hit.
    play(R"({"id": "near", "transform": {"position": [20, 0, 0]}, "components": [{"type": "EnemySoldier"}]},
      {"id": "beyond", "transform": {"position": [40, 0, 0]}, "components": [{"type": "EnemySoldier"}]})");
    ASSERT_FALSE(component<EnemySoldier>("near").alerted);
    play(kBlast);
    EXPECT_TRUE(component<EnemySoldier>("near").alerted);
    EXPECT_FALSE(component<EnemySoldier>("beyond").alerted);
}

TEST_F(ExplosionForceTest, AnExploderInRangeIsShatteredAndCountsOneTaskWhileEnemiesLive) {
    // The counter is given only its totals and fills TaskLeft from TaskTotal when it starts, so it
    // has to be in the scene before the blast. The tank's event names no target and still reaches
    // it.
    play(R"({"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 3, "TaskTotal": 2}]},
      {"id": "shatterer", "components": [{"type": "MeshExploder", "fragmentsPerAxis": 2}]},
      {"id": "tank", "tag": "Exploder", "transform": {"position": [0, 0, 3]}, "components": [
        {"type": "ExploderObject", "brokenClip": "Broken", "onExploded": [{"call": "EnemyCounter.TaskDec"}]},
        {"type": "RadarMarker"}, {"type": "BoxCollider"}, {"type": "MeshRenderer"}]})");
    play(kBlast);
    const EnemyCounter& counter = component<EnemyCounter>("counter");
    EXPECT_EQ(counter.EnemiesLeft, 3);
    EXPECT_EQ(counter.TaskLeft, 1);
    EXPECT_FALSE(component<RadarMarker>("tank").markerActive);
    // The wreck is hidden, not destroyed: its components can still be read, and its collider can
    // still meet a second blast.
    EXPECT_FALSE(component<MeshRenderer>("tank").enabled());
    EXPECT_TRUE(component<AudioSource>("tank").isPlaying()) << "the broken clip";
    EXPECT_EQ(logged("hit.gameObject.tag ==Exploder"), 1u);

    // A second blast finds a hidden wreck: it is not counted again.
    world().destroyImmediate(object("blast"));
    play(kBlast);
    EXPECT_EQ(counter.TaskLeft, 1);
}

class RocketTest : public MissionsFixture {};

TEST_F(RocketTest, EachRocketSpendsOneGrenadeAndNoneLeftStaysNone) {
    struct Case {
        int before;
        int after;
    };
    // The last case guards the floor: with no grenade left the count stays at 0 and does not
    // become -1.
    for (const Case& c : {Case{3, 2}, Case{1, 0}, Case{0, 0}}) {
        SCOPED_TRACE(c.before);
        // Set before play, so that the store starts from this number.
        Prefs::setInt("PurchaseGrenade", c.before);
        play(R"({"id": "store", "components": [{"type": "Data_Store"}]},
            {"id": "rocket", "components": [{"type": "rocket"}, {"type": "ExplosiveObject"},
                {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})");
        // The saved count and the store's count in memory have to agree, or a later load would
        // bring back a spent grenade.
        EXPECT_EQ(Prefs::getInt("PurchaseGrenade"), c.after);
        EXPECT_EQ(component<Data_Store>("store").TotalGernade, c.after);
        world().destroyImmediate(object("store"));
        world().destroyImmediate(object("rocket"));
    }
}

TEST_F(RocketTest, ARocketThatStrikesNothingIsGoneAfterItsWaitTime) {
    play(R"({"id": "rocket", "components": [{"type": "rocket", "waitTime": 2}, {"type": "ExplosiveObject"},
        {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]})");
    // Checked just before and just after the 2 s given in the scene, with nothing near for the
    // rocket to strike.
    runFor(1.9);
    EXPECT_NE(find("rocket"), nullptr);
    runFor(0.2);
    EXPECT_EQ(find("rocket"), nullptr);
}

// Turned to face +x, the rocket's thrust along its own axis carries it into the wall, where its warhead goes
// off and its explosion hurts the soldier beside the wall.
TEST_F(RocketTest, ItFliesAlongItsOwnAxisAndBlowsUpOnTheFirstThingItStrikes) {
    writeTemplate("blast", R"({"objects": [{"id": "blast", "name": "Blast", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "explosionForce", "explodeSounds": ["A", "B"]}]}]})");
    // A turn of 90 degrees about y points the rocket's forward axis along world x. The wall is 1 m
    // thick and centred at x = 6, so its near face is at 5.5.
    play(R"({"id": "rocket", "transform": {"rotation": [0, 90, 0]}, "components": [
            {"type": "rocket", "speed": 20, "explosion": "blast"}, {"type": "ExplosiveObject", "hitPoints": 5},
            {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.1}]},
        {"id": "wall", "name": "Wall", "transform": {"position": [6, 0, 0]},
            "components": [{"type": "BoxCollider", "size": [1, 4, 4]}]},
        {"id": "soldier", "layer": 13, "transform": {"position": [5, 0, 3]},
            "components": [{"type": "CharacterDamage", "hitPoints": 500}, {"type": "BoxCollider"}]})");
    // Runs for at most 300 frames, or 5 s, and stops once the rocket is gone. The look-up comes
    // first in the condition because the body reads the rocket's position; z staying at 0 shows a
    // straight flight.
    for (int frame = 0; frame < 300 && find("rocket") != nullptr; ++frame) {
        EXPECT_NEAR(object("rocket").transform().position().z, 0, 0.01f);
        engine().runFrame(1.0 / 60);
    }
    ASSERT_EQ(find("rocket"), nullptr) << "spent on the wall";
    EXPECT_EQ(logged(" gameobject name==Wall"), 1u);
    GameObject* made = world().findByName("Blast");
    ASSERT_NE(made, nullptr) << logText();
    // The explosion belongs at the wall's near face. The tolerance leaves room for the rocket's
    // radius of 0.1 and the distance it covers in a step.
    EXPECT_NEAR(made->transform().position().x, 5.5f, 0.3f);
    // From about (5.5, 0, 0) the soldier at (5, 0, 3) is some 3 m away, inside the radius of 5. He
    // has one collider, so he takes 150 once.
    EXPECT_EQ(component<CharacterDamage>("soldier").hitPoints, 500 - 150);
}

TEST_F(RocketTest, AStrikeSetsOffTheWarheadAndMakesOneExplosionHoweverManyContacts) {
    writeTemplate("blast", R"({"objects": [{"id": "blast", "name": "Blast", "components": [
        {"type": "AudioSource", "playOnAwake": false}, {"type": "explosionForce", "explodeSounds": ["A", "B"]}]}]})");
    // Neither object has a collider in this scene, so physics reports no strike and the contacts
    // made by hand below are the only ones.
    play(R"({"id": "rocket", "transform": {"position": [1, 2, 3]}, "components": [
            {"type": "rocket", "explosion": "blast"}, {"type": "ExplosiveObject", "hitPoints": 5},
            {"type": "Rigidbody", "useGravity": false}]},
        {"id": "crate", "name": "Crate"})");
    rocket& flying = component<rocket>("rocket");
    Collision contact;
    contact.gameObject = object("crate");
    flying.onCollisionEnter(contact);
    // One strike can be reported more than once before the rocket is gone. The repeat must neither
    // log nor make another explosion.
    flying.onCollisionEnter(contact);
    // The strike deals 6 points to a warhead of 5, which is enough to set it off whatever its hit
    // points are.
    EXPECT_EQ(component<ExplosiveObject>("rocket").hitPoints, -1) << "its hit points and one more";
    EXPECT_EQ(logged(" gameobject name==Crate"), 1u);
    // No frame has run since the strike, so the spent rocket is still counted. A second explosion
    // would make four.
    ASSERT_EQ(world().findAllWithTag("Untagged").size(), 3u) << "rocket, crate and one explosion";
    const GameObject* made = world().findByName("Blast");
    ASSERT_NE(made, nullptr) << logText();
    EXPECT_EQ(made->transform().position(), (Vector3{1, 2, 3}));
    EXPECT_EQ(made->transform().rotation(), Quaternion::identity());
}

}  // namespace
}  // namespace missions::testing
