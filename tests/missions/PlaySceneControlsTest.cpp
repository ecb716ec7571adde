/*
 * Loads the game's real gameplay scene into a full engine and works its controls by object id, so
 * these tests break when the scene's wiring changes as well as when the code does. Input goes in
 * through the console source or a direct call on a component, and the effects are read from the
 * player, the panels, the preferences and the time scale. The constructor loads level 1 and runs
 * one frame before each test.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "level/BW_Timer.h"
#include "level/GamePlayUIControllerModified.h"
#include "missions/FPSWeaponInputController.h"
#include "missions/HealPlayerManager.h"
#include "missions/InputControl.h"
#include "platform/core/DataAsset.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Toggle.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

using namespace platform;

namespace {

// The game's own play scene, as the binary loads it: how its controls, health button and the player's death
// are wired.
class PlaySceneControlsTest : public ::testing::Test {
  protected:
    PlaySceneControlsTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        // Data assets and the timer flag are static and outlive a test, so they are put into a
        // known state before the scene loads.
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
        // Stored before the load, so that the gameplay scene starts with level 1 already chosen.
        Prefs::setInt("LevelNumber", 1);
        EXPECT_TRUE(engine_.scenes().loadNow("gameplay"));
        engine_.runFrame(1.0 / 60);
    }
    ~PlaySceneControlsTest() override { DataAsset::unloadAll(); }

    GameObject& object(std::string_view id) {
        GameObject* found = engine_.world().findById(id);
        EXPECT_NE(found, nullptr) << id;
        // After a failed lookup the caller still gets a valid object, and the failure is reported
        // with the id instead of ending in a null dereference here.
        return found != nullptr ? *found : engine_.world().create("missing");
    }
    template <class T>
    T& component(std::string_view id) {
        return *object(id).getComponent<T>();
    }
    FPSPlayer& player() { return component<FPSPlayer>("player"); }
    void runFor(double seconds) {
        // The cast drops a part frame: 1.5 s is 90 frames, and 0.01 s would run none.
        for (int i = static_cast<int>(seconds * 60); i > 0; --i) {
            engine_.runFrame(1.0 / 60);
        }
    }

    // Members are built in this order and destroyed in reverse: the preference store needs the
    // directory for its file, and the engine is made last and goes first, while both still exist.
    platform::testing::TemporaryDirectory directory_{"play"};
    platform::testing::TestPreferenceStore prefs_{directory_.path() / "prefs.db"};
    Engine engine_;
};

TEST_F(PlaySceneControlsTest, TheCameraRidesOnThePlayerAtEyeHeight) {
    const Transform& camera = object("mainCamera").transform();
    // Compares addresses, so the camera must hang directly on the player and not on some object in
    // between.
    EXPECT_EQ(camera.parent(), &object("player").transform());
    EXPECT_NEAR(camera.position().y - object("player").transform().position().y, 0.7f, 1e-4f);
    EXPECT_EQ(player().cameraObject.get(), &object("mainCamera"));
}

TEST_F(PlaySceneControlsTest, TheFireButtonFiresByHandAndTheSwitchHandsFireToTheAim) {
    engine_.consoleInput().press("Fire");
    engine_.runFrame(1.0 / 60);
    EXPECT_TRUE(player().fireHold);
    EXPECT_TRUE(component<FPSWeaponInputController>("weaponButtons").isFirePressed)
        << "the weapon buttons hold fire too";
    engine_.consoleInput().release("Fire");
    engine_.runFrame(1.0 / 60);
    EXPECT_FALSE(player().fireHold);
    EXPECT_FALSE(component<FPSWeaponInputController>("weaponButtons").isFirePressed);

    EXPECT_TRUE(object("fireButton").activeSelf());
    // Goes through the toggle's own click, so the scene's link from the toggle to the stored
    // setting and the fire button is tested too.
    component<Toggle>("automaticToggle").click();
    EXPECT_EQ(Prefs::getInt("Automatic"), 1);
    EXPECT_FALSE(object("fireButton").activeSelf());
}

TEST_F(PlaySceneControlsTest, TheHealthButtonWithoutBoxesOpensThePanelForHealth) {
    player().hitPoints = 40;
    component<HealPlayerManager>("healthButton").HealPlayer();
    EXPECT_TRUE(object("playFundsPanel").activeSelf());
    EXPECT_EQ(Prefs::getInt("Health"), 1);
    // The open panel stops game time.
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(PlaySceneControlsTest, ThePlayersDeathFailsTheLevelAfterTheFade) {
    player().ApplyDamage(500);
    auto& controller = component<GamePlayUIControllerModified>("levelController");
    // The two runs bracket the fade: at 1.5 s it is showing and the level hasn't failed yet, and
    // by 2.2 s it has.
    runFor(1.5);
    EXPECT_FALSE(controller.LevelFaill);
    EXPECT_TRUE(object("deathFade").activeInHierarchy());
    runFor(0.7);
    EXPECT_TRUE(controller.LevelFaill);
}

}  // namespace
