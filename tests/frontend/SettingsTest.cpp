/*
 * Checks how stored settings reach the audio listener, the music and the quality level, and how
 * the settings screen shows and changes them. SettingController applies the preferences when it
 * starts, while SettingPanel fills its drop-downs when it is shown and writes a preference when
 * one changes. Sound and music changes act at once, quality waits for the next scene start, and
 * difficulty and game mode are just stored. Tests of stored values must therefore write the
 * preferences before start() loads the scene. In the sound and music preferences 0 means on and 1
 * means off, matching the order of the options.
 */
#include <string>

#include "frontend/FrontendFixture.h"
#include "frontend/SettingController.h"
#include "frontend/SettingPanel.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/device/Quality.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// A menu with its sound manager, background music, click source and settings screen; the gameplay clip and
// the music object's tag vary.
std::string settingsScene(const std::string& gamePlayClip = "null", const std::string& musicTag = "BGMusic") {
    // Each entry ends with a comma, which is why the scene closes with a plain "end" object after
    // the last drop-down.
    auto dropDown = [](const std::string& id, const std::string& options, const std::string& operation) {
        return R"({"id": ")" + id +
               R"(", "parent": "settings", "components": [{"type": "Dropdown", "options": )" + options +
               R"(, "onValueChanged": [{"target": "settings", "call": "SettingPanel.)" + operation +
               R"("}]}]},)";
    };
    // gamePlayClip is inserted without quotes, so the default becomes a JSON null and a clip name
    // has to bring its own quotes. musicTag is inserted between quotes and is passed bare.
    return R"({"objects": [
        {"id": "music", "tag": ")" +
           musicTag + R"(", "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"id": "click", "components": [{"type": "AudioSource", "playOnAwake": false}]},
        {"id": "sound", "components": [{"type": "SettingController", "MainManueClip": "MenuMusic",
            "GamePlayClip": )" +
           gamePlayClip + R"(, "BgMusicValume": 0.5, "OnButtonPressSource": "click",
            "ButtonPressClip": "ButtonClick"}]},
        {"id": "main"},
        {"id": "settings", "active": false, "components": [{"type": "SettingPanel", "mainPanel": "main",
            "SoundOnoffDropDown": "soundDrop", "MusicOnOffDropDown": "musicDrop", "QualityDropDown": "qualityDrop",
            "DifficultyDropDown": "difficultyDrop", "GameModeDropDown": "modeDrop"}]},)" +
           dropDown("soundDrop", R"(["On", "Off"])", "SoundIndex") +
           dropDown("musicDrop", R"(["On", "Off"])", "MusicIndex") +
           dropDown("qualityDrop", R"(["Low", "Medium", "High"])", "QualityIndex") +
           dropDown("difficultyDrop", R"(["Easy", "Medium", "Hard"])", "DifficultyIndex") +
           dropDown("modeDrop", R"(["Classic", "Sniper"])", "GameModeIndex") + R"(
        {"id": "end"}]})";
}

class SettingsTest : public frontend::testing::FrontendFixture {
  protected:
    // The single frame lets SettingController start and apply what is stored. A failed load ends
    // this helper, not the calling test.
    void start(const std::string& scene) {
        ASSERT_TRUE(loadScene(scene)) << logText();
        runFrames(1);
    }
    bool musicPlays() { return component<AudioSource>("music").isPlaying(); }
    Dropdown& dropDown(std::string_view id) { return component<Dropdown>(id); }
    // The settings object starts inactive. Tests read the drop-downs straight after this call
    // without running a frame, so activation itself has to fill them.
    void openSettings() {
        object("main").setActive(false);
        object("settings").setActive(true);
    }
};

TEST_F(SettingsTest, WithNothingStoredSoundIsOnMusicPlaysLoopingAtItsVolumeAndQualityIsTheFirst) {
    // Volume and quality are moved off their expected results first, so 1 and 0 below show that
    // start() applied the defaults rather than left them alone.
    AudioListener::setVolume(0.25f);
    ASSERT_TRUE(Quality::setLevel(2));
    start(settingsScene());

    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(musicPlays());
    const AudioSource& music = component<AudioSource>("music");
    EXPECT_EQ(music.clip.name(), "MenuMusic") << "without a gameplay clip the menu's plays";
    EXPECT_TRUE(music.loop());
    EXPECT_TRUE(music.playOnAwake);
    EXPECT_EQ(music.volume(), 0.5f);
    EXPECT_EQ(Quality::level(), 0);
    EXPECT_EQ(SettingController::_Instance.get(), &component<SettingController>("sound"));

    openSettings();
    // Value 0 is the first option of each list: On, On, Low, Easy and Classic.
    for (std::string_view id : {"soundDrop", "musicDrop", "qualityDrop", "difficultyDrop", "modeDrop"}) {
        EXPECT_EQ(dropDown(id).value(), 0) << id;
    }
}

