#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ads/AdManager.h"
#include "level/BW_Timer.h"
#include "level/ObjectiveTasks.h"
#include "platform/core/DataAsset.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/ModelFixture.h"
#include "support/TestPreferenceStore.h"

namespace level::testing {

// A gameplay scene cut down to what the level's behaviours reach: every panel of the controller, the
// counter with a task object for level 3, the notification panel with two levels' rows, both clocks, the
// store, the ad manager, the sound manager, the player and the victory effects.
inline constexpr const char* kLevelScene = R"({"objects": [
    {"id": "controller", "components": [{"type": "GamePlayUIControllerModified",
        "LoadingPanelBack": "loadBack", "LoadingPanelCurrent": "loadCurrent", "PausePanel": "pause",
        "GamePlayPanel": "play", "levelFailedPanel": "failed", "LevelObjectPanel": "briefing",
        "LevelContainer": "container", "mvfxController": "effects",
        "currentStarImage": 1, "currentStarFx": 2, "currentBgFx": 1,
        "vfxCamera": "vfxCamera", "mainCanvas": "canvas", "nextPlayerUnlocImage": "unlockPicture",
        "NexPlayerUnlockPanel": "unlockPanel", "playerData": "player", "PlayerUnlockBtn": "unlockButton",
        "LevelUpButtons": ["nextButton", "replayButton"], "levelUpPanel": "levelUp",
        "levelCash": [500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400],
        "cashEarn": "cashText", "totalCoin": "totalText", "_ClaimBg": "claimBg", "claimButton": "claim",
        "StarButtonsPanel": "starsPanel", "RateUspanel": "rateUs", "CongratesPanel": "congrats"}]},
    {"id": "loadBack", "active": false},
    {"id": "loadCurrent", "active": false},
    {"id": "pause", "active": false},
    {"id": "play"},
    {"id": "failed", "active": false},
    {"id": "briefing", "active": false},
    {"id": "container", "active": false},
    {"id": "levelUp", "active": false},
    {"id": "claimBg", "active": false},
    {"id": "claim", "active": false},
    {"id": "starsPanel", "active": false},
    {"id": "nextButton", "active": false},
    {"id": "replayButton", "active": false},
    {"id": "rateUs", "active": false},
    {"id": "congrats", "active": false},
    {"id": "unlockPanel", "active": false},
    {"id": "unlockPicture", "active": false, "components": [{"type": "Image"}]},
    {"id": "unlockButton", "components": [{"type": "Button"}]},
    {"id": "cashText", "components": [{"type": "Text", "text": "-"}]},
    {"id": "totalText", "components": [{"type": "Text", "text": "-"}]},
    {"id": "vfxCamera", "active": false, "components": [{"type": "Camera"}]},
    {"id": "canvas", "components": [{"type": "Canvas"}]},
    {"id": "effects", "components": [{"type": "VictoryEffectsController", "stars": ["star1", "star2", "star3"]}]},
    {"id": "star1", "active": false},
    {"id": "star2", "active": false},
    {"id": "star3", "active": false},
    {"id": "counter", "components": [{"type": "EnemyCounter", "TotalEnemiesText": "enemiesText",
        "Tasks": [null, null, "task3", null, null, null, null, null, null, null]}]},
    {"id": "enemiesText", "components": [{"type": "Text"}]},
    {"id": "task3", "active": false},
    {"id": "notifications", "components": [{"type": "GamePlayNotificationController",
        "notificationPanel": "notePanel", "_notificationText": "noteText", "notifications": [
            {"level": 3, "text": "Pick up the gun", "countdown": true, "timerPanel": "Show"},
            {"level": 7, "taskLeft": 2, "afterEnemies": true, "text": "Find the launcher", "timerPanel": "Hide"},
            {"level": 7, "taskLeft": 1, "afterEnemies": true, "text": "Shoot the truck", "countdown": true,
             "timerPanel": "Show"}]}]},
    {"id": "notePanel", "active": false},
    {"id": "noteText", "components": [{"type": "Text", "text": "as authored"}, {"type": "Animator"}]},
    {"id": "countdown", "components": [{"type": "Timer", "_TimerLabel": "timerText", "TimerPanel": "timerPanel"}]},
    {"id": "timerText", "components": [{"type": "Text"}]},
    {"id": "timerPanel", "active": false},
    {"id": "clock", "components": [{"type": "BW_Timer", "mgameEmpire": "BRINDLEWICK", "timeText": "clockText"}]},
    {"id": "clockText", "components": [{"type": "Text"}]},
    {"id": "store", "components": [{"type": "Data_Store"}]},
    {"id": "ads", "components": [{"type": "AdManager"}]},
    {"id": "sound", "components": [{"type": "SettingController"}]},
    {"id": "music", "tag": "BGMusic", "components": [{"type": "AudioSource", "playOnAwake": false}]},
    {"id": "player", "tag": "Player", "components": [{"type": "FPSPlayer", "crosshairEnabled": false},
        {"type": "PlayerWeapons"}]}
]})";

// The model fixture with a preference store of the test's own, and the level's process-wide state (the
// elapsed-time pause flag, the reference time, the objective counters) back at their start values.
class LevelFixture : public platform::testing::ModelFixture {
  protected:
    LevelFixture() {
        platform::DataAsset::unloadAll();  // assets are read once per program; each test has its own files
        // The weapon catalogue: weapon n costs n thousand coins; and the reference times by level.
        writeFile("data/player.json", R"({"playerNames": ["", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8"],
            "playerPrice": [0, 0, 2000, 3000, 4000, 5000, 6000, 7000, 8000],
            "playerImages": ["", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8"], "weaponStats": []})");
        writeFile("data/BRINDLEWICK.json",
                  R"({"levelTimes": [100, 110, 120, 130, 140, 150, 160, 170, 180, 190],
            "levelObjectives": []})");
        BW_Timer::isTimerPaused = true;
        BW_Timer::maxTime = 120;
        ObjectiveTasks::ResetAllvariabel();
        ObjectiveTasks::EscapeHeli_Player = 0;
    }
    ~LevelFixture() override { platform::DataAsset::unloadAll(); }

    // Loads the scene and runs one frame, so that every behaviour has had its first frame.
    void start(std::string_view json, int levelNumber) {
        platform::Prefs::setInt("LevelNumber", levelNumber);
        ASSERT_TRUE(loadScene(json)) << logText();
        engine().runFrame(1.0 / 60);
    }

    static int pref(std::string_view key) { return platform::Prefs::getInt(key); }
    static void setPref(std::string_view key, int value) { platform::Prefs::setInt(key, value); }

    // The ad requests recorded since the last look, which it then forgets.
    std::vector<std::string> adRequests() {
        auto& ads = component<Morvane::AdManager>("ads");
        std::vector<std::string> made = ads.requests;
        ads.ClearRequests();
        return made;
    }

    platform::PreferenceStore& prefsStore() { return prefs_.store(); }

    std::string text(std::string_view id) { return readProperty(object(id), "text"); }
    bool active(std::string_view id) { return object(id).activeInHierarchy(); }

  private:
    platform::testing::TestPreferenceStore prefs_{assets() / "prefs.db"};
};

}  // namespace level::testing
