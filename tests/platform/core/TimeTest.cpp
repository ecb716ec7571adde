/*
 * Runs the engine frame by frame and checks how a frame's length turns into scaled time, unscaled
 * time, real time and fixed steps. A probe behaviour added to the world counts its fixed steps and
 * delayed calls and flags the end of two waits, so the clocks are also seen from game code. The
 * tests set the time scale first and then run frames, because the values they read are what those
 * frames made of it.
 */
#include <cmath>

#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Counts fixed steps and runs one scaled and one real wait, to see which clocks a time scale holds.
class ClockProbe : public Behaviour {
  public:
    int fixedSteps = 0;
    int pings = 0;
    bool scaledWaitOver = false;
    bool realWaitOver = false;

    void fixedUpdate() override { ++fixedSteps; }
    void ping() { ++pings; }

    Task waitScaled(float seconds) {
        co_await WaitForSeconds{seconds};
        scaledWaitOver = true;
    }
    Task waitReal(float seconds) {
        co_await WaitForRealSeconds{seconds};
        realWaitOver = true;
    }
};

REGISTER_TYPE(ClockProbe) {
    // The tests pass this same string to invoke, so renaming one without the other breaks the
    // delayed call.
    type.operation("ping", &ClockProbe::ping);
}

class Clocks : public testing::EngineFixture {};

TEST_F(Clocks, DeltaTimeIsTheCappedFrameTimesTheTimeScale) {
    struct Case {
        double frame;
        float scale;
        float deltaTime;
        float unscaledDeltaTime;
    };
    // The cap of a third of a second comes before the scale: a 1 s frame at scale 2 gives 1/3
    // unscaled and 2/3 scaled, so deltaTime itself may exceed the cap.
    const Case cases[] = {
        {0.02, 1, 0.02f, 0.02f},      {0.1, 0.5f, 0.05f, 0.1f}, {1.0, 1, 1 / 3.0f, 1 / 3.0f},
        {1.0, 2, 2 / 3.0f, 1 / 3.0f}, {0.5, 0, 0, 1 / 3.0f},
    };
    for (const Case& c : cases) {
        Time::setTimeScale(c.scale);
        const double timeBefore = Time::time();
        const double realBefore = Time::realtimeSinceStartup();
        runFrames(1, c.frame);
        const auto label = ::testing::Message() << "frame " << c.frame << " s at scale " << c.scale;
        EXPECT_NEAR(Time::deltaTime(), c.deltaTime, 1e-6f) << label;
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.unscaledDeltaTime, 1e-6f) << label;
        EXPECT_NEAR(Time::time() - timeBefore, c.deltaTime, 1e-6) << label;
        EXPECT_NEAR(Time::realtimeSinceStartup() - realBefore, c.frame, 1e-9)
            << label << ": real time is not capped";
    }
}

TEST_F(Clocks, FramesOfOneStepLengthTakeOneFixedStepEach) {
    auto& probe = world().create("clock").addComponent<ClockProbe>();
    runFrames(1);  // before its first frame a behaviour gets no fixed step
    runFrames(500);
    EXPECT_EQ(probe.fixedSteps, 500);
    // One frame of 0.1 s holds five steps of 0.02 s, which takes the count from 500 to 505.
    runFrames(1, 0.1);
    EXPECT_EQ(probe.fixedSteps, 505);
}

TEST_F(Clocks, TimeScaleZeroHoldsScaledClocksWhileRealWaitsGoOn) {
    auto& probe = world().create("clock").addComponent<ClockProbe>();
    runFrames(1);
    probe.startTask(probe.waitScaled(0.1f));
    probe.startTask(probe.waitReal(0.1f));
    probe.invoke("ping", 0.1f);
    const int stepsBefore = probe.fixedSteps;

    Time::setTimeScale(0);
    // Twenty frames of 0.02 s are 0.4 s of real time, four times the length of the waits.
    runFrames(20);
    EXPECT_EQ(probe.fixedSteps, stepsBefore);
    EXPECT_FALSE(probe.scaledWaitOver);
    EXPECT_EQ(probe.pings, 0);
    EXPECT_TRUE(probe.realWaitOver);
    EXPECT_EQ(Time::deltaTime(), 0);

    Time::setTimeScale(1);
    // Six frames give 0.12 s, clearly past the 0.1 s waits; five would end right on the limit,
    // where float rounding decides.
    runFrames(6);
    EXPECT_TRUE(probe.scaledWaitOver);
    EXPECT_EQ(probe.pings, 1);
    EXPECT_EQ(probe.fixedSteps, stepsBefore + 6);
}

TEST_F(Clocks, ABadTimeScaleIsRefusedWithOneLine) {
    Time::setTimeScale(0.5f);
    clearLog();
    // NAN compares false with every number, so a test for negative values alone would let it
    // through.
    for (float bad : {-1.0f, NAN, INFINITY}) {
        Time::setTimeScale(bad);
        EXPECT_EQ(Time::timeScale(), 0.5f) << bad;
    }
    EXPECT_EQ(logLines().size(), 3u) << logText();
}

}  // namespace
}  // namespace platform
