#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/ConsoleChild.h"
#include "support/Picture.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

using testing::Picture;

// The game in a window under a virtual display, played as a player would: clicks where the widgets are drawn
// and keys through the window's own events, with each step's picture kept and checked. The pictures stay in
// STRIKEFORCE_SHOT_DIR (the build's test output) to be looked at.
class PlayThroughTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("STRIKEFORCE_BINARY");
        if (path == nullptr) {
            GTEST_SKIP() << "STRIKEFORCE_BINARY is not set";
        }
        if (std::getenv("DISPLAY") == nullptr) {
            GTEST_SKIP() << "no display";
        }
        const char* shots = std::getenv("STRIKEFORCE_SHOT_DIR");
        shotDirectory = shots != nullptr ? std::filesystem::path(shots) : directory.path();
        std::filesystem::create_directories(shotDirectory);
        game = std::make_unique<testing::ConsoleChild>(
            path,
            // In a window the console reads a script; this one is the pipe the test writes its lines into.
            std::vector<std::string>{"--seed", "1", "--data-dir", (directory / "data").string(), "--size",
                                     "1280x720", "--script", "/dev/stdin"},
            (directory / "stderr").string());
        ASSERT_TRUE(game->started());
    }

    void TearDown() override {
        if (game) {
            EXPECT_EQ(game->finish(), 0) << "a command failed; the game's standard error:\n" << errors();
        }
    }

    [[nodiscard]] std::string errors() const {
        std::ifstream in(directory / "stderr");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string ask(const std::string& command) { return game->ask(command); }

    // Where the object's widget is drawn; fails the test when it is not on a screen.
    Picture::Box rectOf(const std::string& object) {
        const std::string answer = ask("screenrect " + object);
        std::istringstream in(answer);
        Picture::Box box;
        in >> box.x >> box.y >> box.width >> box.height;
        EXPECT_FALSE(in.fail()) << "screenrect " << object << ": " << answer;
        return box;
    }

    // A click at the middle of the object's widget, through the window's events, and two frames for the
    // press and its release to be taken.
    void clickOn(const std::string& object) {
        const Picture::Box box = rectOf(object);
        ASSERT_EQ(ask("click " + std::to_string(box.x + box.width / 2) + " " +
                      std::to_string(box.y + box.height / 2)),
                  "ok")
            << object;
        ASSERT_EQ(ask("frames 3"), "ok");
    }

    Picture shoot(const std::string& name) {
        const std::string file = (shotDirectory / (name + ".png")).string();
        EXPECT_EQ(ask("screenshot " + file), "ok");
        Picture picture(file);
        EXPECT_TRUE(picture.loaded()) << file;
        EXPECT_EQ(picture.width(), 1280);
        EXPECT_EQ(picture.height(), 720);
        return picture;
    }

    // The widget's look, by its image's sprite, as the looks file colours it.
    Picture::Colour lookColour(const std::string& object) {
        const std::string sprite = ask("get Image@" + object + ".sprite");
        std::ifstream in(std::filesystem::path(STRIKEFORCE_TEST_DIR) / ".." / "assets" / "data" /
                         "looks.json");
        const nlohmann::json looks = nlohmann::json::parse(in, nullptr, false);
        const auto look = looks.is_object() ? looks["looks"].find(sprite) : nlohmann::json::const_iterator();
        if (!looks.is_object() || look == looks["looks"].end()) {
            ADD_FAILURE() << object << "'s sprite \"" << sprite << "\" has no look";
            return {};
        }
        return Picture::parse(look->value("color", std::string()));
    }

    // Most of the button's box is its look's colour (its label and rounded corners take the rest).
    void expectDrawnAsItsLook(const Picture& picture, const std::string& object) {
        const Picture::Box box = rectOf(object);
        EXPECT_GT(box.width, 20) << object;
        const Picture::Colour colour = lookColour(object);
        EXPECT_GT(picture.shareNear(box, colour, 6), 0.4)
            << object << " at " << box.x << " " << box.y << " " << box.width << "x" << box.height
            << " is not drawn in its look's colour " << colour.r << " " << colour.g << " " << colour.b;
    }

    // Pushes on through any full-screen ad the menu's buttons asked for.
    void closeAnyAd() {
        if (ask("sim ad showing") != "none") {
            EXPECT_EQ(ask("sim ad close"), "ok");
            EXPECT_EQ(ask("frames 2"), "ok");
        }
    }

    // A position answer, "[x, y, z]".
    struct Ground {
        float x = NAN;
        float y = NAN;
        float z = NAN;
    };
    static Ground groundOf(const std::string& position) {
        Ground ground;
        EXPECT_EQ(std::sscanf(position.c_str(), "[%f, %f, %f]", &ground.x, &ground.y, &ground.z), 3)
            << position;
        return ground;
    }

    // The test yard away from where the levels are built, the player at its near end facing along it, past
    // its crates and short of its weapon pick-up, with its soldiers 20 units and more ahead.
    void enterTheYard() {
        ASSERT_EQ(ask("call Templates.instantiate test_yard [400, 0, 400]").rfind("testYard#", 0), 0u)
            << "the test yard was not placed";
        ASSERT_EQ(ask("set FPSPlayer.position [400, 0.9, 388]"), "ok");
        ASSERT_EQ(ask("set FPSPlayer.rotation [0, 0, 0]"), "ok");
    }

    testing::TemporaryDirectory directory{"play-through"};
    std::filesystem::path shotDirectory;
    std::unique_ptr<testing::ConsoleChild> game;
};

