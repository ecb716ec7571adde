/*
 * Follows the controller through a level's screens: briefing, play, pause, the loaders and the two
 * ends. The button handlers are called directly, and most tests begin with play, which confirms
 * the briefing and empties the list of ad requests. Both ends show their screen only after a
 * delay, so those tests step the engine to just before and just after it. The time scale, the
 * listener's volume and pause, and the clock's pause flag are process-wide and shared by the
 * controller and the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/BW_Timer.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/kits/effects/VictoryEffectsController.h"
#include "platform/kits/shooter/FPSPlayer.h"

namespace level::testing {
namespace {

using platform::AudioListener;
using platform::Time;
using Requests = std::vector<std::string>;

class LevelFlowTest : public LevelFixture {
  protected:
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }
    // The crosshair stands for whether the player has control: on during play, off while paused.
    bool crosshair() { return component<platform::FPSPlayer>("player").crosshairEnabled; }

    // Starts level 3 and confirms its briefing, with the ad requests of the start forgotten.
    void play() {
        start(kLevelScene, 3);
        controller().ObjectstartBtnClikck();
        adRequests();
    }
};

TEST_F(LevelFlowTest, StartShowsTheBriefingOfTheStoredLevel) {
    // Time scale and listener pause are set wrong on purpose, as an earlier screen could leave
    // them, so the checks below prove that the start resets both.
    Time::setTimeScale(0.5f);
    AudioListener::setPause(true);
    start(kLevelScene, 3);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(controller().LevelNumber, 3);
    EXPECT_EQ(GamePlayUIControllerModified::share.get(), &controller());
    EXPECT_EQ(controller()._FPSPlayer.get(), &component<platform::FPSPlayer>("player"));
    EXPECT_TRUE(active("briefing"));
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(platform::Screen::sleepTimeout(), platform::Screen::kNeverSleep);
    EXPECT_EQ(adRequests(),
              (Requests{"ShowBanner", "ShowBanner02", "RequestInterstitial", "HideAdmobBannerRectangle"}));
    const auto& effects = component<platform::VictoryEffectsController>("effects");
    // The scene gives these three values to the controller alone, so finding them here shows that
    // the controller passed them on.
    EXPECT_EQ(effects.currentStarImage, 1);
    EXPECT_EQ(effects.currentStarFx, 2);
    EXPECT_EQ(effects.currentBgFx, 1);
}

TEST_F(LevelFlowTest, ConfirmingTheBriefingStartsPlayWithSoundWhateverTheSetting) {
    // The setting is inverted: 1 means sound off and 0 means sound on.
    setPref("Sound", 1);
    start(kLevelScene, 3);
    EXPECT_EQ(AudioListener::volume(), 0) << "the sound manager applied the setting";
    // The start has already set the scale to 1, so it is changed again to show that confirming the
    // briefing sets it too.
    Time::setTimeScale(0.5f);
    controller().ObjectstartBtnClikck();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(crosshair());
    EXPECT_FALSE(active("briefing"));
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(active("container"));
    EXPECT_FALSE(BW_Timer::isTimerPaused);
}

TEST_F(LevelFlowTest, PauseStopsTimeSilencesAndAsksForAnInterstitial) {
    play();
    controller().PauseBtnClick();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(active("play"));
    EXPECT_TRUE(active("pause"));
    EXPECT_FALSE(crosshair());
    // The key is spelled this way in the store; any other spelling would read a different
    // preference.
    EXPECT_EQ(pref("PuaseClick"), 1);
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(adRequests(), (Requests{"HideBanner", "ShowBanner02", "ShowAdmobBannerRectangle",
                                      "ExecuteSequence_Interstitial(0)", "RequestInterstitialDelayed(2)"}));
}

TEST_F(LevelFlowTest, ResumeRestoresSoundAndBannersOnlyWhenSoundIsOn) {
    const struct {
        int sound;
        float volume;
        Requests requests;
    } cases[] = {{0, 1, {"ShowBanner02", "HideAdmobBannerRectangle"}}, {1, 0, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE("Sound " + std::to_string(c.sound));
        // Removes the level of the case before, so that the ids looked up below belong to the new
        // scene.
        world().unloadScene(1);
        // Has to be stored before play, because the sound manager applies the setting as the scene
        // starts.
        setPref("Sound", c.sound);
        play();
        controller().PauseBtnClick();
        // Forgets what the pause asked for, so that only the requests made on resuming are
        // compared.
        adRequests();
        controller().ResumeBtnClick();
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_TRUE(active("play"));
        EXPECT_FALSE(active("pause"));
        EXPECT_TRUE(crosshair());
        EXPECT_EQ(AudioListener::volume(), c.volume);
        EXPECT_EQ(adRequests(), c.requests);
    }
}

TEST_F(LevelFlowTest, ReplayShowsTheCurrentLoaderAndLeavesTheTimeScale) {
    play();
    controller().PauseBtnClick();
    // Set by hand, since no victory has been played here; otherwise the check that leaving stops
    // the effects would pass without proving it.
    component<platform::VictoryEffectsController>("effects").playing = true;
    controller().ReplayBtnClick();
    EXPECT_TRUE(active("loadCurrent"));
    EXPECT_FALSE(active("loadBack"));
    EXPECT_TRUE(active("play"));
    EXPECT_FALSE(active("pause"));
    EXPECT_FALSE(active("failed"));
    EXPECT_FALSE(active("levelUp"));
    EXPECT_FALSE(component<platform::VictoryEffectsController>("effects").playing);
    EXPECT_EQ(Time::timeScale(), 0) << "the reloaded controller restores it";
    // Replay starts the same level because the stored number is left alone.
    EXPECT_EQ(pref("LevelNumber"), 3);
}

TEST_F(LevelFlowTest, HomeShowsTheMenuLoaderAndRecordsTheLeave) {
    play();
    controller().PauseBtnClick();
    adRequests();
    // Home leaves from the failed and the results screens as well: whichever is up goes.
    object("failed").setActive(true);
    object("levelUp").setActive(true);
    component<platform::VictoryEffectsController>("effects").playing = true;
    controller().HomeBtClick();
    EXPECT_TRUE(active("loadBack"));
    EXPECT_FALSE(active("loadCurrent"));
    EXPECT_FALSE(active("pause"));
    EXPECT_FALSE(active("failed"));
    EXPECT_FALSE(active("levelUp"));
    EXPECT_FALSE(component<platform::VictoryEffectsController>("effects").playing);
    EXPECT_EQ(pref("HomeClick"), 1);
    EXPECT_EQ(adRequests(), (Requests{"ExecuteSequence_Interstitial(0)"}));
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(LevelFlowTest, CompletionShowsTheResultsAfterItsDelay) {
    play();
    controller().LevelUpMethod();
    // The results are due between 2.75 and 2.85 seconds after completion, and until then the play
    // panel stays up.
    runFor(2.75);
    EXPECT_FALSE(active("levelUp"));
    EXPECT_TRUE(active("play"));
    runFor(0.1);
    EXPECT_TRUE(active("levelUp"));
    EXPECT_FALSE(active("play"));
    EXPECT_TRUE(active("claimBg"));
    EXPECT_TRUE(active("vfxCamera"));
    EXPECT_TRUE(BW_Timer::isTimerPaused);
}

TEST_F(LevelFlowTest, FailureShowsTheFailedScreenAfterTwoSeconds) {
    play();
    clearLog();
    controller().LevelFailMethod();
    // The level is hidden at once; only the failed screen waits for the two seconds.
    EXPECT_FALSE(active("container"));
    EXPECT_EQ(logged("Level Fail is called"), 1u);
    runFor(1.95);
    EXPECT_FALSE(active("failed"));
    runFor(0.1);
    EXPECT_TRUE(active("failed"));
    EXPECT_FALSE(active("play"));
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_EQ(adRequests(),
              (Requests{"HideBanner02", "ExecuteSequence_Interstitial(0)", "ShowAdmobBannerRectangle"}));
    // This line is logged when the failed screen finds no reason flag set; the next test sets
    // TimeOut and expects none.
    EXPECT_EQ(logged("Code in else text"), 1u) << "no failure reason was set";
    EXPECT_EQ(pref("LevelNumber"), 3) << "failing changes no progress";
}

TEST_F(LevelFlowTest, ATimeOutIsAReasonForTheFailedScreen) {
    play();
    // The reason must be set before the failed screen appears, since it is then that the flags are
    // looked at.
    controller().TimeOut = true;
    controller().LevelFailMethod();
    runFor(2.1);
    EXPECT_TRUE(active("failed"));
    EXPECT_EQ(logged("Code in else text"), 0u);
}

// Whichever end comes first decides, whether the other comes at once or during the first one's delay.
TEST_F(LevelFlowTest, TheTwoEndsExcludeEachOtherInBothOrders) {
    const struct {
        bool completeFirst;
        // Every second end falls inside the first one's delay: 1.5 seconds is short of the results
        // at about 2.8, and 1.0 is short of the failed screen at 2.
        double secondAfter;
    } cases[] = {{true, 0}, {true, 1.5}, {false, 0}, {false, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.completeFirst ? "complete" : "fail") + " first, the other after " +
                     std::to_string(c.secondAfter) + " s");
        world().unloadScene(1);
        play();
        c.completeFirst ? controller().LevelUpMethod() : controller().LevelFailMethod();
        runFor(c.secondAfter);
        c.completeFirst ? controller().LevelFailMethod() : controller().LevelUpMethod();
        // Longer than either delay, so a second end that had wrongly been started would have shown
        // its screen by now.
        runFor(4);
        // Both flags end up set whichever end came first, so together they do not tell how the
        // level ended; only the screen does.
        EXPECT_TRUE(controller().LevelUpp);
        EXPECT_TRUE(controller().LevelFaill);
        EXPECT_EQ(active("levelUp"), c.completeFirst);
        EXPECT_EQ(active("failed"), !c.completeFirst);
        EXPECT_FALSE(active("container")) << "a late failure still hides the level";
    }
}

TEST_F(LevelFlowTest, ASecondEndOfTheSameKindIsIgnored) {
    play();
    controller().LevelFailMethod();
    runFor(1);
    controller().LevelFailMethod();
    // A second failure accepted at 1 second would show its screen at 3, well within the 4 seconds
    // run in all, and would double the requests.
    runFor(3);
    EXPECT_EQ(logged("Level Fail is called"), 1u);
    EXPECT_EQ(adRequests(),
              (Requests{"HideBanner02", "ExecuteSequence_Interstitial(0)", "ShowAdmobBannerRectangle"}))
        << "one failed screen, one interstitial";
}

TEST_F(LevelFlowTest, ASecondCompletionRunsTheResultsOnce) {
    play();
    controller().LevelUpMethod();
    runFor(1);
    controller().LevelUpMethod();  // an extra kill after the last
    runFor(3.2);
    // A second run would have restarted the tallies a second after the first ones ended.
    EXPECT_TRUE(controller().coinEnd);
    // Level 3 takes the third figure of levelCash, index 2.
    EXPECT_EQ(text("cashText"), "700");
}

TEST_F(LevelFlowTest, PauseHoldsTheEndDelays) {
    play();
    controller().LevelUpMethod();
    controller().PauseBtnClick();
    // The delays run on scaled time, so five seconds with the scale at 0 use up none of them.
    runFor(5);
    EXPECT_FALSE(active("levelUp"));
    controller().ResumeBtnClick();
    // Nearly the whole delay is still due, as the pause came right after completion.
    runFor(2.9);
    EXPECT_TRUE(active("levelUp"));
}

}  // namespace
}  // namespace level::testing
