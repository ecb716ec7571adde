/*
 * Schedules registered operations by name and counts how often they run over frames of 0.02 s.
 * Delays are measured in scaled time, and a call lasts until it has run, is cancelled or its
 * behaviour is destroyed; disabling or deactivating doesn't hold it. Most delays fall between two
 * frame boundaries, so rounding can't move a call into a neighbouring frame.
 */
#include "EngineFixture.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

class InvokeProbe : public Behaviour {
  public:
    int pings = 0;
    int pongs = 0;
    void ping() { ++pings; }
    void pong() { ++pongs; }
    // Registered like the others, but invoke has no argument to pass, so scheduling it must be
    // refused.
    void withArgument(int /*value*/) {}
};

REGISTER_TYPE(InvokeProbe) {
    type.operation("ping", &InvokeProbe::ping)
        .operation("pong", &InvokeProbe::pong)
        .operation("withArgument", &InvokeProbe::withArgument);
}

class DelayedCall : public testing::EngineFixture {
  protected:
    // Makes the behaviour on first use and returns the same one afterwards. The world owns it, so
    // a test that destroys it must not ask for it again.
    InvokeProbe& probe() {
        if (probe_ == nullptr) {
            probe_ = &world().create("invoker").addComponent<InvokeProbe>();
        }
        return *probe_;
    }

  private:
    InvokeProbe* probe_ = nullptr;
};

TEST_F(DelayedCall, OnceRunsOnceWhenItsDelayIsOver) {
    InvokeProbe& p = probe();
    p.invoke("ping", 0.1f);
    EXPECT_TRUE(p.isInvoking("ping"));
    runFrames(4);  // 0.08 s
    EXPECT_EQ(p.pings, 0);
    runFrames(2);  // 0.12 s
    EXPECT_EQ(p.pings, 1);
    EXPECT_FALSE(p.isInvoking("ping"));
    // Another 0.4 s, four times the delay, would show a call that wrongly repeats.
    runFrames(20);
    EXPECT_EQ(p.pings, 1);
}

TEST_F(DelayedCall, RepeatingRunsOnceAtEachRepeat) {
    InvokeProbe& p = probe();
    // At 0.05, 0.15, ... : none of them on a frame boundary of 0.02 s.
    p.invokeRepeating("ping", 0.05f, 0.1f);
    runFrames(50);  // 1 s
    // Calls at 0.05, 0.15 and so on up to 0.95 make ten within the second.
    EXPECT_EQ(p.pings, 10);
    EXPECT_TRUE(p.isInvoking("ping"));
}

TEST_F(DelayedCall, CancelStopsOneOperationOrAll) {
    InvokeProbe& p = probe();
    // The first call is at 0.01 s and the period equals a frame, so each frame holds one call,
    // halfway through.
    p.invokeRepeating("ping", 0.01f, 0.02f);
    p.invokeRepeating("pong", 0.01f, 0.02f);
    runFrames(3);
    const int pingsBefore = p.pings;
    p.cancelInvoke("ping");
    EXPECT_FALSE(p.isInvoking("ping"));
    EXPECT_TRUE(p.isInvoking("pong"));
    runFrames(3);
    EXPECT_EQ(p.pings, pingsBefore);
    const int pongsBefore = p.pongs;
    // Ping stopped at 3 after three frames while pong went on to 6.
    EXPECT_GT(pongsBefore, pingsBefore);
    p.cancelInvoke();
    runFrames(3);
    EXPECT_EQ(p.pongs, pongsBefore);
}

TEST_F(DelayedCall, HeldWhileTheTimeScaleIsZero) {
    InvokeProbe& p = probe();
    p.invoke("ping", 0.05f);
    // Thirty frames pass without moving the scaled clock, so the whole 0.05 s still remains when
    // the scale returns to 1.
    Time::setTimeScale(0);
    runFrames(30);
    EXPECT_EQ(p.pings, 0);
    Time::setTimeScale(1);
    runFrames(3);
    EXPECT_EQ(p.pings, 1);
}

TEST_F(DelayedCall, GoesOnWhileDisabledOrInactive) {
    InvokeProbe& p = probe();
    p.invoke("ping", 0.05f);
    p.invoke("pong", 0.05f);
    p.setEnabled(false);
    runFrames(3);
    EXPECT_EQ(p.pings, 1);

    p.setEnabled(true);
    p.invoke("ping", 0.05f);
    // A task would end here, but a delayed call is kept and still runs.
    p.gameObject().setActive(false);
    runFrames(3);
    EXPECT_EQ(p.pings, 2);
    EXPECT_EQ(p.pongs, 1);
}

TEST_F(DelayedCall, EndsWithTheBehaviour) {
    InvokeProbe& p = probe();
    auto& other = world().create("other").addComponent<InvokeProbe>();
    p.invokeRepeating("ping", 0.05f, 0.1f);
    // A call on a second object shows that the schedule itself goes on working after the first
    // object is gone.
    other.invoke("ping", 0.05f);
    // The object goes at the end of the next frame, at 0.02 s, before its first call is due at
    // 0.05 s.
    world().destroy(p.gameObject());
    runFrames(4);
    EXPECT_EQ(other.pings, 1);
    EXPECT_EQ(engine().delayedCalls().count(), 0u) << "a repeating call of a destroyed behaviour is left";
}

TEST_F(DelayedCall, AnOperationItCannotCallGivesOneLine) {
    InvokeProbe& p = probe();
    for (const char* bad : {"noSuchOperation", "withArgument"}) {
        clearLog();
        p.invoke(bad, 0.01f);
        p.invokeRepeating(bad, 0.01f, 1);
        EXPECT_FALSE(p.isInvoking(bad));
        // One line from invoke and one from invokeRepeating.
        ASSERT_EQ(logLines().size(), 2u) << logText();
        EXPECT_NE(logLines()[0].find(bad), std::string::npos) << logText();
    }
    EXPECT_EQ(engine().delayedCalls().count(), 0u);
}

}  // namespace
}  // namespace platform
