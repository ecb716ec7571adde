/*
 * Loads the level scene with a player rewired for death and follows ApplyDamage along two paths.
 * Each hit writes the remaining hit points to the static ObjectiveTasks::UsedHealth_Player, and a
 * deadly one starts a fade whose end asks for an interstitial and fails the level. deathScene
 * edits the scene text before start loads it, and runFor then moves the clock so that the checks
 * fall on both sides of each delay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "level/ObjectiveTasks.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace level::testing {
namespace {

// The level's scene with the player wired as the play scene wires it: its hit points counted for the
// objectives, and its death, once the fade is over, asking for an interstitial and failing the level.
std::string deathScene() {
    // The player entry is found by its exact text, so this literal has to match kLevelScene
    // character for character.
    std::string scene = kLevelScene;
    const std::string player = R"({"type": "FPSPlayer", "crosshairEnabled": false})";
    const auto at = scene.find(player);
    EXPECT_NE(at, std::string::npos);
    scene.replace(at, player.size(), R"({"type": "FPSPlayer", "crosshairEnabled": false,
        "hitPointsCounter": "ObjectiveTasks.UsedHealth_Player", "deathFade": "deathFade",
        "onDeath": [{"call": "AdManager.RequestInterstitial"},
                    {"target": "controller", "call": "GamePlayUIControllerModified.LevelFailMethod"}]})");
    // The fade object is added with a leading comma before the last ']', which must therefore
    // close a list that already has entries.
    const auto end = scene.rfind(']');
    scene.insert(
        end,
        R"(, {"id": "deathFade", "active": false, "components": [{"type": "Image", "color": [0, 0, 0, 0]}]})");
    return scene;
}

class PlayerDeathTest : public LevelFixture {
  protected:
    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }
};

TEST_F(PlayerDeathTest, EveryHitIsCountedForTheHealthObjective) {
    start(deathScene(), 1);
    player().ApplyDamage(30);
    // The counter holds what is left, not what was lost: 100 - 30 = 70, then 70 - 12.5 = 57.5,
    // which a float holds exactly.
    EXPECT_EQ(ObjectiveTasks::UsedHealth_Player, 70);
    player().ApplyDamage(12.5f);
    EXPECT_EQ(ObjectiveTasks::UsedHealth_Player, 57.5f);
}

TEST_F(PlayerDeathTest, DeathFailsTheLevelOnceAfterTheFadeWithAnInterstitialFirst) {
    start(deathScene(), 1);
    adRequests();
    clearLog();
    player().ApplyDamage(150);
    // Damage beyond the remaining hit points stops at zero: 100 - 150 gives 0, not -50.
    EXPECT_EQ(ObjectiveTasks::UsedHealth_Player, 0);
    runFor(1.9);
    EXPECT_FALSE(controller().LevelFaill) << "the fade runs first";
    EXPECT_TRUE(adRequests().empty());
    // 1.9 s and now 2.1 s after the hit enclose the end of a 2 s fade.
    runFor(0.2);
    EXPECT_TRUE(controller().LevelFaill);
    const std::vector<std::string> requested = adRequests();
    EXPECT_EQ(std::count(requested.begin(), requested.end(), "RequestInterstitial"), 1);
    EXPECT_EQ(component<Image>("deathFade").color.a, 1);

    player().ApplyDamage(50);
    runFor(2.5);
    EXPECT_TRUE(active("failed")) << "the failed screen follows 2 s later";
    EXPECT_EQ(logged("Level Fail is called"), 1u) << "the level fails once, however often the body is hit";
}

}  // namespace
}  // namespace level::testing
