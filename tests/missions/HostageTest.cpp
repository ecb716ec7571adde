/*
 * Puts the game's hostage template at the origin and plays the rescue through real frames: kill
 * the enemies, walk the player into the trigger, then look at what the hostage did. Each play()
 * call gives a fresh scene, and the small accessors look the hostage up in it again. Order
 * matters, since a visit before the last kill must leave the rescue undone. Results are read from
 * the animator, the navigation agent, the audio source and the level's counter.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/Hostage.h"
#include "missions/MissionObjectFixture.h"
#include "platform/kits/radar/RadarMarker.h"

namespace missions::testing {
namespace {

using namespace platform;

class HostageTest : public MissionObjectFixture {
  protected:
    // Dereferences the search result directly, so play("hostage") must have run before this or a
    // helper built on it is called.
    Hostage& hostage() { return *world().findObjectOfType<Hostage>(); }
    int animState() { return hostage().gameObject().getComponent<Animator>()->getInteger("AnimState"); }
    Vector3 destination() { return hostage().gameObject().getComponent<NavMeshAgent>()->destination(); }
    Vector3 playerAt() { return object("player").transform().position(); }
    // How far the hostage's facing is from the way to the player, on the ground (his agent turns him level
    // as it walks).
    float facingError() {
        Vector3 forward = hostage().transform().forward();
        Vector3 toPlayer = playerAt() - hostage().transform().position();
        forward.y = toPlayer.y = 0;
        // Both vectors have length 1, so the result runs from 0 when he faces the player to 2 when
        // he faces directly away.
        return distance(forward.normalized(), toPlayer.normalized());
    }
};

TEST_F(HostageTest, ReachedAfterTheLastKillHeIsRescuedOnceAndFollows) {
    GameObject& self = play("hostage");
    auto& voice = *self.getComponent<AudioSource>();
    EXPECT_EQ(animState(), 0) << "nothing is written before the rescue";
    walkIn();  // too early: the buzzer loops on
    walkOut();
    killEnemies();
    EXPECT_EQ(sounding(voice), "Buzzer");

    walkIn();
    EXPECT_TRUE(hostage().playerReached);
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_FALSE(hostage().PointingArrow.get()->activeSelf());
    EXPECT_FALSE(self.getComponent<RadarMarker>()->markerActive);
    EXPECT_EQ(sounding(voice), "HostageFollow") << "the buzzer stopped, the follow call once";
    EXPECT_EQ(voice.clip.name(), "HostageFollow");
    EXPECT_EQ(animState(), Hostage::kStanding) << "within his stop distance of the player";
    EXPECT_EQ(destination(), (Vector3{0.5f, 0.5f, 0}));
    EXPECT_LT(facingError(), 1e-3f);

    // Reached again: nothing more.
    walkOut();
    // A second of frames lets the first follow call run out. A second rescue would then show as a
    // sounding clip or as TaskLeft falling to 0.
    runFor(1);
    walkIn();
    EXPECT_EQ(counter().TaskLeft, 1);
    EXPECT_EQ(sounding(voice), "");
}

TEST_F(HostageTest, TheRescueThatIsTheLastTaskHidesThePanel) {
    struct Case {
        int tasks;
        int left;
        bool panel;
    };
    for (const Case& c : {Case{1, 0, false}, Case{2, 1, true}}) {
        SCOPED_TRACE(c.tasks);
        play("hostage");
        // Has to follow play(), because the scene loads its counter with two tasks and would
        // overwrite the case's number.
        counter().TaskTotal = counter().TaskLeft = c.tasks;
        killEnemies();
        // The scene authors the panel inactive, so it is opened before the walk in; with one task
        // the count falls to 0 and the panel must close, with two it falls to 1 and the panel
        // stays.
        object("notePanel").setActive(true);
        walkIn();
        EXPECT_EQ(counter().TaskLeft, c.left);
        EXPECT_EQ(panelShown(), c.panel);
    }
}

TEST_F(HostageTest, TheFollowingHostageStandsWithinHisStopDistanceAndRunsBeyondIt) {
    struct Case {
        // The limit is inclusive: (3, 0, 4) is exactly 5 away and he stands, (3, 0, 4.01) is about
        // 5.008 away and he runs. (3, 4, 0.5) is about 3.04 away on the ground but 5.02 in space,
        // so height counts.
        Vector3 player;
        int state;
        bool newDestination;
    };
    // He stands at the origin; his stop distance is 5.
    for (const Case& c :
         {Case{{3, 0, 4}, Hostage::kStanding, false}, Case{{0, 0, 4.5f}, Hostage::kStanding, false},
          Case{{3, 0, 4.01f}, Hostage::kRunning, true},
          Case{{3, 4, 0.5f}, Hostage::kRunning, true},  // near on the ground, not in space
          Case{{0, 0, -12}, Hostage::kRunning, true}}) {
        SCOPED_TRACE(std::to_string(c.player.x) + ", " + std::to_string(c.player.y) + ", " +
                     std::to_string(c.player.z));
        play("hostage");
        hostage().StopDistance = 5;
        ASSERT_TRUE(hostage().gameObject().getComponent<NavMeshAgent>()->setSpeed(0));  // he stays put
        killEnemies();
        walkIn();
        // The rescue itself sets a destination. A standing hostage must keep this one, while a
        // running one takes the player's new position.
        const Vector3 rescuedAt = destination();
        moveTo("player", c.player);
        EXPECT_EQ(animState(), c.state);
        EXPECT_EQ(destination(), c.newDestination ? c.player : rescuedAt);
        EXPECT_LT(facingError(), 1e-3f) << "he turns to the player either way";
    }
}

}  // namespace
}  // namespace missions::testing