TEST_F(PlayThroughTest, FromTheMenuThroughTheShopAndTheLevelsIntoALevelByClicks) {
    ASSERT_EQ(ask("scene"), "boot 0");
    ASSERT_EQ(ask("wait 11"), "ok");
    ASSERT_EQ(ask("scene"), "menu 1");
    ASSERT_EQ(ask("pref set LevelNumber int 1"), "ok");

    const Picture menu = shoot("1-menu");
    expectDrawnAsItsLook(menu, "playButton");
    clickOn("playButton");
    closeAnyAd();
    ASSERT_EQ(ask("active weaponShopPanel"), "true") << "the play button's click did not reach it";

    const Picture shop = shoot("2-weapon-shop");
    expectDrawnAsItsLook(shop, "shop_equipButton");
    EXPECT_LT(shop.shareNear(rectOf("playButton"), lookColour("playButton"), 6), 0.1)
        << "the menu still shows";
    clickOn("shop_equipButton");
    closeAnyAd();
    ASSERT_EQ(ask("active levelSelectionPanel"), "true");

    const Picture levels = shoot("3-level-selection");
    expectDrawnAsItsLook(levels, "levelSelectionLevel1");
    clickOn("levelSelectionLevel1");
    closeAnyAd();
    ASSERT_EQ(ask("active levelLoadingPanel"), "true");
    ASSERT_EQ(ask("wait 6"), "ok");
    ASSERT_EQ(ask("scene"), "gameplay 2");

    // The briefing types its lines, then offers its button.
    ASSERT_EQ(ask("wait 4"), "ok");
    ASSERT_EQ(ask("active briefingOkButton"), "true");
    const Picture briefing = shoot("4-briefing");
    expectDrawnAsItsLook(briefing, "briefingOkButton");
    clickOn("briefingOkButton");
    closeAnyAd();
    ASSERT_EQ(ask("active briefingPanel"), "false");
    ASSERT_EQ(ask("frames 5"), "ok");

    const Picture playing = shoot("5-playing");
    // The crosshair: its bright strokes around the middle of the screen, where its widget is.
    const Picture::Box crosshair = rectOf("crosshair");
    EXPECT_NEAR(crosshair.x + crosshair.width / 2, 640, 1);
    EXPECT_NEAR(crosshair.y + crosshair.height / 2, 360, 1);
    const auto bright = [](Picture::Colour pixel) { return pixel.r > 225 && pixel.g > 225 && pixel.b > 225; };
    EXPECT_GT(playing.count(crosshair, bright), 40) << "no crosshair at the centre";
    EXPECT_EQ(playing.count({crosshair.x - 80, crosshair.y, 64, 64}, bright), 0) << "bright beside it too";

    // The 3D view alone, with the play screen's canvas switched off: the sky above, the level's ground below
    // the horizon, and the held gun lit, so its faces differ.
    ASSERT_EQ(ask("set Canvas@gameplayCanvas.enabled false"), "ok");
    ASSERT_EQ(ask("frames 2"), "ok");
    const Picture view = shoot("6-view-alone");
    // Below the banner the ads put along the top.
    const Picture::Colour sky = view.at(640, 150);
    EXPECT_GT(view.shareNear({0, 100, 1280, 150}, sky, 24), 0.5) << "no sky above";
    EXPECT_LT(view.shareNear({0, 440, 600, 280}, sky, 24), 0.1) << "no ground below the horizon";
    EXPECT_GT(view.distinctColours({0, 0, 1280, 720}), 20u) << "the 3D view is nearly one flat colour";
    EXPECT_GE(view.distinctColours({880, 480, 400, 240}), 3u) << "no lit gun in the right hand";
    ASSERT_EQ(ask("set Canvas@gameplayCanvas.enabled true"), "ok");
}