TEST_F(SettingsTest, TheSoundManagerRegistersWhenCreatedAndAgainBeforeItsFirstFrame) {
    ASSERT_TRUE(loadScene(settingsScene())) << logText();
    auto& sound = component<SettingController>("sound");
    EXPECT_EQ(SettingController::_Instance.get(), &sound) << "when created";
    // Emptying the registration makes the second one visible; otherwise the pointer from creation
    // would still be there after the frame.
    SettingController::_Instance = nullptr;
    runFrames(1);
    EXPECT_EQ(SettingController::_Instance.get(), &sound) << "before its first frame";
}

TEST_F(SettingsTest, ASceneWithBothClipsPlaysTheGameplayOne) {
    start(settingsScene("\"GameplayMusic\""));
    EXPECT_EQ(component<AudioSource>("music").clip.name(), "GameplayMusic");
    EXPECT_TRUE(musicPlays());
}

TEST_F(SettingsTest, StoredSettingsAreAppliedAtStartAndShownByTheScreen) {
    // These are option indexes: 1 is Off for sound and music and Sniper for the mode, and 2 is
    // High for quality and Hard for difficulty.
    Prefs::setInt(PrefKeys::Sound, 1);
    Prefs::setInt(PrefKeys::Music, 1);
    Prefs::setInt(PrefKeys::Quality, 2);
    Prefs::setInt(PrefKeys::Difficulty, 2);
    Prefs::setInt(PrefKeys::GameMode, 1);
    start(settingsScene());

    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(musicPlays());
    EXPECT_EQ(Quality::level(), 2);

    openSettings();
    EXPECT_EQ(dropDown("soundDrop").value(), 1);
    EXPECT_EQ(dropDown("musicDrop").value(), 1);
    EXPECT_EQ(dropDown("qualityDrop").value(), 2);
    EXPECT_EQ(dropDown("difficultyDrop").value(), 2);
    EXPECT_EQ(dropDown("modeDrop").value(), 1);
    // Filling a drop-down must not write back through its onValueChanged handler, or opening the
    // screen could replace stored settings.
    EXPECT_EQ(Prefs::getInt(PrefKeys::Difficulty), 2) << "showing the screen keeps what was stored";
}

// The listener keeps its 0.25 and the music stays silent: with time stopped, start() skips turning
// sound and music on but still turns them off.
TEST_F(SettingsTest, ASceneStartingWithTimeStoppedLeavesTheListenerAndTheMusicAlone) {
    AudioListener::setVolume(0.25f);
    Time::setTimeScale(0);
    start(settingsScene());
    EXPECT_EQ(AudioListener::volume(), 0.25f);
    EXPECT_FALSE(musicPlays());

    // Sound and music switched off still apply with time stopped.
    Prefs::setInt(PrefKeys::Sound, 1);
    Prefs::setInt(PrefKeys::Music, 1);
    // The music is started by hand so that start() has something to stop.
    component<AudioSource>("music").play();
    component<SettingController>("sound").start();
    EXPECT_EQ(AudioListener::volume(), 0);
    EXPECT_FALSE(musicPlays());
}

// A failed level or the congratulations panel leaves the listener paused when Home leads to the menu.
TEST_F(SettingsTest, ASceneStartingWithTimeRunningLiftsTheAudioPauseAndOneWithTimeStoppedKeepsIt) {
    AudioListener::setPause(true);
    Time::setTimeScale(0);
    start(settingsScene());
    EXPECT_TRUE(AudioListener::pause());

    Time::setTimeScale(1);
    // A second start() on the same component stands for a new scene: with time at 1 it lifts the
    // pause and starts the music that was held back.
    component<SettingController>("sound").start();
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(musicPlays());
}

