/*
 * Drives two separate clocks through simulated frames. BW_Timer counts elapsed time upwards,
 * formats it and grades it in stars, with its pause flag, reference time and single instance held
 * as statics. Timer counts down from the value given to startTimer, writes its label and, at zero,
 * asks EnemyCounter whether a task is open before failing the level through the controller. That
 * expiry is handled once per Timer, and a restart does not re-arm it.
 */
#include <gtest/gtest.h>

#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "level/Timer.h"

namespace level::testing {
namespace {

// A countdown with its label and panel, the enemy counter it asks about open tasks, and the controller it
// fails; the elapsed-time clock with its read-out.
constexpr const char* kScene = R"({"objects": [
    {"id": "countdown", "components": [{"type": "Timer", "_TimerLabel": "label", "TimerPanel": "timerPanel"}]},
    {"id": "label", "components": [{"type": "Text", "text": "-"}]},
    {"id": "timerPanel", "active": false},
    {"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemies": 0, "TaskTotal": 1}]},
    {"id": "controller", "components": [{"type": "GamePlayUIControllerModified", "LevelContainer": "container"}]},
    {"id": "container"},
    {"id": "clock", "components": [{"type": "BW_Timer", "timeText": "clockText"}]},
    {"id": "clockText", "components": [{"type": "Text"}]}
]})";

class TimerTest : public LevelFixture {
  protected:
    Timer& countdown() { return component<Timer>("countdown"); }
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }
};