// A first start that needs the user's consent shows the consent form over the boot screen; a click on its
// accept button, found where it is drawn in its colour, answers it, and the game goes on to the menu.
TEST_F(PlayThroughTest, TheConsentFormIsShownWhenConsentIsRequiredAndAnsweredByAClick) {
    ASSERT_EQ(ask("sim consent required"), "ok");
    ASSERT_EQ(ask("wait 1.5"), "ok");
    ASSERT_EQ(ask("sim consent form"), "showing");
    const Picture form = shoot("0-consent-form");

    std::ifstream in(std::filesystem::path(STRIKEFORCE_TEST_DIR) / ".." / "assets" / "data" /
                     "sdkoverlay.json");
    const nlohmann::json overlay = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(overlay.is_object() && overlay.contains("colours"));
    const Picture::Colour panel = Picture::parse(overlay["colours"].value("panel", std::string()));
    const Picture::Colour button = Picture::parse(overlay["colours"].value("button", std::string()));
    EXPECT_GT(form.shareNear({440, 330, 400, 80}, panel, 6), 0.6) << "no form's panel in the middle";

    // The accept button: the box around every pixel in its colour.
    const auto isButton = [&button](Picture::Colour pixel) { return Picture::near(pixel, button, 6); };
    ASSERT_GT(form.count({0, 0, 1280, 720}, isButton), 2000) << "no accept button drawn";
    int left = 1280;
    int top = 720;
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < form.height(); ++y) {
        for (int x = 0; x < form.width(); ++x) {
            if (isButton(form.at(x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_EQ(ask("click " + std::to_string((left + right) / 2) + " " + std::to_string((top + bottom) / 2)),
              "ok");
    ASSERT_EQ(ask("frames 3"), "ok");
    EXPECT_EQ(ask("sim consent form"), "none");
    EXPECT_EQ(ask("log count Google Mobile Ads consent updated."), "1");
    ASSERT_EQ(ask("wait 11"), "ok");
    EXPECT_EQ(ask("scene"), "menu 1");
    const Picture menu = shoot("0-after-consent-menu");
    EXPECT_LT(menu.shareNear({440, 330, 400, 80}, panel, 6), 0.1) << "the form is still up";
}

// Play with the keyboard and the mouse: W walks, the captured mouse turns, its button fires, and the
// ammunition read-out counts the shot.
TEST_F(PlayThroughTest, WalksTurnsAndFiresWithTheKeyboardAndTheMouse) {
    // The pistol, owned and equipped as the weapon shop leaves it.
    ASSERT_EQ(ask("wait 11"), "ok");
    ASSERT_EQ(ask("pref set Weapon_1 int 1"), "ok");
    ASSERT_EQ(ask("pref set SlectedWeaponIndex int 1"), "ok");
    ASSERT_EQ(ask("load gameplay"), "ok");
    ASSERT_EQ(ask("wait 4"), "ok");
    clickOn("briefingOkButton");
    ASSERT_EQ(ask("active briefingPanel"), "false");
    enterTheYard();
    ASSERT_EQ(ask("frames 5"), "ok");

    const Ground start = groundOf(ask("get FPSPlayer.position"));
    ASSERT_EQ(ask("key W down"), "ok");
    ASSERT_EQ(ask("wait 0.5"), "ok");
    ASSERT_EQ(ask("key W up"), "ok");
    ASSERT_EQ(ask("frames 2"), "ok");
    const Ground walked = groundOf(ask("get FPSPlayer.position"));
    EXPECT_GT(std::hypot(walked.x - start.x, walked.z - start.z), 1) << "W did not walk";
    ASSERT_EQ(ask("frames 10"), "ok");
    const Ground stopped = groundOf(ask("get FPSPlayer.position"));
    EXPECT_NEAR(stopped.x, walked.x, 1e-3) << "still walking once W is up";
    EXPECT_NEAR(stopped.z, walked.z, 1e-3) << "still walking once W is up";
    EXPECT_NEAR(stopped.y, start.y, 0.05) << "walked off the yard's ground";

    // Tab captures the pointer: from then on the mouse looks around and its button fires.
    ASSERT_EQ(ask("key Tab tap"), "ok");
    ASSERT_EQ(ask("frames 2"), "ok");
    const std::string facing = ask("get FPSPlayer.rotation");
    ASSERT_EQ(ask("mouse 60 0"), "ok");
    ASSERT_EQ(ask("frames 2"), "ok");
    const std::string turned = ask("get FPSPlayer.rotation");
    EXPECT_NE(turned, facing) << "the mouse did not turn the player";
    shoot("7-turned");

    const std::string loaded = ask("get PlayerWeapons.ammoReadout.text");
    ASSERT_NE(loaded, "") << "no ammunition read-out";
    ASSERT_EQ(ask("click 640 360"), "ok");
    ASSERT_EQ(ask("frames 20"), "ok");
    EXPECT_NE(ask("get PlayerWeapons.ammoReadout.text"), loaded) << "the click fired nothing";
    EXPECT_EQ(ask("get FPSPlayer.rotation"), turned) << "the captured click turned the player";
    shoot("8-fired");
}

}  // namespace
}  // namespace platform
