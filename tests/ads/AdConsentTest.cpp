/*
 * Follows consent as it changes during a run and checks what the ad layer does with requests made
 * meanwhile. Answers go in through the simulated consent form, either the one shown at the start
 * or the privacy options opened through the consent controller. While consent is missing, the show
 * and hide calls still update the manager's wishes, but the SDK journal must not grow. Once
 * consent is given, the wanted banners must appear without a further show call, loading first
 * where nothing was held.
 */
#include <gtest/gtest.h>

#include <string>

#include "AdLayerFixture.h"
#include "ads/GoogleMobileAdsConsentControllerSS.h"

namespace {

using Morvane::GoogleMobileAdsConsentControllerSS;
using platform::ConsentForm;
using platform::ConsentInformation;
using platform::ConsentStatus;

// Consent followed through a run: given late, withdrawn from the settings screen, given again.
class AdConsentTest : public Morvane::testing::AdLayerFixture {
  protected:
    // The settings screen's privacy options, answered by the user.
    void answerPrivacyOptions(ConsentForm::Answer answer) {
        component<GoogleMobileAdsConsentControllerSS>("consentController").ShowPrivacyOptionsForm();
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on with the consent it had before.
        ASSERT_TRUE(ConsentForm::showing());
        ASSERT_TRUE(ConsentForm::answer(answer));
        runFor(2 * kFrame);
    }

    // Up with consent obtained where the region asks for it, so that the privacy options can withdraw it.
    void startWithConsentObtained() {
        ConsentInformation::setRegionStatus(ConsentStatus::Required);
        ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
        startBoot();
        runFor(1.5);
        ASSERT_TRUE(admob().isInitialized) << logText();
    }

    // Sends the application to the background for one frame and back, then gives whatever the
    // return sets off 0.2 s to show itself.
    void pauseAndResume() {
        engine().world().applicationPause(true);
        runFor(kFrame);
        engine().world().applicationPause(false);
        runFor(0.2);
    }
};

TEST_F(AdConsentTest, WithdrawnConsentTakesTheBannersDownAndNothingIsAskedForOrShownUntilItIsGivenAgain) {
    startWithConsentObtained();
    ads().ShowBanner();
    ads().ShowBanner02();
    runFor(0.5);
    ASSERT_EQ(banners(), "admob:Banner_HighECPM admob:Banner_HighECPM02") << logText();
    // Both networks hold an interstitial before consent is withdrawn, so that showing none
    // afterwards is due to consent and not to an empty slot.
    ASSERT_TRUE(admob().IsAnyInterstitialAdReady());
    ASSERT_TRUE(unity().isInterstitialLoaded);

    answerPrivacyOptions(ConsentForm::Answer::Decline);
    ASSERT_FALSE(ConsentInformation::canRequestAds());
    EXPECT_EQ(banners(), "none") << "the banners on screen stay up";
    EXPECT_TRUE(ads().isShowingBanner) << "the screen's wish is kept for later";

    bool notAvailable = false;
    // The callback is static and refers to a local of this test, so it must not be called after
    // the test body ends. The fixture's destructor clears it.
    Morvane::AdManager::OnRewardedAdNotAvailable = [&notAvailable] { notAvailable = true; };
    // The empty prefix matches each journal entry, so this is the total number of SDK calls so far
    // and one more of whatever kind would be noticed.
    const std::size_t sdkCalls = sdkRequests("");
    ads().ShowBanner();
    ads().ShowBanner02();
    ads().ShowAdmobBannerRectangle();
    ads().RequestInterstitial();
    ads().ExecuteSequence_Interstitial(0);
    ads().ExecuteSequence_Rewarded(0);
    ads().ShowNativeAdvance_Small();
    pauseAndResume();
    runFor(1);
    EXPECT_EQ(sdkRequests(""), sdkCalls) << "an ad was asked for";
    EXPECT_EQ(logged("UNITYADS interstitial request waits for consent."), 1u) << logText();
    EXPECT_EQ(showing(), "none") << "an ad was shown";
    EXPECT_EQ(banners(), "none");
    EXPECT_TRUE(notAvailable) << "the rewarded sequence did not end";
    EXPECT_FALSE(active("adLoadingCanvas"));

    // Given again: the banners the screen wants, the rectangle asked for meanwhile among them, come back and
    // the interstitial held all along can be shown.
    answerPrivacyOptions(ConsentForm::Answer::Accept);
    runFor(1);
    EXPECT_EQ(banners(), "admob:Banner_HighECPM admob:Banner_HighECPM02 admob:BannerRect_HighECPM")
        << logText();
    ads().ExecuteSequence_Interstitial(0);
    runFor(0.1);
    EXPECT_EQ(showing(), "admob interstitial android/interstitial");
}

TEST_F(AdConsentTest, ConsentGivenAfterTheMenuCameUpBringsUpTheBannersTheScreenWants) {
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    startBoot();
    // Past the menu's 10.5 s with the form still unanswered.
    runFor(11);
    ASSERT_NE(find("menuMarker"), nullptr) << "the menu comes whatever consent does";
    ASSERT_TRUE(ConsentForm::showing());
    // What the menu asks for while consent waits, with a change of mind about the rectangle.
    ads().ShowBanner();
    ads().ShowBanner02();
    ads().ShowAdmobBannerRectangle();
    ads().HideAdmobBannerRectangle();
    runFor(1);
    ASSERT_EQ(banners(), "none");

    ASSERT_TRUE(ConsentForm::answer(ConsentForm::Answer::Accept));
    runFor(2);
    EXPECT_TRUE(admob().isInitialized);
    // The rectangle is missing because its hide, made while consent was still awaited, took the
    // wish back.
    EXPECT_EQ(banners(), "admob:Banner_HighECPM admob:Banner_HighECPM02") << logText();
}

TEST_F(AdConsentTest, ABannerThatNeverLoadedIsAskedForAgainWhenConsentReturns) {
    // The start's request is made but brings no banner, so the returning consent has nothing to
    // show and must load first.
    platform::mobileads::MobileAdsSimulation::setFill(false);
    startWithConsentObtained();
    answerPrivacyOptions(ConsentForm::Answer::Decline);
    ads().ShowBanner02();
    runFor(1);
    ASSERT_EQ(sdkRequests("load banner android/banner02"), 1u) << "only the start's own request";
    // Restored before the answer, so that the request made when consent returns is filled. The
    // full unit name in the prefix keeps the first banner's requests out of the count.
    platform::mobileads::MobileAdsSimulation::setFill(true);

    answerPrivacyOptions(ConsentForm::Answer::Accept);
    runFor(1);
    EXPECT_EQ(sdkRequests("load banner android/banner02"), 2u);
    EXPECT_EQ(banners(), "admob:Banner_HighECPM02") << logText();
}

}  // namespace