TEST_F(TimerTest, FormatsMinutesAndSecondsAndDropsHours) {
    start(kScene, 3);
    auto& clock = component<BW_Timer>("clock");
    const struct {
        float seconds;
        // 3725 s is one hour, two minutes and five seconds, and the hour is simply dropped.
        // Fractions are cut, so 7.9 shows 00:07, but 59.9996 is close enough to a full minute to
        // show 01:00.
        const char* shown;
    } cases[] = {{125.4f, "02:05"}, {3725, "02:05"}, {0, "00:00"}, {7.9f, "00:07"}, {59.9996f, "01:00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(clock.timeFormater(c.seconds), c.shown) << c.seconds << " s";
        // The result is also kept in str, which must match the returned text after each call.
        EXPECT_EQ(clock.str, c.shown);
    }
}

TEST_F(TimerTest, StarsComeFromTheElapsedShareOfTheReferenceTime) {
    start(kScene, 3);
    auto& clock = component<BW_Timer>("clock");
    // maxTime is static, so it is set through the class, and it fixes the bounds below: half of it
    // is 60 and a quarter is 30.
    BW_Timer::maxTime = 120;
    const struct {
        float elapsed;
        // Both bounds are strict. Above 60 gives 3 stars, above 30 gives 2, and a value exactly on
        // a bound falls to the lower grade. One star is the minimum, even at 0.
        int stars;
    } cases[] = {{61, 3}, {60, 2}, {30.5f, 2}, {30, 1}, {0, 1}};
    for (const auto& c : cases) {
        clock.timeCounter = c.elapsed;
        clearLog();
        EXPECT_EQ(clock.givingStars(), c.stars) << c.elapsed << " s of 120";
        EXPECT_EQ(logged("Star Received==" + std::to_string(c.stars)), 1u);
    }
}

TEST_F(TimerTest, ElapsedTimeRunsOnlyWhileNotPausedAndUnderTheTimeScale) {
    start(kScene, 3);
    auto& clock = component<BW_Timer>("clock");
    runFor(1);
    EXPECT_EQ(clock.timeCounter, 0) << "paused at the start";
    // The clock starts out paused, and clearing this static flag sets it going. The log is emptied
    // here so that the count covers just the next two seconds, which at 60 frames a second is 120
    // lines.
    BW_Timer::isTimerPaused = false;
    clearLog();
    runFor(2);
    EXPECT_NEAR(clock.timeCounter, 2, 1e-3);
    EXPECT_EQ(text("clockText"), "00:02");
    EXPECT_EQ(logged("time left is 120"), 120u) << "one line a frame";
    // At a time scale of 0 frames still run but no game time passes, so the clock stands still
    // without being paused.
    platform::Time::setTimeScale(0);
    runFor(1);
    EXPECT_NEAR(clock.timeCounter, 2, 1e-3);
}

TEST_F(TimerTest, ASecondElapsedClockRemovesItself) {
    start(kScene, 3);
    platform::GameObject& extra = world().create("extra");
    extra.addComponent<BW_Timer>();
    // The newcomer needs a few frames to remove itself. Only its component goes; the object named
    // extra remains and can still be queried.
    runFor(0.1);
    EXPECT_EQ(BW_Timer::instance.get(), &component<BW_Timer>("clock"));
    EXPECT_EQ(extra.getComponent<BW_Timer>(), nullptr) << "the newcomer is gone";
}

// The countdown is stopped until startTimer is called. After 0.25 s of 60 the label reads 0:59 and
// never 0:60.
TEST_F(TimerTest, CountdownShowsItsLabelFromTheFirstFifthOfASecond) {
    start(kScene, 3);
    EXPECT_TRUE(countdown().stop);
    countdown().startTimer(60);
    EXPECT_FALSE(countdown().stop);
    runFor(0.15);
    EXPECT_EQ(text("label"), "-") << "not written before 0.2 s";
    runFor(0.1);
    EXPECT_EQ(text("label"), "0:59");
    runFor(10);
    EXPECT_EQ(text("label"), "0:50") << "49.75 s left rounds to the nearest second";
    EXPECT_EQ(countdown().minutes, 0);
    // Starting again in the middle of a run replaces the time left. After 0.25 s and another 9.9
    // s, 64.85 s remain, which shows as 1:05.
    countdown().startTimer(75);
    runFor(0.25);
    EXPECT_EQ(text("label"), "1:15") << "74.75 s left";
    runFor(9.9);
    EXPECT_EQ(text("label"), "1:05") << "seconds keep two digits";
}

TEST_F(TimerTest, RunningOutWithATaskOpenFailsTheLevelOnce) {
    start(kScene, 3);
    // The open task is what turns the expiry into a failure. It is set after start, once the
    // counter component exists.
    component<EnemyCounter>("counter").TaskLeft = 1;
    countdown().startTimer(60);
    clearLog();
    runFor(61);
    EXPECT_TRUE(controller().TimeOut);
    EXPECT_TRUE(controller().LevelFaill);
    EXPECT_FALSE(active("container"));
    EXPECT_EQ(logged("Level Fail is called"), 1u);
    EXPECT_EQ(text("label"), "0:00");
    EXPECT_EQ(countdown().minutes, 0);
    EXPECT_EQ(countdown().seconds, 0);
    // Five more seconds at zero would repeat the failure on every frame if the expiry were not
    // remembered.
    runFor(5);
    EXPECT_EQ(logged("Level Fail is called"), 1u) << "the expiry is handled once";
    EXPECT_EQ(text("label"), "0:00") << "it keeps showing 0:00";
}

// The first expiry finds no open task and still uses up RunOnce. The second one has a task open,
// yet neither LevelFaill nor TimeOut may be set.
TEST_F(TimerTest, RunningOutWithNoTaskLeftDoesNothingAndARestartNeverFailsAgain) {
    start(kScene, 3);
    component<EnemyCounter>("counter").TaskLeft = 0;
    countdown().startTimer(1);
    runFor(2);
    EXPECT_TRUE(countdown().RunOnce);
    EXPECT_FALSE(controller().LevelFaill);
    component<EnemyCounter>("counter").TaskLeft = 1;
    countdown().startTimer(1);
    runFor(2);
    EXPECT_FALSE(controller().LevelFaill) << "RunOnce is not reset by a restart";
    EXPECT_FALSE(controller().TimeOut);
}

}  // namespace
}  // namespace level::testing
