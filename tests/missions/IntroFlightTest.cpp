/*
 * Flies a helicopter to its landing point in coarse time steps and checks the path, the arrival
 * and the pilot's appearance. MoveHelicopter moves its object and raises HeliReached;
 * animaationdata watches that flag and activates the pilot. The flag is the link between the two,
 * so the tests step frame by frame around the moment it changes. The last test runs the same flow
 * on the game's own template.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/MissionsFixture.h"
#include "missions/MoveHelicopter.h"
#include "missions/ShippedAssets.h"
#include "missions/animaationdata.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

namespace missions::testing {
namespace {

using namespace platform;

// At 0.1 s a frame, the fifty-second flight takes about 500 frames instead of 3000 at sixty a
// second.
constexpr double kFrame = 0.1;

// A helicopter 50 m up and 100 m out flying to its landing point, the pilot waiting hidden for it.
constexpr const char* kFlight = R"({"id": "heli", "transform": {"position": [100, 50, 0]},
        "components": [{"type": "MoveHelicopter", "HeliEndPos": "landing"}]},
    {"id": "landing", "transform": {"position": [0, 2, 0]}},
    {"id": "pilot", "active": false},
    {"id": "intro", "components": [{"type": "animaationdata", "Pillolt": "pilot", "helicopter": "heli"}]})";

class IntroFlightTest : public MissionsFixture {
  protected:
    MoveHelicopter& mover() { return component<MoveHelicopter>("heli"); }
    Vector3 heliAt() { return object("heli").transform().position(); }
    // Frames of kFrame until the helicopter says it has arrived, or the limit.
    int framesToArrive(int limit) {
        int frames = 0;
        // The limit ends the loop for a helicopter that never arrives. The count then equals the
        // limit, so callers check HeliReached as well.
        while (!mover().HeliReached && frames < limit) {
            engine().runFrame(kFrame);
            ++frames;
        }
        return frames;
    }
};

TEST_F(IntroFlightTest, TheFiftySecondFlightEndsAfterAboutFiveHundredFramesExactlyAtItsEndPoint) {
    Time::setTimeScale(0);  // left paused by the screen before
    ASSERT_TRUE(loadScene(std::string(R"({"objects": [)") + kFlight + "]}")) << logText();
    // This frame starts with time stopped and adds nothing to the flight; by its end the scale is
    // back at 1.
    engine().runFrame(kFrame);
    EXPECT_EQ(Time::timeScale(), 1);

    const Vector3 from{100, 50, 0};
    const Vector3 to{0, 2, 0};
    // Runs 249 frames, 250 with the paused one. That is 24.9 s of flight, or 24.9 / 50 = 0.498 of
    // the way, inside the 0.01 allowed below.
    for (int frame = 1; frame < 250; ++frame) {
        engine().runFrame(kFrame);
    }
    const Vector3 at = heliAt();
    // Projects the position onto the line of flight: 0 at the start, 1 at the end. The distance
    // check that follows then measures how far the helicopter strays from that line.
    const float along = (at - from).dot(to - from) / (to - from).dot(to - from);
    EXPECT_LT(distance(at, from + (to - from) * along), 1e-3f) << "on the straight line";
    EXPECT_NEAR(along, 0.5f, 0.01f) << "half-way at half-time";
    EXPECT_FALSE(mover().HeliReached);

    const int more = framesToArrive(400);
    // The first frame ran paused, and fifty seconds summed from 0.1 s steps fall a hair short of 50.
    EXPECT_GE(250 + more, 500);
    EXPECT_LE(250 + more, 504);
    EXPECT_TRUE(mover().HeliReached);
    EXPECT_EQ(heliAt(), (Vector3{0, 2, 0})) << "exactly, not about";

    // Five more seconds would show any overshoot or drift past the end point.
    runFor(5, kFrame);
    EXPECT_TRUE(mover().HeliReached) << "arrived for good";
    EXPECT_EQ(heliAt(), (Vector3{0, 2, 0}));
}

TEST_F(IntroFlightTest, ThePilotIsShownTheFrameAfterTheArrivalIsFound) {
    play(kFlight);
    // The limit of 600 leaves room beyond the 504 frames that the flight may take.
    framesToArrive(600);
    ASSERT_TRUE(mover().HeliReached);
    EXPECT_FALSE(object("pilot").activeSelf()) << "the flag is set at the frame's end";
    engine().runFrame(kFrame);
    EXPECT_TRUE(object("pilot").activeSelf());
}

TEST_F(IntroFlightTest, AHelicopterThatHasAlreadyArrivedShowsThePilotOnTheFirstFrame) {
    // The flag is authored as already set and there is no end point, so the pilot depends on the
    // flag alone and not on a flight.
    play(R"({"id": "heli", "components": [{"type": "MoveHelicopter", "HeliReached": true}]},
        {"id": "pilot", "active": false},
        {"id": "intro", "components": [{"type": "animaationdata", "Pillolt": "pilot", "helicopter": "heli"}]})");
    EXPECT_TRUE(object("pilot").activeSelf());
}

TEST_F(IntroFlightTest, WithoutAnEndPointOrAMoverItSaysSoOnceAndNothingMoves) {
    // The mover has no end point, and the intro's helicopter is the pilot, an object without a
    // MoveHelicopter, so both complaints come from one scene.
    play(R"({"id": "heli", "transform": {"position": [5, 5, 5]}, "components": [{"type": "MoveHelicopter"}]},
        {"id": "pilot", "active": false},
        {"id": "intro", "components": [{"type": "animaationdata", "Pillolt": "pilot", "helicopter": "pilot"}]})");
    // Sixty seconds outlast a whole flight, and over 600 frames a complaint repeated each frame
    // would push the counts below far past 1.
    runFor(60, kFrame);
    EXPECT_EQ(heliAt(), (Vector3{5, 5, 5}));
    EXPECT_FALSE(mover().HeliReached);
    EXPECT_FALSE(object("pilot").activeSelf());
    EXPECT_EQ(logged("no HeliEndPos"), 1u);
    EXPECT_EQ(logged("no helicopter with a MoveHelicopter"), 1u);
}

// The game's intro template: its helicopter lands where its landing point is and the pilot steps out.
TEST_F(IntroFlightTest, TheIntroTemplateLandsItsHelicopterAndShowsThePilot) {
    writeTemplate("introHelicopter", shippedAsset("templates/introHelicopter.json"));
    writeFile("data/audioclips.json", shippedAsset("data/audioclips.json"));
    // The fixture's constructor put its own small clip list in place, so the reset comes after the
    // shipped list is written and before the template is instantiated.
    AudioClip::reset();
    GameObject* intro =
        engine().templates().instantiate("introHelicopter", {10, 0, 10}, Quaternion::identity());
    ASSERT_NE(intro, nullptr) << logText();
    const GameObject* heli = childNamed(*intro, "IntroHelicopter");
    const GameObject* landing = childNamed(*intro, "LandingPoint");
    const GameObject* pilot = childNamed(*intro, "Pilot");
    ASSERT_TRUE(heli != nullptr && landing != nullptr && pilot != nullptr);
    const Vector3 end = landing->transform().position();
    engine().runFrame(kFrame);
    EXPECT_GT(distance(heli->transform().position(), end), 100) << "it comes from afar";
    EXPECT_FALSE(pilot->activeSelf());

    // About 502 frames follow the one above: enough for the flight and for the extra frame the
    // pilot needs after the arrival.
    runFor(50.2, kFrame);
    EXPECT_TRUE(heli->getComponent<MoveHelicopter>()->HeliReached);
    EXPECT_LT(distance(heli->transform().position(), end), 1e-4f);
    EXPECT_TRUE(pilot->activeSelf());
}

}  // namespace
}  // namespace missions::testing
