/*
 * Puts the shipped escape helicopter into the level scene and checks what the player's entry
 * changes, then tests a rotor that turns by itself and a soldier who is switched on by another's
 * death. startLevel has to run first in a helicopter test, because it sets the counter, gives the
 * player a body and fills heli_, through which the accessors reach the helicopter. A test then
 * moves a body, runs frames so that the contact is reported, and reads the result from the
 * helicopter's parts, the enemy counter and the UI controller. The last two fixtures need no level
 * and load small scenes written inline.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "missions/Helicopter.h"
#include "missions/MissionsFixture.h"
#include "missions/NextSoldidier.h"
#include "missions/RotateAround.h"
#include "missions/ShippedAssets.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Templates.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace missions::testing {
namespace {

using namespace platform;

// The level scene with the game's own escape helicopter at the origin, the player 30 m away with a body that
// triggers, and the counter set for the case: enemies still alive, one task or more to do.
class EscapeHelicopterTest : public level::testing::LevelFixture {
  protected:
    // The clip list and the template are copies of the shipped assets, so a change to the real
    // helicopter shows up here. The clip state is static: it is reset once the list is in place,
    // and again in the destructor so that nothing passes to the next test.
    EscapeHelicopterTest() {
        writeFile("data/audioclips.json", shippedAsset("data/audioclips.json"));
        writeTemplate("escapeHelicopter", shippedAsset("templates/escapeHelicopter.json"));
        AudioClip::reset();
    }
    ~EscapeHelicopterTest() override { AudioClip::reset(); }

    // Returns void because ASSERT_NE can only be used in a function that does.
    void startLevel(int enemies, int tasks) {
        start(level::testing::kLevelScene, 5);
        EnemyCounter& count = counter();
        // Left and total start equal, so nothing counts as done yet. With one task a single
        // boarding brings TaskLeft to 0, with two it brings it to 1.
        count.TotalEnemies = count.EnemiesLeft = enemies;
        count.TaskTotal = count.TaskLeft = tasks;
        GameObject& player = object("player");
        player.setLayer(8);  // the player's own layer, as in the game
        // The player is put out of reach before the helicopter exists, so that its first frames
        // see no contact.
        player.transform().setPosition({0, 1, -30});
        player.addComponent<CapsuleCollider>();
        // The collider and body are what the helicopter's trigger can notice. Being kinematic, the
        // body is not pulled down by gravity and stays where a test puts it.
        player.addComponent<Rigidbody>().setIsKinematic(true);
        heli_ = engine().templates().instantiate("escapeHelicopter", {0, 0, 0}, Quaternion::identity());
        ASSERT_NE(heli_, nullptr) << logText();
        runFrames(2);
    }

    void walkIn() { moveTo({0, 1, 2}); }
    void walkOut() { moveTo({0, 1, -30}); }
    // Jumps straight to the place without crossing the ground between. The frames afterwards let
    // physics notice the new overlap; without them a test would read the state from before the
    // move.
    void moveTo(Vector3 where) {
        object("player").transform().setPosition(where);
        runFrames(2);
    }

    EnemyCounter& counter() { return component<EnemyCounter>("counter"); }
    Helicopter& heli() { return *heli_->getComponent<Helicopter>(); }
    AudioSource& engineSound() { return *heli_->getComponent<AudioSource>(); }
    GameObject& part(std::string_view name) {
        GameObject* found = childNamed(*heli_, name);
        // A missing part fails the test but still yields a valid reference, so the remaining
        // checks can run and report.
        if (found == nullptr) {
            ADD_FAILURE() << "no part " << name;
            return *heli_;
        }
        return *found;
    }
    RotateAround& rotor(std::string_view name) { return *part(name).getComponent<RotateAround>(); }
    bool levelCompleted() { return component<GamePlayUIControllerModified>("controller").LevelUpp; }

    // Not owned here: the object belongs to the world. Null until startLevel has run.
    GameObject* heli_ = nullptr;
};

TEST_F(EscapeHelicopterTest, WaitsStillAndSilentUntilThePlayerComes) {
    startLevel(3, 1);
    // Taken by value before the wait, so the later exact comparison shows that a disabled rotor
    // leaves its rotation untouched.
    const Quaternion before = part("LargePropeller").transform().rotation();
    runFrames(50);
    EXPECT_FALSE(heli().playonce);
    EXPECT_FALSE(rotor("LargePropeller").enabled());
    EXPECT_FALSE(rotor("SmallPropeller").enabled());
    EXPECT_EQ(part("LargePropeller").transform().rotation(), before);
    EXPECT_FALSE(engineSound().isPlaying());
    EXPECT_TRUE(part("PointArrow").activeSelf());
    EXPECT_EQ(counter().TaskLeft, 1);
}

TEST_F(EscapeHelicopterTest, BoardingWhileEnemiesLiveCountsTheTaskAndTheLastTaskCompletesTheLevel) {
    // Three enemies stay alive throughout, so the completed level can only come from the task
    // count going from 1 to 0.
    startLevel(3, 1);
    walkIn();
    EXPECT_TRUE(heli().playonce);
    EXPECT_FALSE(part("PointArrow").activeSelf());
    EXPECT_TRUE(rotor("LargePropeller").enabled());
    EXPECT_TRUE(rotor("SmallPropeller").enabled());
    EXPECT_TRUE(engineSound().isPlaying());
    EXPECT_EQ(engineSound().clip.name(), "HelicopterRotor");
    EXPECT_EQ(counter().EnemiesLeft, 3) << "enemies are not asked about";
    EXPECT_EQ(counter().TaskLeft, 0);
    // The note tells of tasks still to do, so it stays hidden when the count reaches 0.
    EXPECT_FALSE(active("notePanel"));
    EXPECT_TRUE(levelCompleted());

    const Quaternion turning = part("LargePropeller").transform().rotation();
    runFrames(5);
    EXPECT_GT(angleBetween(part("LargePropeller").transform().rotation(), turning), 1) << "the rotor turns";
}

TEST_F(EscapeHelicopterTest, ASecondEntryCountsNoSecondTaskAndDoesNotRestartTheEngine) {
    // Two tasks keep the level open after the first boarding. A second count would bring TaskLeft
    // from 1 to 0 and complete the level, which the last check would catch.
    startLevel(0, 2);
    walkIn();
    ASSERT_EQ(counter().TaskLeft, 1);
    EXPECT_TRUE(active("notePanel")) << "one task is left to tell of";
    walkOut();
    // Lets the engine sound run past half a second, so that a restart on the second entry would
    // give a time clearly below playedFor.
    runFrames(25);
    const float playedFor = engineSound().time();
    ASSERT_GT(playedFor, 0.5f);
    walkIn();
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_GT(engineSound().time(), playedFor) << "the engine goes on, not from the start";
    EXPECT_FALSE(levelCompleted());
}

TEST_F(EscapeHelicopterTest, OnlyThePlayerBoards) {
    startLevel(0, 1);
    // The soldier gets the same kind of collider and kinematic body as the player, and also
    // arrives by a jump after a frame outside. What differs is who he is: he has neither the
    // player's tag nor the player's layer.
    GameObject& soldier = world().create("Soldier");
    soldier.setTag("Enemy");
    soldier.transform().setPosition({0, 1, -20});
    soldier.addComponent<CapsuleCollider>();
    soldier.addComponent<Rigidbody>().setIsKinematic(true);
    runFrames(1);
    soldier.transform().setPosition({0, 1, 0});
    runFrames(2);
    EXPECT_FALSE(heli().playonce);
    EXPECT_EQ(counter().TaskLeft, 1);
}

class RotateAroundTest : public MissionsFixture {};

// Speed degrees a second about the world's up axis, whatever way the rotor's own axes lie.
TEST_F(RotateAroundTest, ARotorTurnsAboutTheWorldsUpAxisAtItsSpeed) {
    // Tilted by 90 degrees about x, the rotor's own up axis lies along the world's z. A turn about
    // its own axis would therefore end in a different rotation from the one expected.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "tilted", "transform": {"rotation": [90, 0, 0]},
         "components": [{"type": "RotateAround", "Speed": 90}]},
        {"id": "idle", "components": [{"type": "RotateAround", "enabled": false}]}]})"))
        << logText();
    const Quaternion from = object("tilted").transform().rotation();
    runFrames(50);  // 1 s
    // Multiplying on the left turns about the world's axis; on the right it would turn about the
    // rotor's own. At 90 degrees a second, 1 s gives a quarter turn.
    const Quaternion expected = Quaternion::angleAxis(90, Vector3::up()) * from;
    EXPECT_LT(angleBetween(object("tilted").transform().rotation(), expected), 0.05f);
    EXPECT_EQ(object("idle").transform().rotation(), Quaternion::identity());

    // The turn follows scaled time, so at scale 0 ten frames change nothing. The scale is static
    // and has to go back to 1 for the tests that follow.
    Time::setTimeScale(0);
    const Quaternion paused = object("tilted").transform().rotation();
    runFrames(10);
    EXPECT_EQ(object("tilted").transform().rotation(), paused);
    Time::setTimeScale(1);
}

class NextSoldidierTest : public MissionsFixture {};

// The soldier waits, inactive, until the first one's death asks for him.
TEST_F(NextSoldidierTest, TheNextSoldierComesInWhenTheSceneEventAsks) {
    // The death event names its receiver and method as text, so renaming either in the code breaks
    // this link. The component on "nobody" leaves its soldier unset on purpose.
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "first", "components": [{"type": "CharacterDamage", "hitPoints": 10,
            "onDeath": [{"target": "bringer", "call": "NextSoldidier.NextSoldierActive"}]}]},
        {"id": "second", "active": false},
        {"id": "bringer", "components": [{"type": "NextSoldidier", "NextSoldier": "second"}]},
        {"id": "nobody", "components": [{"type": "NextSoldidier"}]}]})"))
        << logText();
    runFrames(1);
    EXPECT_FALSE(object("second").activeSelf());
    // 50 points against 10 kill at once, and the death event runs inside this call: the soldier is
    // active with no frame in between.
    component<CharacterDamage>("first").ApplyDamage(50, {0, 0, 1}, {0, 0, -5}, {}, true, false);
    EXPECT_TRUE(object("second").activeSelf());

    clearLog();
    component<NextSoldidier>("nobody").NextSoldierActive();
    EXPECT_EQ(logLines().size(), 0u) << "no soldier set: nothing to do";
}

}  // namespace
}  // namespace missions::testing
