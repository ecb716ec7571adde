/*
 * Checks the Unity Ads handler against a simulated SDK: initialisation, the interstitial and
 * rewarded placements, and the banner. Initialisation loads the interstitial by itself, while the
 * rewarded video and the banner have to be requested. A show call returns true once the ad is
 * handed to the SDK and clears the loaded flag at once, so a later failure is visible only in the
 * log after time has passed. Failure switches are set before the step they are meant to spoil.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/AdHandlersFixture.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/UnityBanner.h"

namespace {

using ads::testing::AdHandlersFixture;
using platform::AdScreen;
using platform::UnityAds;
using platform::UnityBanner;
using platform::UnityBannerPosition;

class UnityAdsHandlerTest : public AdHandlersFixture {};

TEST_F(UnityAdsHandlerTest,
       InitialisationLoadsTheInterstitialWhichIsShownOnceAndKeepsAppOpenAwayFourSeconds) {
    loadAdsAndSettle();
    EXPECT_EQ(unity().appId, "and-game");
    EXPECT_EQ(UnityAds::gameId(), "and-game");
    EXPECT_FALSE(UnityAds::testMode());
    EXPECT_EQ(logged("Unity Ads initialization complete."), 1u);
    EXPECT_EQ(logged("Unity Ads Loaded: Interstitial_Android"), 1u);
    ASSERT_TRUE(unity().isInterstitialLoaded);

    EXPECT_TRUE(unity().ShowInterstitialAd());
    EXPECT_FALSE(unity().isInterstitialLoaded) << "cleared at show time";
    EXPECT_FALSE(manager().appopenAfterInit);
    runFor(0.1);
    EXPECT_EQ(showing(), "unity interstitial Interstitial_Android");
    EXPECT_EQ(logged("UNITYADS Interstitial_Android OnAdOpening"), 1u);
    AdScreen::close();
    runFor(0.1);
    // The empty check must come first, because back() needs an element. Comparing rfind from
    // position 0 with 0 tests whether the entry starts with the word.
    EXPECT_TRUE(manager().requests.empty() || manager().requests.back().rfind("Rewarded", 0) != 0)
        << "an interstitial's completion rewards nothing";
    EXPECT_FALSE(unity().ShowInterstitialAd()) << "nothing reloads a shown placement by itself";
    // With the two short waits above, 0.1 + 0.1 + 4 = 4.2 seconds have passed since the show, just
    // over the four during which app open ads are held back.
    runFor(4);
    EXPECT_TRUE(manager().appopenAfterInit);
}

TEST_F(UnityAdsHandlerTest, ARewardedVideoRunsTheRewardStepEvenWhenSkipped) {
    loadAdsAndSettle();
    EXPECT_FALSE(unity().ShowRewardedAd()) << "not loaded before the first request";
    EXPECT_FALSE(UnityAds::isLoaded("Rewarded_Android")) << "and showing does not load it";

    unity().RequestNewRewardedAd();
    runFor(1);
    ASSERT_TRUE(unity().isRewardedLoaded);
    // The list is emptied so that the comparison at the end sees only what this video adds.
    manager().ClearRequests();
    EXPECT_TRUE(unity().ShowRewardedAd());
    runFor(0.1);
    // The video is closed early, and its completion still runs the reward step.
    AdScreen::close();
    runFor(0.3);
    EXPECT_EQ(manager().requests, std::vector<std::string>{"Rewarded(NONE, 0)"});
}

TEST_F(UnityAdsHandlerTest, NoFillClearsTheFlagAndTheSequenceMovesOn) {
    UnityAds::setFill(false);
    loadAdsAndSettle();
    EXPECT_EQ(logged("Unity Ads Error loading Ad Unit: Interstitial_Android - NO_FILL - "), 1u) << logText();
    EXPECT_FALSE(unity().isInterstitialLoaded);
    EXPECT_FALSE(unity().ShowInterstitialAd());
    // No ad was shown, so nothing held app open ads back.
    EXPECT_TRUE(manager().appopenAfterInit);
}

TEST_F(UnityAdsHandlerTest, AFailedInitialisationIsLoggedAndTheNextRequestTriesAgain) {
    UnityAds::setInitError(true);
    loadAdsAndSettle();
    EXPECT_EQ(logged("Unity Ads initialization failed => error: "), 1u) << logText();
    EXPECT_FALSE(unity().ShowInterstitialAd()) << "a show on an uninitialised SDK starts it and says no";
    UnityAds::setInitError(false);
    unity().RequestNewInterstitial();
    // The time covers two steps in a row: the SDK initialises first and then the interstitial
    // loads.
    runFor(2);
    EXPECT_EQ(logged("Unity Ads initialization complete."), 1u) << logText();
    EXPECT_TRUE(unity().isInterstitialLoaded);
}

TEST_F(UnityAdsHandlerTest, AShowFailureIsLoggedAndLeavesThePlacementUnloaded) {
    loadAdsAndSettle();
    ASSERT_TRUE(handler().ShowInterstitial());  // AdMob's ad covers the screen
    ASSERT_TRUE(unity().isInterstitialLoaded);
    // The handler does not check whether the screen is free. It hands the ad over and returns
    // true, and the SDK's refusal follows later.
    EXPECT_TRUE(unity().ShowInterstitialAd());
    runFor(0.2);
    EXPECT_EQ(logged("Unity Ads Error showing Ad Unit Interstitial_Android: ALREADY_SHOWING - "), 1u)
        << logText();
    // The failure does not restore the flag, so the placement needs a new request before it can be
    // shown again.
    EXPECT_FALSE(unity().isInterstitialLoaded);
    EXPECT_EQ(showing(), "admob interstitial and-interstitial");
}

TEST_F(UnityAdsHandlerTest, AnInjectedShowFailureSpendsTheRewardedPlacementAndRewardsNothing) {
    loadAdsAndSettle();
    unity().RequestNewRewardedAd();
    runFor(1);
    ASSERT_TRUE(unity().isRewardedLoaded);
    manager().ClearRequests();
    // This is set after the load has succeeded, so that only the show fails.
    UnityAds::setShowError(true);

    EXPECT_TRUE(unity().ShowRewardedAd()) << "handed to the SDK";
    runFor(0.5);
    EXPECT_EQ(logged("Unity Ads Error showing Ad Unit Rewarded_Android: VIDEO_PLAYER_ERROR - "), 1u)
        << logText();
    EXPECT_FALSE(unity().isRewardedLoaded);
    EXPECT_EQ(showing(), "none");
    EXPECT_TRUE(manager().requests.empty()) << "no reward step";
    EXPECT_FALSE(unity().ShowRewardedAd()) << "the next sequence passes Unity Ads over";
}

TEST_F(UnityAdsHandlerTest, TheBannerGoesWhereTheFirstSimpleBannerGoesAndShowsAndHides) {
    loadAdsAndSettle();
    unity().RequestNewBanner();
    EXPECT_EQ(unity().bannerPosition, 6) << "the first simple banner sits top right";
    // The configured position 6 becomes 2 here, which the SDK receives as TopRight. AdMob's banner
    // passes the same 6 on as 3.
    EXPECT_EQ(unity().adpos, 2);
    EXPECT_EQ(UnityBanner::position(), UnityBannerPosition::TopRight);
    runFor(1);
    EXPECT_EQ(logged("UnityAds Banner loaded!"), 1u);
    ASSERT_TRUE(unity().isBannerLoaded);

    unity().ShowBanner();
    // Showing is confirmed on a later step, whereas hiding below takes effect within the call.
    runFor(0.1);
    EXPECT_TRUE(unity().isBannerShowing);
    EXPECT_EQ(logged("UnityAds Banner Showing!"), 1u);
    EXPECT_EQ(AdScreen::banners(), "unity:Banner_Android");
    unity().HideBanner();
    EXPECT_FALSE(unity().isBannerShowing);
    EXPECT_EQ(AdScreen::banners(), "none");
    EXPECT_TRUE(unity().isBannerLoaded) << "hidden, not destroyed";
}

TEST_F(UnityAdsHandlerTest, ABannerLoadErrorIsLogged) {
    UnityAds::setFill(false);
    loadAdsAndSettle();
    unity().RequestNewBanner();
    runFor(1);
    EXPECT_EQ(logged("UnityAds Banner Error: "), 1u) << logText();
    EXPECT_FALSE(unity().isBannerLoaded);
}

}  // namespace
