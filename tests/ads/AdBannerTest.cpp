/*
 * Checks banners from the ad manager's calls through the AdMob slots and the Unity handler to what
 * the simulated ad screen lists. Each test boots the fixture's scene, and the SDK's answers arrive
 * only as the test runs frames, so a load must be waited for before it is checked. Three states
 * are kept apart: the manager's isShowingBanner flags hold what the screen wants, a slot's
 * isBannerLoaded holds what has arrived, and banners() tells what is up. Consent has to be settled
 * before the boot, which startWithAdsUp does and the tests calling startBoot do themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdLayerFixture.h"
#include "platform/sdk/mobileads/BannerView.h"

namespace {

using Morvane::AdmobBanner;
using Morvane::BannerType;
using platform::UnityAds;
using platform::mobileads::AdPosition;
using platform::mobileads::AdSize;
using platform::mobileads::MobileAdsSimulation;

class AdBannerTest : public Morvane::testing::AdLayerFixture {};

// A second ShowBanner on a banner already up is logged again but changes nothing on screen: four
// show calls give three banners and three impressions.
TEST_F(AdBannerTest, BannersLoadHiddenAtInitialisationAndShowOnTheNextRequest) {
    startWithAdsUp();
    EXPECT_TRUE(banner("bannerHighECPM").isBannerLoaded) << logText();
    EXPECT_TRUE(banner("bannerHighECPM02").isBannerLoaded02);
    EXPECT_TRUE(banner("bannerRectHighECPM").isBannerLoaded);
    EXPECT_EQ(logged("ADMOB Banner_HighECPM Loaded"), 1u);
    EXPECT_EQ(banners(), "none") << "a load does not show";

    ads().ShowBanner();
    ads().ShowBanner();
    ads().ShowBanner02();
    ads().ShowAdmobBannerRectangle();
    EXPECT_EQ(banners(), "admob:Banner_HighECPM admob:Banner_HighECPM02 admob:BannerRect_HighECPM");
    EXPECT_TRUE(ads().isShowingBanner && ads().isShowingBanner02 && ads().isShowingBannerRect);
    EXPECT_EQ(logged("ADMOB Banner_HighECPM called for showing!"), 2u);
    runFor(0.1);
    EXPECT_EQ(logged("Banner view recorded an impression."), 3u);
    EXPECT_EQ(logged("Banner view paid "), 3u);

    // Emptied so that the hiding line counted below can come only from the hide calls.
    clearLog();
    ads().HideBanner();
    ads().HideBanner02();
    ads().HideAdmobBannerRectangle();
    EXPECT_EQ(banners(), "none");
    EXPECT_FALSE(ads().isShowingBanner || ads().isShowingBanner02 || ads().isShowingBannerRect);
    EXPECT_EQ(logged("ADMOB BannerRect_HighECPM called for hiding!"), 1u);
}

TEST_F(AdBannerTest, ABannerShownBeforeInitialisationStartsItAndShowsNothing) {
    platform::ConsentInformation::setConsentStatus(platform::ConsentStatus::NotRequired);
    startBoot();
    MobileAdsSimulation::setLatency(1);
    ASSERT_FALSE(admob().isInitialized);
    ads().ShowBanner();
    EXPECT_EQ(banners(), "none");
    EXPECT_TRUE(ads().isShowingBanner) << "the wish is remembered";
    // With one second of latency per answer, 2.5 s leaves room for the initialisation and then the
    // load. The load's arrival does not act on the remembered wish, so a second ShowBanner is
    // needed.
    runFor(2.5);
    ASSERT_TRUE(banner("bannerHighECPM").isBannerLoaded) << logText();
    EXPECT_EQ(banners(), "none");
    ads().ShowBanner();
    EXPECT_EQ(banners(), "admob:Banner_HighECPM");
}

TEST_F(AdBannerTest, ShowingABannerStillLoadingReplacesItsView) {
    platform::ConsentInformation::setConsentStatus(platform::ConsentStatus::NotRequired);
    // Set before the boot so that initialisation answers at about 1 s and the load it starts is
    // still waiting at 1.1 s.
    MobileAdsSimulation::setLatency(1);
    startBoot();
    runFor(1.1);
    ASSERT_TRUE(admob().isInitialized);
    ASSERT_FALSE(banner("bannerHighECPM").isBannerLoaded);
    // Holds on to the first view, so that it can still be asked whether it was destroyed after the
    // slot has moved to a new one.
    const auto loading = banner("bannerHighECPM").bannerView;
    ASSERT_NE(loading, nullptr);
    clearLog();
    ads().ShowBanner();
    EXPECT_EQ(logged("Destroying banner view."), 1u);
    EXPECT_EQ(logged("Loading banner ad."), 1u);
    EXPECT_TRUE(loading->isDestroyed());
    EXPECT_NE(banner("bannerHighECPM").bannerView, loading);
    EXPECT_EQ(banners(), "none");
}

TEST_F(AdBannerTest, TheSlotsTakeTheirSizesAndTheSdkPositionsOfTheirCodes) {
    startWithAdsUp();
    // TopRight (6), BottomLeft (3) and Top (2) in the settings.
    EXPECT_EQ(banner("bannerHighECPM").adpos, 3);
    EXPECT_EQ(banner("bannerHighECPM").bannerView->position(), AdPosition::TopRight);
    EXPECT_EQ(banner("bannerHighECPM").bannerView->size(),
              AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth));
    EXPECT_EQ(banner("bannerHighECPM02").adpos02, 4);
    EXPECT_EQ(banner("bannerHighECPM02").bannerView02->size(), AdSize::banner());
    EXPECT_EQ(banner("bannerRectHighECPM").adpos, 0);
    EXPECT_EQ(banner("bannerRectHighECPM").bannerView->size(), AdSize::mediumRectangle());

    AdmobBanner& slot = banner("bannerHighECPM");
    // Indexed by code minus one, because the settings' codes and the SDK's positions number the
    // corners differently: code 3 (bottom left) becomes 4 and code 6 (top right) becomes 3.
    const int sdkPosition[] = {1, 0, 4, 5, 2, 3};
    for (int code = 1; code <= 6; ++code) {
        slot.bannerPosition = code;
        slot.RequestNewBanner();
        EXPECT_EQ(slot.adpos, sdkPosition[code - 1]) << "code " << code;
        EXPECT_EQ(static_cast<int>(slot.bannerView->position()), sdkPosition[code - 1]);
    }
    // The loop above ended on code 6, which gave 3. A code outside 1 to 6 leaves that value in
    // place, and the new request uses it.
    for (const int code : {0, 7, -1}) {
        slot.bannerPosition = code;
        slot.RequestNewBanner();
        EXPECT_EQ(slot.adpos, 3) << "code " << code << " keeps the last position";
    }
    // A slot carries a second set of members ending in 02, so this is the second view of
    // bannerHighECPM itself and not that of the object bannerHighECPM02.
    slot.bannerType02 = BannerType::BannerRect;
    slot.RequestNewBanner02();
    EXPECT_EQ(slot.bannerView02->size(), AdSize::mediumRectangle());
}

TEST_F(AdBannerTest, WithoutAnAdmobBannerTheUnityBannerStandsInAndHidesWithIt) {
    // Without fill the AdMob load fails while initialisation still succeeds, which leaves the
    // Unity banner as the one ShowBanner can put up.
    MobileAdsSimulation::setFill(false);
    startWithAdsUp();
    ASSERT_FALSE(banner("bannerHighECPM").isBannerLoaded);
    ads().RequestUnityBanner();
    runFor(1);
    ASSERT_TRUE(unity().isBannerLoaded) << logText();
    ads().ShowBanner();
    runFor(2 * kFrame);
    EXPECT_EQ(banners(), "unity:Banner_Android");
    EXPECT_TRUE(unity().isBannerShowing);
    ads().HideBanner();
    runFor(2 * kFrame);
    EXPECT_EQ(banners(), "none");
    EXPECT_FALSE(unity().isBannerShowing);
}

TEST_F(AdBannerTest, AFailedBannerLoadIsAskedForAgainByTheNextShow) {
    MobileAdsSimulation::setFill(false);
    startWithAdsUp();
    EXPECT_FALSE(banner("bannerHighECPM").isBannerLoaded);
    // Drops the failed requests of the start, so the count below holds just what ShowBanner asked
    // for. The prefix also matches android/banner02, so a request for the second banner would
    // raise it to 2.
    MobileAdsSimulation::clearJournal();
    MobileAdsSimulation::setFill(true);
    ads().ShowBanner();
    EXPECT_EQ(sdkRequests("load banner android/banner"), 1u);
    runFor(1);
    ads().ShowBanner();
    EXPECT_EQ(banners(), "admob:Banner_HighECPM");
}

TEST_F(AdBannerTest, AClickedBannerIsForgottenOnceItsPageCloses) {
    startWithAdsUp();
    ads().ShowBanner();
    ASSERT_TRUE(MobileAdsSimulation::clickBanner(0));
    runFor(0.2);
    EXPECT_EQ(logged("Banner view was clicked."), 1u);
    EXPECT_EQ(logged("Banner view full screen content opened."), 1u);
    // Closing the page clears both the loaded and the showing flag, so the slot no longer counts
    // as holding a banner.
    EXPECT_EQ(logged("ADMOB Banner_HighECPM Closed"), 1u);
    EXPECT_FALSE(banner("bannerHighECPM").isBannerLoaded);
    EXPECT_FALSE(banner("bannerHighECPM").isBannerShowing);
}

TEST_F(AdBannerTest, TheRectangleDoesNothingBeforeTheReleaseDate) {
    startWithAdsUp();
    // One hour before the fixture's release date of 1 June 2025. Midnight of that day already
    // counts as released.
    setClock("2025-05-31T23:00");
    ads().ShowAdmobBannerRectangle();
    EXPECT_FALSE(ads().isShowingBannerRect);
    EXPECT_EQ(banners(), "none");
    setClock("2025-06-01T00:00");
    ads().ShowAdmobBannerRectangle();
    EXPECT_TRUE(ads().isShowingBannerRect);
    // With the clock set back, hiding is ignored just as showing was, so the rectangle stays on
    // screen and its flag stays set.
    setClock("2025-05-31T23:00");
    ads().HideAdmobBannerRectangle();
    EXPECT_TRUE(ads().isShowingBannerRect) << "nor is the wish cleared";
    EXPECT_EQ(banners(), "admob:BannerRect_HighECPM");
}

TEST_F(AdBannerTest, TheBannersGoWhenTheAdManagerIsDisabled) {
    startWithAdsUp();
    ads().ShowBanner();
    ads().ShowAdmobBannerRectangle();
    ads().setEnabled(false);
    EXPECT_EQ(banners(), "none");
}

}  // namespace
