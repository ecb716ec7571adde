/*
 * Checks when the gunner shoots, zooms and throws grenades, in a small scene built by the fixture.
 * Each step runs the sight, then the gunner, then the hands, and the tests read the resulting
 * button states. Soldiers must be placed before the sight begins its level, or it does not know of
 * them.
 */
#include "bot/BotGunner.h"

#include <gtest/gtest.h>

#include "BotSceneFixture.h"
#include "bot/BotHands.h"
#include "bot/BotLook.h"
#include "platform/input/InputState.h"

namespace {

using namespace platform;

class Gunning : public bot::testing::BotScene {
  protected:
    Gunning() {
        // The wall covers x from -2 to 2 at z = 5, and the line to a soldier at (6, 0, 30) crosses
        // it at x = 1, so it would hide him.
        wall_->setActive(false);
        settings_.triggerPulse = 4;
        settings_.grenadeGroup = 2;
        settings_.grenadeGroupRadius = 5;
        settings_.grenadeMinDistance = 9;
        settings_.grenadeMaxDistance = 18;
        // look_ and gunner_ were constructed from settings_ before the values above were assigned;
        // their level begins only now, with the values in place.
        look_.beginLevel();
        gunner_.beginLevel();
    }

    // One frame of the fight; what the hands hold after it.
    const InputState& fight() {
        // Moves the bot's clock on by a whole second, though only one engine frame runs.
        lookNow();
        gunner_.fight(sight_, look_, hands_, now_);
        input_.beginFrame();
        hands_.feed(input_);
        return input_;
    }

    BotLook look_{settings_};
    BotGunner gunner_{settings_};
    BotHands hands_;
    InputState input_;  // carried from frame to frame, as the engine's is
};

TEST_F(Gunning, FiresOnlyOnceTheCrosshairIsOnTheSoldierAndZoomsForAFarOne) {
    GameObject& far = soldier({6, 0, 30});  // 11 degrees off the crosshair, 31 units away
    sight_.beginLevel(world());
    EXPECT_FALSE(fight().button("Fire").held) << "fired before the aim was on him";
    EXPECT_TRUE(fight().button("Zoom").held);
    // The view does not turn in this scene: turned by hand onto his chest, the trigger goes.
    const Vector3 chest = far.transform().position() + Vector3{0, settings_.aimHeight, 0};
    // Heading goes on the player and pitch on the camera, its child. The pitch changes sign
    // because a positive turn about x tips the view down.
    player_->transform().setEulerAngles({0, BotLook::headingTo(sight_.eye(), chest), 0});
    world().findByName("camera")->transform().setLocalEulerAngles(
        {-BotLook::pitchTo(sight_.eye(), chest), 0, 0});
    // With triggerPulse at 4 the trigger is held for three frames and let go on the fourth.
    EXPECT_TRUE(fight().button("Fire").held);
    EXPECT_TRUE(fight().button("Fire").held);
    EXPECT_TRUE(fight().button("Fire").held);
    EXPECT_FALSE(fight().button("Fire").held)
        << "let go one frame in four, for a gun that fires once a press";
}

TEST_F(Gunning, ThrowsAGrenadeOnlyAtAGroupInThrowingRangeAndOnlyWithOneToThrow) {
    struct Case {
        int grenades;
        Vector3 first, second;
        bool throws;
        const char* what;
    };
    // The first pair stands about 2.2 units apart, inside the group radius of 5, and between the
    // throwing limits of 9 and 18. Each later case breaks one condition: no grenades, 12 units
    // apart, beyond 18, nearer than 9.
    for (const Case& c : {Case{3, {-1, 0, 12}, {1, 0, 13}, true, "two together at 12 units"},
                          Case{0, {-1, 0, 12}, {1, 0, 13}, false, "none left to throw"},
                          Case{3, {-6, 0, 12}, {6, 0, 13}, false, "two far apart"},
                          Case{3, {-1, 0, 30}, {1, 0, 31}, false, "two together, too far to throw"},
                          Case{3, {-1, 0, 4}, {1, 0, 5}, false, "two together, too near"}}) {
        GameObject& first = soldier(c.first);
        GameObject& second = soldier(c.second);
        relabel("grenades", std::to_string(c.grenades));
        sight_.beginLevel(world());
        gunner_.beginLevel();
        bool thrown = false;
        for (int frame = 0; frame < 3; ++frame) {
            // The press is down for a single frame, so it is remembered; once it is seen, fight()
            // is not called again.
            thrown = thrown || fight().button("Throw Grenade").down;
        }
        EXPECT_EQ(thrown, c.throws) << c.what;
        world().destroy(first);
        world().destroy(second);
        // Lets the destroyed soldiers leave the world before the next case places its own.
        runFrames(1);
    }
}

}  // namespace