TEST_F(SettingsTest, SoundOffSilencesAtOnceAndMutesTheClick) {
    start(settingsScene());
    auto& sound = component<SettingController>("sound");
    sound.PlayOnButtonPress();
    EXPECT_TRUE(component<AudioSource>("click").isPlaying()) << "the click plays with sound on";
    runFrames(20);  // the click is over
    ASSERT_FALSE(component<AudioSource>("click").isPlaying());

    openSettings();
    // Changing the value calls SettingPanel.SoundIndex through onValueChanged, which stores the
    // index and applies it without a frame in between.
    ASSERT_TRUE(dropDown("soundDrop").setValue(1));
    EXPECT_EQ(Prefs::getInt(PrefKeys::Sound), 1);
    EXPECT_EQ(AudioListener::volume(), 0);
    // With sound off the click source is not started at all, rather than played at volume 0.
    sound.PlayOnButtonPress();
    EXPECT_FALSE(component<AudioSource>("click").isPlaying());

    ASSERT_TRUE(dropDown("soundDrop").setValue(0));
    EXPECT_EQ(Prefs::getInt(PrefKeys::Sound), 0);
    EXPECT_EQ(AudioListener::volume(), 1);
}

TEST_F(SettingsTest, MusicOffStopsTheMusicAtOnceAndOnStartsItAgain) {
    start(settingsScene());
    openSettings();
    // MusicIndex stores the index and stops or starts the source at once, so both directions are
    // checked without running a frame.
    ASSERT_TRUE(dropDown("musicDrop").setValue(1));
    EXPECT_EQ(Prefs::getInt(PrefKeys::Music), 1);
    EXPECT_FALSE(musicPlays());
    ASSERT_TRUE(dropDown("musicDrop").setValue(0));
    EXPECT_EQ(Prefs::getInt(PrefKeys::Music), 0);
    EXPECT_TRUE(musicPlays());
}

TEST_F(SettingsTest, QualityIsLoggedAndStoredAndTakesEffectAtTheNextSceneStart) {
    start(settingsScene());
    openSettings();
    ASSERT_TRUE(dropDown("qualityDrop").setValue(2));
    EXPECT_EQ(logged(" QualityDropDown.value==2"), 1u) << logText();
    EXPECT_EQ(Prefs::getInt(PrefKeys::Quality), 2);
    EXPECT_EQ(Quality::level(), 0) << "not before the next scene";

    // Unloading and loading again gives a new SettingController, whose start() reads the stored 2
    // and applies it.
    engine().world().unloadScene(1);
    start(settingsScene());
    EXPECT_EQ(Quality::level(), 2);
}

TEST_F(SettingsTest, DifficultyAndGameModeAreOnlyStored) {
    start(settingsScene());
    openSettings();
    ASSERT_TRUE(dropDown("difficultyDrop").setValue(1));
    ASSERT_TRUE(dropDown("modeDrop").setValue(1));
    EXPECT_EQ(Prefs::getInt(PrefKeys::Difficulty), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::GameMode), 1);
    // Sound and music must be unaffected by the other two drop-downs.
    EXPECT_EQ(AudioListener::volume(), 1);
    EXPECT_TRUE(musicPlays());
}

TEST_F(SettingsTest, BackReturnsToTheMainPanel) {
    start(settingsScene());
    openSettings();
    component<SettingPanel>("settings").BackBtn();
    EXPECT_FALSE(object("settings").activeSelf());
    EXPECT_TRUE(object("main").activeSelf());
}

TEST_F(SettingsTest, AStoredQualityOutsideTheListIsReportedAndTheSceneGoesOn) {
    // The list has indexes 0 to 2, so 7 is refused with one log line and the level stays at 0. The
    // screen shows 0 as well, yet the stored 7 survives because showing does not write back.
    Prefs::setInt(PrefKeys::Quality, 7);
    start(settingsScene());
    EXPECT_EQ(logged("quality: level 7 refused"), 1u) << logText();
    EXPECT_EQ(Quality::level(), 0);
    EXPECT_TRUE(musicPlays());
    openSettings();
    EXPECT_EQ(dropDown("qualityDrop").value(), 0);
    EXPECT_EQ(Prefs::getInt(PrefKeys::Quality), 7) << "what was stored is not overwritten";
}

TEST_F(SettingsTest, WithoutAMusicObjectOneLineSaysSoAndTheRestStillApplies) {
    Prefs::setInt(PrefKeys::Sound, 1);
    // The music object exists but has another tag, so the lookup by "BGMusic" fails. The volume of
    // 0 shows that start() still applies the sound setting.
    start(settingsScene("null", "Untagged"));
    EXPECT_EQ(logged("no object tagged \"BGMusic\""), 1u) << logText();
    EXPECT_EQ(AudioListener::volume(), 0);
    component<SettingController>("sound").MusicOn();  // nothing to start, and no crash
    EXPECT_FALSE(musicPlays());
}

}  // namespace
