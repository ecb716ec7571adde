/*
 * Loads the game's boot, menu and gameplay scenes in a headless engine, works them with a
 * simulated pointer and checks where things lie, which panels are active and what colours come
 * out. Time moves only through run(), in fixed steps, and pointer input takes effect in the frames
 * run after it. shoot() draws the screens as they stand without running a frame. The captured log,
 * the preferences and the loaded data assets are shared state: tests store the level number before
 * loading the scene and clear the log before counting its messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "level/BW_Timer.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneReader.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/input/ConsoleInputSource.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"
#include "support/UiFrame.h"

namespace {

using namespace platform;

// Two thirds of a 1920 × 1080 reference: a length of 420 there comes out as 280 pixels here.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// The game's own scenes drawn at 1280 × 720, as the window shows them. With STRIKEFORCE_SHOTS_DIR set, each
// screen drawn is also written there as a PNG to look at.
class ScreensTest : public ::testing::Test {
  protected:
    ScreensTest() : engine_(STRIKEFORCE_ASSET_DIR) {
        // Loaded data assets are not tied to one engine, so they are dropped here and again in the
        // destructor, to keep one test's from reaching the next.
        DataAsset::unloadAll();
        // A static, so it is set for each test rather than left as the last one had it.
        BW_Timer::isTimerPaused = true;
        Log::setEnabled(true);
        Log::setCapturing(true);
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
        Screen::setSize(kWidth, kHeight);
        renderer_.setFont(frame_.font());
    }
    ~ScreensTest() override { DataAsset::unloadAll(); }

    void load(const char* scene) {
        ASSERT_TRUE(engine_.scenes().loadNow(scene));
        run(2);
    }
    // Each frame is 1/60 s of game time however long it takes to compute, so run(240) is always
    // four seconds.
    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.runFrame(1.0 / 60);
        }
    }
    // An unknown id fails the test, but a new empty object is returned so that the caller still
    // has a valid reference and the test can go on.
    GameObject& object(std::string_view id) {
        GameObject* found = engine_.world().findById(id);
        EXPECT_NE(found, nullptr) << id;
        return found != nullptr ? *found : engine_.world().create("missing");
    }
    // The off list is worked first, so an id given in both lists ends up active.
    void show(std::initializer_list<std::string_view> on, std::initializer_list<std::string_view> off) {
        for (std::string_view id : off) {
            object(id).setActive(false);
        }
        for (std::string_view id : on) {
            object(id).setActive(true);
        }
    }
    // Press and release get a frame each; with both in one frame there would be no frame in which
    // the button is held. The position is in screen pixels, as centreOf() returns it.
    void click(float x, float y) {
        engine_.consoleInput().placePointer({x, y});
        engine_.consoleInput().press(EventSystem::kPointerButton);
        run(1);
        engine_.consoleInput().release(EventSystem::kPointerButton);
        run(1);
    }
    Vector2 centreOf(std::string_view id) {
        UiPlacement placement;
        EXPECT_TRUE(UiLayout::placementOf(object(id), kWidth, kHeight, placement)) << id;
        return placement.centre();
    }

    // Draws the screens as they stand; the pixels, written out when asked.
    std::vector<std::uint8_t> shoot(const std::string& name) {
        ImDrawList& list = frame_.begin();
        renderer_.draw(list, kWidth, kHeight);
        // An empty screen would rasterise without complaint, so the widgets drawn are counted.
        EXPECT_GT(renderer_.stats().widgets, 0) << name << ": nothing drawn";
        auto pixels = frame_.rasterise(frame_.end());
        // Without the variable no file is written; the pixels are returned either way.
        if (const char* folder = std::getenv("STRIKEFORCE_SHOTS_DIR")) {
            EXPECT_TRUE(frame_.writePng(std::filesystem::path(folder) / (name + ".png"), pixels)) << name;
        }
        return pixels;
    }

    Engine engine_;
    platform::testing::UiFrame frame_{kWidth, kHeight};
    UiRenderer renderer_;

  private:
    // Declared before the store, whose file lies in it: members are destroyed in reverse order, so
    // the store goes before its folder.
    platform::testing::TemporaryDirectory directory_{"screens"};
    platform::testing::TestPreferenceStore prefs_{directory_ / "prefs.db"};
};

TEST_F(ScreensTest, EverySpriteTheScenesNameHasALook) {
    // Gathers every missing name before failing, so one run gives the whole list. As a set it
    // names a sprite once per scene however many objects use it.
    std::set<std::string> missing;
    for (const char* scene : {"boot", "menu", "gameplay"}) {
        // The scene is only read into objects, not loaded into the engine, so sprites on screens
        // that would start hidden are checked as well.
        SceneReader reader(scene);
        std::ifstream in(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "scenes" /
                         (std::string(scene) + ".json"));
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto objects = reader.read(text);
        ASSERT_TRUE(objects) << scene;
        for (const auto& made : *objects) {
            // An empty name means that no sprite is set, which is allowed.
            auto check = [&](const std::string& sprite) {
                if (!sprite.empty() && renderer_.looks().find(sprite) == nullptr) {
                    missing.insert(std::string(scene) + ": " + sprite);
                }
            };
            for (const Image* image : made->getComponents<Image>()) {
                check(image->sprite);
            }
            // Touch controls and radar markers name their sprites in fields of their own, so a
            // search of the images alone would miss them.
            for (const TouchControls* controls : made->getComponents<TouchControls>()) {
                for (const TouchControl& control : controls->controls) {
                    check(control.sprite);
                }
            }
            for (const RadarMarker* marker : made->getComponents<RadarMarker>()) {
                check(marker->icon);
            }
        }
    }
    std::string list;
    for (const std::string& name : missing) {
        list += name + "\n";
    }
    EXPECT_TRUE(missing.empty()) << "sprites with no look:\n" << list;
}

TEST_F(ScreensTest, TheMenusPlayButtonIsOnScreenDrawnAndClickable) {
    load("menu");
    UiPlacement play;
    ASSERT_TRUE(UiLayout::placementOf(object("playButton"), kWidth, kHeight, play));
    // 420 × 120 at 80 below the middle of a screen two thirds of the reference.
    EXPECT_NEAR(play.centre().x, 640, 0.01f);
    EXPECT_NEAR(play.centre().y, 360 + 80, 0.01f);
    // width() is in unscaled units, so the scale is applied here: 420 × 2/3 = 280.
    EXPECT_NEAR(play.width() * play.scaleX(), 280, 0.01f);
    for (const Vector2 corner : play.corners()) {
        EXPECT_TRUE(corner.x >= 0 && corner.x <= kWidth && corner.y >= 0 && corner.y <= kHeight);
    }

    // Drawn in its look's green, away from its label.
    const auto pixels = shoot("menu");
    // The button spans 500 to 780 across, 140 either side of 640, so x = 520 lies 20 pixels inside
    // its left edge.
    const std::uint32_t colour = frame_.pixel(pixels, 640 - 120, 440);
    // The pixel is packed as 0xRRGGBB.
    const int red = static_cast<int>(colour >> 16);
    const int green = static_cast<int>((colour >> 8) & 0xFF);
    const int blue = static_cast<int>(colour & 0xFF);
    // A margin of 40 asks for a clear green, not an exact shade, so the look can be tuned a little
    // without breaking the test.
    EXPECT_GT(green, red + 40) << std::hex << colour;
    EXPECT_GT(green, blue + 40) << std::hex << colour;

    click(640, 440);
    EXPECT_FALSE(object("mainMenuPanel").activeSelf()) << "play leaves the main menu";
}

TEST_F(ScreensTest, TheBootScreenShowsItsBarsFilling) {
    load("boot");
    // 300 frames are five seconds, half of the bar's ten.
    run(60 * 5);
    shoot("boot");
    // Half way through its ten seconds the bar reaches the middle of its frame and no further.
    UiPlacement bar;
    ASSERT_TRUE(UiLayout::placementOf(object("bootBar"), kWidth, kHeight, bar));
    const Vector2 centre = bar.centre();
    ImDrawList& list = frame_.begin();
    renderer_.draw(list, kWidth, kHeight);
    const auto pixels = frame_.rasterise(frame_.end());
    // The two samples lie a quarter of the bar's width either side of its middle. Half filled, the
    // left one is in the filled part and the right one in the empty part; a bar wholly empty or
    // wholly full would give the same colour twice.
    const float quarter = bar.width() * bar.scaleX() / 4;
    EXPECT_NE(frame_.pixel(pixels, static_cast<int>(centre.x - quarter), static_cast<int>(centre.y)),
              frame_.pixel(pixels, static_cast<int>(centre.x + quarter), static_cast<int>(centre.y)))
        << "the filled part differs from the empty one";
}

TEST_F(ScreensTest, TheMenuScreensDrawWithoutUnknownSprites) {
    load("menu");
    // Capturing has been on since the constructor; clearing here limits the count below to what
    // these screens log.
    Log::capture().clear();
    const struct {
        const char* name;
        std::initializer_list<std::string_view> on;
    } screens[] = {
        {"menu_level_selection", {"levelSelectionPanel"}},
        {"menu_weapon_shop", {"weaponShopPanel"}},
        {"menu_store", {"storePanel"}},
        {"menu_settings", {"settingsPanel"}},
        {"menu_spin", {"spinPanel"}},
        {"menu_daily_reward", {"dailyRewardPanel"}},
        {"menu_quit", {"exitPanel"}},
    };
    for (const auto& screen : screens) {
        // Every panel goes off first, the main menu included, so that each picture shows one
        // screen with nothing left from the turn before.
        show({}, {"levelSelectionPanel", "weaponShopPanel", "storePanel", "settingsPanel", "spinPanel",
                  "dailyRewardPanel", "exitPanel", "mainMenuPanel"});
        show(screen.on, {});
        run(2);
        shoot(screen.name);
    }
    EXPECT_EQ(Log::capture().count("no look for sprite"), 0u);

    // The level selection's pages dragged by the pointer: past half a page, the second page snaps in.
    show({"levelSelectionPanel"}, {"settingsPanel", "exitPanel"});
    run(1);
    engine_.consoleInput().placePointer({1000, 400});
    engine_.consoleInput().press(EventSystem::kPointerButton);
    run(1);
    // From 1000 to 250 the pointer travels 750 pixels, more than half of the 1280-pixel screen.
    // Each step gets its own frame, so the movement arrives as a drag and not as one jump.
    for (const float x : {800.0f, 600.0f, 400.0f, 250.0f}) {
        engine_.consoleInput().placePointer({x, 400});
        run(1);
    }
    engine_.consoleInput().release(EventSystem::kPointerButton);
    run(1);
    // Pages count from 0, so 1 is the second.
    EXPECT_EQ(object("levelSelectionScroll").getComponent<HorizontalScrollSnap>()->currentPage, 1);
    // The loading panel would be the sign of a level chosen: letting go after a drag must not
    // count as a click on the button where it began.
    EXPECT_FALSE(object("levelLoadingPanel").activeSelf())
        << "the drag began on a level button but chose none";
    shoot("menu_level_selection_page2");
    show({}, {"levelSelectionPanel"});

    // The settings with a drop-down opened by the pointer: its options over the screen.
    show({"settingsPanel"}, {"exitPanel"});
    const Vector2 sound = centreOf("soundDropDown");
    click(sound.x, sound.y);
    // The open list is asked of the event system, as it is not a panel of the scene that could be
    // looked up by id.
    ASSERT_NE(EventSystem::current()->openDropdown(), nullptr);
    shoot("menu_settings_dropdown");
}

TEST_F(ScreensTest, TheGameplayScreensAreLaidOutAndDrawn) {
    // Stored before the scene loads, so that the level finds its number there when it starts.
    Prefs::setInt("LevelNumber", 3);
    load("gameplay");
    Log::capture().clear();
    run(240);  // the briefing types its lines
    shoot("gameplay_briefing");
    ASSERT_TRUE(object("briefingOkButton").activeInHierarchy()) << "typing has ended";

    const Vector2 ok = centreOf("briefingOkButton");
    click(ok.x, ok.y);
    ASSERT_TRUE(object("gamePlayPanel").activeInHierarchy());
    ASSERT_FALSE(object("briefingPanel").activeInHierarchy()) << "the OK button starts play";
    run(30);
    const auto play = shoot("gameplay_play");
    // The crosshair at the centre, the pause button along the top, right of the enemies read-out.
    EXPECT_NEAR(centreOf("crosshair").x, kWidth / 2.0f, 0.5f);
    EXPECT_NEAR(centreOf("crosshair").y, kHeight / 2.0f, 0.5f);
    const Vector2 pause = centreOf("pauseButton");
    EXPECT_GT(pause.x, centreOf("enemiesText").x + 100);
    EXPECT_LT(pause.y, kHeight * 0.1f);
    // Only the UI is drawn into this frame, no game world behind it, so a pixel of 0 means that
    // nothing was drawn there.
    EXPECT_NE(frame_.pixel(play, kWidth / 2 + 14, kHeight / 2), 0u) << "the crosshair's arm is drawn";

    // A task phase: the notification and the countdown under the read-outs at the top.
    show({"notificationPanel", "timerPanel"}, {});
    // The task phase is not played: its panels and a long line of text are set by hand. No frame
    // runs before the picture, so the level's own code cannot change them first.
    object("notificationText").getComponent<Text>()->text =
        "New Gun is visible in radar Pick It before Time out!";
    shoot("gameplay_play_task");
    EXPECT_LT(centreOf("countdownText").y, kHeight / 2.0f);
    show({}, {"notificationPanel", "timerPanel"});

    click(pause.x, pause.y);
    ASSERT_TRUE(object("pausePanel").activeInHierarchy());
    shoot("gameplay_pause");
    const Vector2 resume = centreOf("resumeButton");
    click(resume.x, resume.y);
    ASSERT_FALSE(object("pausePanel").activeInHierarchy());

    // The level is won through its controller rather than by play; the six seconds after it give
    // the results time to come up.
    GamePlayUIControllerModified::share.get()->LevelUpMethod();
    run(60 * 6);
    ASSERT_TRUE(object("levelUpPanel").activeInHierarchy());
    shoot("gameplay_results");
    const Vector2 claim = centreOf("claimButton");
    click(claim.x, claim.y);
    run(60 * 3);
    shoot("gameplay_results_stars");
    // Covers every picture since the log was cleared, from the briefing to the stars.
    EXPECT_EQ(Log::capture().count("no look for sprite"), 0u);
}

TEST_F(ScreensTest, TheFailedAndLoadingScreensAreDrawn) {
    Prefs::setInt("LevelNumber", 1);
    load("gameplay");
    // Play is started and then failed by direct calls, with no frame between them, so the test
    // need not wait for the briefing to type its lines.
    GamePlayUIControllerModified::share.get()->ObjectstartBtnClikck();
    GamePlayUIControllerModified::share.get()->LevelFailMethod();
    run(60 * 3);
    ASSERT_TRUE(object("levelFailedPanel").activeInHierarchy());
    shoot("gameplay_failed");
    // The loading panel is switched on by hand, so it can be drawn without a scene change being
    // asked for.
    show({"loadingPanelBack"}, {"levelFailedPanel"});
    run(60);
    shoot("gameplay_loading");
}

}  // namespace
