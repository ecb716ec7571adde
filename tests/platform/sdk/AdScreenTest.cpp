/*
 * Drives AdScreen directly, with no ad network behind it. A full-screen ad goes up through
 * cover(), which returns a token for uncover(), or 0 if another ad is already up; banners have
 * tokens of their own and can be up together. This state is static, so each test takes down what
 * it puts up.
 */
#include <string>

#include "MobileAdsFixture.h"

namespace platform {
namespace {

class AdScreenTest : public testing::MobileAdsFixture {};

TEST_F(AdScreenTest, OneFullScreenAdCoversTheGameAtATime) {
    EXPECT_EQ(AdScreen::showing(), "none");
    EXPECT_FALSE(AdScreen::close());
    EXPECT_FALSE(AdScreen::watchToEnd());

    int closed = 0;
    int watched = 0;
    // The callbacks go by position: the fourth member runs when the ad is closed, the fifth when
    // it is watched to the end.
    const std::uint64_t token =
        AdScreen::cover({"unity", "rewarded", "Rewarded_Android", [&] { ++closed; }, [&] { ++watched; }});
    ASSERT_NE(token, 0u);
    EXPECT_TRUE(AdScreen::covered());
    EXPECT_EQ(AdScreen::cover({"admob", "interstitial", "unit", {}, {}}), 0u);
    EXPECT_EQ(AdScreen::showing(), "unity rewarded Rewarded_Android");

    EXPECT_TRUE(AdScreen::close());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(watched, 0);
    EXPECT_EQ(AdScreen::showing(), "none") << "closing takes it off even if its network does not";
    AdScreen::uncover(token);  // stale: harmless
}

TEST_F(AdScreenTest, AnAdLeftAloneIsWatchedToTheEndAfterFiveSecondsOfRealTime) {
    // Scale 0 stops game time, so the ad can only end if its five seconds are counted in real
    // time.
    ASSERT_TRUE(Time::setTimeScale(0));
    int watched = 0;
    const std::uint64_t token =
        AdScreen::cover({"unity", "interstitial", "Interstitial_Android", {}, [&] { ++watched; }});
    // Stops one frame short of the limit, so the next frame() pins the moment the ad ends.
    wait(5 - kFrame);
    EXPECT_EQ(watched, 0);
    frame();
    EXPECT_EQ(watched, 1);
    EXPECT_FALSE(AdScreen::covered());
    AdScreen::uncover(token);

    // Uncovered by its network before then, it is not watched.
    const std::uint64_t next =
        AdScreen::cover({"unity", "interstitial", "Interstitial_Android", {}, [&] { ++watched; }});
    AdScreen::uncover(next);
    // Six seconds is past the limit, so a count still at 1 shows that uncover() called off the
    // ending.
    wait(6);
    EXPECT_EQ(watched, 1);
}

TEST_F(AdScreenTest, BannersReadInTheOrderTheyWentUpUntilTakenDown) {
    EXPECT_EQ(AdScreen::banners(), "none");
    const std::uint64_t admob = AdScreen::showBanner("admob:unit");
    const std::uint64_t unity = AdScreen::showBanner("unity:Banner_Android");
    EXPECT_EQ(AdScreen::banners(), "admob:unit unity:Banner_Android");
    AdScreen::hideBanner(admob);
    EXPECT_EQ(AdScreen::banners(), "unity:Banner_Android");
    AdScreen::hideBanner(unity);
    AdScreen::hideBanner(unity);
    EXPECT_EQ(AdScreen::banners(), "none");
}

}  // namespace
}  // namespace platform
