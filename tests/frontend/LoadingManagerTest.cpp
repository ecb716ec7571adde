/*
 * Tests a loading screen that fills its bars, turns its spinners, requests ads, and then either
 * swaps itself for a panel or loads a scene. What happens at the end depends on where it runs:
 * outside the boot scene a held load is let in after five seconds, while in the boot scene it
 * stays held and the ad layer may move on to the menu. The tests write the loader into a named
 * scene with loadNamed, advance time past the expected moments, and compare the active scene and
 * the ad manager's request list.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "frontend/FrontendFixture.h"
#include "frontend/LoadingManager.h"
#include "missions/rotateObject.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

using Requests = std::vector<std::string>;

// An ad manager that only takes requests, two bars that start empty and three spinners that stand still.
std::string loaderScene(const std::string& loader,
                        const std::string& adManager = R"({"type": "AdManager"})") {
    // The ad component can be replaced per test: one with a MenuSceneName makes the ad layer
    // change scenes, and another component type leaves the scene without an ad manager.
    return R"({"objects": [
        {"id": "ads", "components": [)" +
           adManager + R"(]},
        {"id": "bar1", "components": [{"type": "Image", "fillAmount": 0}]},
        {"id": "bar2", "components": [{"type": "Image", "fillAmount": 0}]},
        {"id": "spin1", "components": [{"type": "rotateObject", "speed": 90, "enabled": false}]},
        {"id": "spin2", "components": [{"type": "rotateObject", "speed": 90, "enabled": false}]},
        {"id": "spin3", "components": [{"type": "rotateObject", "speed": 90, "enabled": false}]},
        {"id": "next", "active": false},
        {"id": "loading", "components": [{"type": "LoadingManager", "LoadingBars": ["bar1", "bar2"],
            "RotateLoadingBars": ["spin1", "spin2", "spin3"], )" +
           loader + R"(}]}]})";
}

class LoadingManagerTest : public frontend::testing::FrontendFixture {
  protected:
    void SetUp() override {
        // LoadingSceneIndex counts in this order: 0 is boot, 1 is menu and 2 is gameplay.
        writeBuildOrder({"boot", "menu", "gameplay"});
        writeScene("gameplay", R"({"objects": [{"id": "level"}]})");
        writeScene("menu", R"({"objects": [{"id": "mainMenu"}]})");
    }

    float fill(std::string_view bar) { return component<Image>(bar).fillAmount(); }
    Requests requests() { return Singleton<Morvane::AdManager>::Instance()->requests; }
    std::string activeScene() { return scenes().activeScene().name; }
    LoadingManager& loader() { return component<LoadingManager>("loading"); }
};

TEST_F(LoadingManagerTest, BarsFillInTenSecondsInTheBootSceneAndInTheirWaitElsewhere) {
    const struct {
        const char* scene;
        float wait;
        double after;
        float filled;
    } cases[] = {
        {"boot", 2, 5, 0.5f}, {"boot", 2, 10.1, 1}, {"menu", 2, 1, 0.5f},
        {"menu", 2, 2.1, 1},  {"menu", 0, 0, 1},
    };
    for (const auto& c : cases) {
        const std::string loaderFields = R"("LoadingSceneIndex": 2, "wait": )" + std::to_string(c.wait);
        // Writes the loader over the plain scene file from SetUp when the case runs in the menu.
        loadNamed(c.scene, loaderScene(loaderFields));
        runFrames(1, 1.0 / 60);
        runFor(c.after);
        const std::string what = std::string(c.scene) + " with wait " + std::to_string(c.wait) + " after " +
                                 std::to_string(c.after) + " s";
        // The tolerance covers the extra first frame: 1/60 s of a 2 s wait moves the bar by about
        // 0.008.
        EXPECT_NEAR(fill("bar1"), c.filled, 0.02f) << what;
        EXPECT_NEAR(fill("bar2"), c.filled, 0.02f) << what;
    }
}

TEST_F(LoadingManagerTest, AFullBarTurnsEverySpinnerButTheLast) {
    loadNamed("menu", loaderScene(R"("LoadingSceneIndex": 2, "wait": 0)"));
    runFrames(1);
    EXPECT_FALSE(component<rotateObject>("spin1").enabled()) << "a bar that fills this frame turns them next";
    runFrames(1);
    EXPECT_TRUE(component<rotateObject>("spin1").enabled());
    EXPECT_TRUE(component<rotateObject>("spin2").enabled());
    EXPECT_FALSE(component<rotateObject>("spin3").enabled());

    // The last spinner in the list is left out, so a list of one has nothing to turn.
    loader().RotateLoadingBars = {&object("spin3")};
    component<rotateObject>("spin3").setEnabled(false);
    runFrames(2);
    EXPECT_FALSE(component<rotateObject>("spin3").enabled()) << "a single spinner never turns";
}

TEST_F(LoadingManagerTest, OutsideTheBootSceneTheLoadHoldsThenFiveSecondsLaterTheSceneComes) {
    // Time is stopped beforehand, so a scale of 1 after the first frame can be put down to the
    // loading screen.
    Time::setTimeScale(0);
    loadNamed("menu", loaderScene(R"("LoadingSceneIndex": 2, "wait": 2)"));
    runFrames(1, 1.0 / 60);
    EXPECT_EQ(Time::timeScale(), 1) << "the loading screen runs time";
    EXPECT_EQ(logged("Code In Loading"), 1u);
    EXPECT_EQ(requests(), (Requests{"ShowBanner", "HideBanner02", "ShowAdmobBannerRectangle"}));

    // The load reaches its plateau at about 0.25 s and waits five seconds from there, so the scene
    // is due near 5.25 s. The checks at about 5 s and 5.5 s lie on either side of it.
    runFor(5);
    ASSERT_TRUE(loader().AsyOp);
    EXPECT_EQ(loader().AsyOp->progress(), SceneLoad::kHeldProgress);
    EXPECT_FALSE(loader().AsyOp->allowSceneActivation());
    EXPECT_EQ(activeScene(), "menu");

    // Copied before the scene change, because the loader goes away with the menu scene.
    const auto load = loader().AsyOp;
    runFor(0.5);
    EXPECT_EQ(activeScene(), "gameplay");
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(requests(), (Requests{"ShowBanner", "HideBanner02", "ShowAdmobBannerRectangle",
                                    "HideAdmobBannerRectangle", "ShowBanner02"}));
}

TEST_F(LoadingManagerTest, TheBootScreenAsksForAnInterstitialEveryNineSecondsAndNeverLetsItsLoadIn) {
    loadNamed("boot", loaderScene(R"("LoadingSceneIndex": 1, "wait": 2)"));
    // The load holds from 0.25 s: an interstitial 3 s later, the banners swapped 6 s after that, and again.
    const struct {
        double at;
        std::size_t made;
    } checkpoints[] = {
        {3.2, 3}, {3.35, 4}, {9.2, 4}, {9.35, 6}, {12.2, 6}, {12.35, 7}, {21.2, 9}, {21.35, 10},
    };
    double elapsed = 0;
    for (const auto& checkpoint : checkpoints) {
        // Checkpoints are absolute, so each pass runs just the time since the previous one.
        runFor(checkpoint.at - elapsed);
        elapsed = checkpoint.at;
        EXPECT_EQ(requests().size(), checkpoint.made) << "after " << checkpoint.at << " s";
    }
    EXPECT_EQ(activeScene(), "boot");
    EXPECT_FALSE(loader().AsyOp->isDone());
    EXPECT_EQ(requests(),
              (Requests{"ShowBanner", "HideBanner02", "ShowAdmobBannerRectangle", "RequestInterstitial",
                        "HideAdmobBannerRectangle", "ShowBanner02", "RequestInterstitial",
                        "HideAdmobBannerRectangle", "ShowBanner02", "RequestInterstitial"}));
}

TEST_F(LoadingManagerTest, TheAdLayerLeadsTheBootSceneToTheMenuAndTheHeldLoadIsDropped) {
    // The loader aims at gameplay and the ad layer at the menu, so the scene that appears shows
    // which of the two won.
    loadNamed("boot", loaderScene(R"("LoadingSceneIndex": 2, "wait": 2)",
                                  R"({"type": "AdManager", "MenuSceneName": "menu"})"));
    runFor(10.4);
    EXPECT_EQ(activeScene(), "boot");
    // Held on to across the change, so that the fate of the boot screen's own load can still be
    // asked for afterwards.
    const auto held = loader().AsyOp;
    runFor(0.2);
    EXPECT_EQ(activeScene(), "menu");
    EXPECT_NE(find("mainMenu"), nullptr);
    EXPECT_EQ(find("level"), nullptr) << "the boot screen's own load never replaces the menu";
    EXPECT_TRUE(held->discarded());
    EXPECT_NE(Singleton<Morvane::AdManager>::Instance(), nullptr) << "the ad manager lives on";
    // One more second gives a late activation of the dropped load the chance to show itself.
    runFor(1);
    EXPECT_EQ(activeScene(), "menu");
}

TEST_F(LoadingManagerTest, APanelScreenSwapsItselfForItsPanelOnceAndRestartsItsBarsWhenShownAgain) {
    // Index 1 picks "next"; the empty entry in front of it shows that panels are addressed by
    // position. With a wait of 1 the swap falls between 2.9 and 3.1 s, well after the bars are
    // full.
    loadNamed("menu", loaderScene(R"("wait": 1, "panelIndex": 1, "gamepanesl": [null, "next"])"));
    runFor(2.9);
    EXPECT_FALSE(object("next").activeSelf());
    EXPECT_EQ(fill("bar1"), 1);
    runFor(0.2);
    EXPECT_TRUE(object("next").activeSelf());
    EXPECT_FALSE(object("loading").activeSelf());
    EXPECT_EQ(requests(), (Requests{"ShowBanner", "HideBanner02", "ShowAdmobBannerRectangle", "ShowBanner02",
                                    "HideAdmobBannerRectangle"}));
    EXPECT_EQ(scenes().activeScene().name, "menu") << "a panel screen loads no scene";

    // Showing the screen again empties the bars at once, with no frame run in between.
    object("next").setActive(false);
    object("loading").setActive(true);
    EXPECT_EQ(fill("bar1"), 0);
    EXPECT_EQ(fill("bar2"), 0);
    // Four seconds is longer than the first run needed for its swap, so a second swap would have
    // shown by now.
    runFor(4);
    EXPECT_FALSE(object("next").activeSelf()) << "its task ran once";
    EXPECT_TRUE(object("loading").activeSelf());
    EXPECT_EQ(fill("bar1"), 1);
}

TEST_F(LoadingManagerTest, WithoutAnAdManagerTheScreenStillLoads) {
    // An Image stands in the ad manager's place, so the "ads" object exists but no manager does.
    // The load must keep the same timing as with one.
    loadNamed("menu", loaderScene(R"("LoadingSceneIndex": 2, "wait": 2)", R"({"type": "Image"})"));
    runFor(5.5);
    EXPECT_EQ(activeScene(), "gameplay");
}

TEST_F(LoadingManagerTest, APanelIndexOutsideItsPanelsMeansASceneLoad) {
    loadNamed("menu",
              loaderScene(R"("LoadingSceneIndex": 2, "wait": 2, "panelIndex": 3, "gamepanesl": ["next"])"));
    runFor(5.5);
    EXPECT_EQ(activeScene(), "gameplay");
}

}  // namespace
