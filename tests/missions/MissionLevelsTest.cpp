#include <gtest/gtest.h>

#include <string>

#include "level/BW_Timer.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayNotificationController.h"
#include "level/GamePlayUIControllerModified.h"
#include "level/ObjectiveTasks.h"
#include "missions/Hostage.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/prefs/Prefs.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace missions::testing {
namespace {

using namespace platform;

// A rescue or pick-up level of the game's own gameplay scene, with the mission object from its template:
// the level's enemies are killed, the player walks up to the object and collects it (the weapon with his
// use action), and the level is complete.
struct MissionLevel {
    int level;
    const char* mission;
    bool takenByUse;
};
constexpr MissionLevel kMissionLevels[] = {
    {3, "weaponPicker", true}, {4, "secretDocuments", false}, {5, "hostage", false}};

class MissionLevelsTest : public ::testing::TestWithParam<MissionLevel> {
  protected:
    MissionLevelsTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        ObjectiveTasks::ResetAllvariabel();
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }
    ~MissionLevelsTest() override { DataAsset::unloadAll(); }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.runFrame(1.0 / 60);
        }
    }
    FPSPlayer& player() { return *engine_.world().findObjectOfType<FPSPlayer>(); }

    platform::testing::TemporaryDirectory directory_{"missionLevels"};
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
    Engine engine_;
};

TEST_P(MissionLevelsTest, CollectingTheMissionObjectAfterTheLastKillCompletesTheLevel) {
    const MissionLevel& c = GetParam();
    Prefs::setInt("LevelNumber", c.level);
    ASSERT_TRUE(engine_.scenes().readBuildSettings());
    ASSERT_TRUE(engine_.scenes().loadNow("gameplay"));
    run(4);
    GamePlayUIControllerModified::share.call(&GamePlayUIControllerModified::ObjectstartBtnClikck);
    GameObject& ground = engine_.world().create("ground");
    ground.transform().setPosition(player().transform().position() + Vector3{0, -1.5f, 0});
    ground.addComponent<BoxCollider>().setSize({200, 1, 200});
    run(30);

    EnemyCounter& counter = *EnemyCounter::_instance.get();
    ASSERT_EQ(counter.TaskLeft, 1) << "one task in each of these levels";
    while (counter.EnemiesLeft > 0) {
        counter.EnemyDec();
    }
    // The mission object appears round the player, the weapon's gun straight ahead of his eyes: he is in its
    // trigger from its first frame.
    ASSERT_TRUE(player().cameraObject);
    const Transform& eye = player().cameraObject.get()->transform();
    const Vector3 at = eye.position() + eye.forward() * 1.2f + Vector3{0, -0.5f, 0};
    GameObject* placed = engine_.templates().instantiate(c.mission, at, player().transform().rotation());
    ASSERT_NE(placed, nullptr) << Log::capture().lines().back();
    run(2);
    if (c.takenByUse) {
        EXPECT_EQ(counter.TaskLeft, 1) << "unlocked only";
        EXPECT_TRUE(player().UseObject());
    }
    // The level's own content may hold a hostage too: the one placed here is the one he reached.
    if (const auto* hostage = placed->getComponent<Hostage>()) {
        EXPECT_EQ(hostage->HostageAnim.get()->getInteger("AnimState"), Hostage::kStanding) << "he follows";
    }
    EXPECT_EQ(counter.TaskLeft, 0);
    EXPECT_TRUE(GamePlayUIControllerModified::share.get()->LevelUpp);
    EXPECT_FALSE(GamePlayNotificationController::_instace.get()->notificationPanel.get()->activeSelf());
    run(180);
    EXPECT_TRUE(engine_.world().findById("levelUpPanel")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(GameplayScene, MissionLevelsTest, ::testing::ValuesIn(kMissionLevels),
                         [](const auto& info) { return std::string(info.param.mission); });

}  // namespace
}  // namespace missions::testing
