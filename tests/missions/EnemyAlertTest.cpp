/*
 * Walks a body into each mission object while enemies are alive and checks the alarm: enemies
 * hunt, the buzzer sounds, a panel warns for two seconds, and no task is counted. The same tests
 * run for all three objects, and the parameter carries the one difference, whether the buzzer
 * loops. A last test removes the registry from the scene to show which parts of the alarm depend
 * on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "missions/MissionObjectFixture.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/kits/shooter/WeaponPickup.h"

namespace missions::testing {
namespace {

using namespace platform;

// The three mission objects raise the same alarm when the player reaches them too early.
struct AlarmCase {
    // Serves both as the name given to play() and as the test's suffix, so it must be unique and
    // made of letters, digits or underscores.
    const char* mission;
    bool buzzerLoops;  // only the hostage's buzzer goes on until he is rescued
};
constexpr AlarmCase kAlarmCases[] = {{"hostage", true}, {"secretDocuments", false}, {"weaponPicker", false}};

class EnemyAlertTest : public MissionObjectFixture, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(EnemyAlertTest, ThePlayerReachingAMissionWithEnemiesAliveAlertsThemAndCountsNothing) {
    const AlarmCase& c = GetParam();
    GameObject& mission = play(c.mission);
    auto& buzzer = *mission.getComponent<AudioSource>();
    // Checked before anyone walks in, so that the hunting seen afterwards can be put down to the
    // alarm.
    EXPECT_FALSE(component<EnemySoldier>("enemyA").huntsPlayer());

    walkIn();
    for (const char* enemy : {"enemyA", "enemyB"}) {
        EXPECT_TRUE(component<EnemySoldier>(enemy).huntsPlayer()) << enemy;
    }
    EXPECT_EQ(buzzer.clip.name(), "Buzzer");
    EXPECT_EQ(sounding(buzzer), "Buzzer");
    EXPECT_EQ(buzzer.loop(), c.buzzerLoops);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(panelText(), "KILL ENEMIES FIRST THEY ARE ALERT NOW!");
    EXPECT_EQ(counter().TaskLeft, 2);
    EXPECT_TRUE(mission.getComponent<RadarMarker>()->markerActive);
    // Not every mission object has a pickup; those without one skip this check.
    if (auto* pickup = mission.getComponent<WeaponPickup>()) {
        EXPECT_FALSE(pickup->enabled()) << "the weapon cannot be taken yet";
        EXPECT_FALSE(mission.compareTag("Usable"));
    }

    runFor(1.9);
    EXPECT_TRUE(panelShown()) << "the warning stays for 2 s";
    runFor(0.2);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(sounding(buzzer), c.buzzerLoops ? "Buzzer" : "") << "a looping buzzer outlasts the warning";

    // Each entry while enemies remain warns again, for 2 s from its own showing.
    walkOut();
    // The first panel has already closed, so the one seen after re-entry is new. Waiting 2.1 s
    // from that entry shows that it gets a full period of its own.
    runFor(0.5);
    walkIn();
    EXPECT_TRUE(panelShown());
    runFor(2.1);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(counter().TaskLeft, 2);
}

TEST_P(EnemyAlertTest, ABodyNotTaggedPlayerNeitherAlertsNorCollects) {
    const AlarmCase& c = GetParam();
    GameObject& mission = play(c.mission);
    walkIn("stranger");
    EXPECT_FALSE(component<EnemySoldier>("enemyA").huntsPlayer());
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(sounding(*mission.getComponent<AudioSource>()), "");

    walkOut("stranger");
    // With the enemies dead the alarm no longer stands in the way, so the tag alone must stop the
    // stranger from collecting.
    killEnemies();
    walkIn("stranger");
    EXPECT_EQ(counter().TaskLeft, 2);
    EXPECT_TRUE(mission.getComponent<RadarMarker>()->markerActive);
    EXPECT_FALSE(mission.compareTag("Usable"));
}

INSTANTIATE_TEST_SUITE_P(MissionObjects, EnemyAlertTest, ::testing::ValuesIn(kAlarmCases),
                         [](const auto& info) { return std::string(info.param.mission); });

using EnemyAlertWithoutRegistryTest = MissionObjectFixture;

TEST_F(EnemyAlertWithoutRegistryTest, TheAlarmStillWarnsWithOneLine) {
    std::string scene = kMissionScene;
    const std::string registry = R"({"id": "registry", "components": [{"type": "NPCRegistry"}]},)";
    // The text must match the scene exactly: if find() fails, erase() throws std::out_of_range and
    // the test stops here.
    scene.erase(scene.find(registry), registry.size());
    GameObject& mission = play("secretDocuments", scene);
    walkIn();
    // The enemies are reached through the registry, so they stay unaware, while the panel and the
    // buzzer work without it.
    EXPECT_FALSE(component<EnemySoldier>("enemyA").huntsPlayer());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(sounding(*mission.getComponent<AudioSource>()), "Buzzer");
    EXPECT_EQ(logged("no NPC registry"), 1u) << logText();
}

}  // namespace
}  // namespace missions::testing
