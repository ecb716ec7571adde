/*
 * Tests a tile that either cycles through banners or keeps one random pick, and opens the store
 * address belonging to the banner it shows. The tests load a one-object scene through startTile,
 * which also runs a first frame, then let game time pass and read the sprite of the tile's Image.
 * Image, GameAds and Button sit on the same object, so a click takes the route wired in the scene
 * data.
 */
#include <set>

#include "frontend/FrontendFixture.h"
#include "frontend/GameAds.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"

using namespace platform;

namespace {

class GameAdsTest : public frontend::testing::FrontendFixture {
  protected:
    void startTile(bool randomMode, std::string_view urls = R"(["https://a.example/0", "https://a.example/1",
        "https://a.example/2"])") {
        // The sprite starts as "shipped", a name outside the banner list, so a test can tell an
        // untouched tile from one showing banner0.
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "tile", "components": [
            {"type": "Image", "sprite": "shipped"},
            {"type": "GameAds", "AllAdsTextures": ["banner0", "banner1", "banner2"], "AllGamesURL": )" +
                              std::string(urls) + R"(, "GameIndex": 0, "RandomMode": )" +
                              (randomMode ? "true" : "false") + R"(},
            {"type": "Button", "onClick": [{"target": "tile", "call": "GameAds.DownloadBtnClick"}]}]}]})"))
            << logText();
        runFrames(1);
    }
    GameAds& tile() { return component<GameAds>("tile"); }
    std::string shown() { return component<Image>("tile").sprite; }
};

TEST_F(GameAdsTest, CyclingShowsEachBannerInTurnEveryFiveSeconds) {
    startTile(false);
    EXPECT_EQ(tile().Ad.get(), &component<Image>("tile"));
    // TotalAds holds the last index, not the count: 2 for three banners.
    EXPECT_EQ(tile().TotalAds, 2);
    struct Step {
        double until;
        const char* banner;
    };
    for (const Step step : {Step{4.9, "shipped"}, Step{5.1, "banner1"}, Step{9.9, "banner1"},
                            Step{10.1, "banner2"}, Step{15.1, "banner0"}, Step{20.1, "banner1"}}) {
        // Steps give absolute times while runFor takes a duration, hence the subtraction.
        // GameIndex starts at 0 and moves on before it is shown, so the first change brings
        // banner1, and banner0 comes up after the wrap at 15 s.
        runFor(step.until - Time::time(), 0.02);
        EXPECT_EQ(shown(), step.banner) << "at " << step.until << " s";
    }
}

TEST_F(GameAdsTest, RandomModeNeverDrawsTheLastBannerAndKeepsItsPick) {
    startTile(true);
    const std::string first = shown();
    EXPECT_TRUE(first == "banner0" || first == "banner1") << first;
    runFor(12, 0.02);
    EXPECT_EQ(shown(), first) << "no cycling in random mode";

    std::set<int> drawn;
    for (int i = 0; i < 200; ++i) {
        tile().ShowRandomAds();
        drawn.insert(tile().GameIndex);
    }
    // Comparing whole sets checks both sides: 0 and 1 must each turn up within 200 draws, and 2
    // must not.
    EXPECT_EQ(drawn, (std::set<int>{0, 1}));
}

TEST_F(GameAdsTest, PressingTheTileOpensTheStorePageOfTheBannerShown) {
    startTile(false);
    runFor(5.1, 0.02);
    ASSERT_EQ(shown(), "banner1");
    EXPECT_TRUE(component<Button>("tile").click());
    EXPECT_EQ(Device::lastOpenedUrl(), "https://a.example/1");
}

TEST_F(GameAdsTest, ListsOfDifferentLengthsLeaveTheTileAsItIsWithOneLine) {
    startTile(false, R"(["https://a.example/0"])");
    EXPECT_EQ(logged("GameAds \"tile\": 3 banners for 1 store addresses"), 1u) << logText();
    runFor(6, 0.02);
    EXPECT_EQ(shown(), "shipped");

    tile().GameIndex = 2;
    tile().DownloadBtnClick();
    EXPECT_EQ(logged("no store address for banner 2"), 1u);
    EXPECT_EQ(Device::lastOpenedUrl(), "");
}

}  // namespace
