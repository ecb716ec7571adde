/*
 * Runs sim and get command lines through a console and checks that they reach the simulated
 * platform, consent and ad services. Each test sends text with answer(), compares the reply, and
 * often reads the static state of the SDK class behind it to prove that the command took effect.
 * The two ad networks have separate switches but share one screen, so the full-screen ad and the
 * banners are asked for without naming a network. Malformed lines must give an error and change
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/console/Console.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/UnityBanner.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::testing {
namespace {

using mobileads::MobileAdsSimulation;

class SimControlsTest : public SdkFixture {
  protected:
    std::string answer(const std::string& line) {
        // The console may return no answer at all; the placeholder makes that an ordinary mismatch
        // instead of a read of an empty result.
        const auto answer = console_.execute(line);
        return answer ? answer->text : "<no answer>";
    }

    Console console_{engine()};
};

TEST_F(SimControlsTest, ThePlatformIsAndroidUnlessTold) {
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    EXPECT_EQ(answer("sim platform iphone"), "ok");
    EXPECT_EQ(Application::platform(), RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(answer("get Application.platform"), "IPhonePlayer");
    EXPECT_EQ(answer("sim platform other"), "ok");
    EXPECT_EQ(Application::platform(), RuntimePlatform::Other);
    EXPECT_EQ(answer("sim platform android"), "ok");
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
}

TEST_F(SimControlsTest, TheNetworkSwitchesReachTheirNetwork) {
    EXPECT_EQ(answer("sim ads unity fill 0"), "ok");
    EXPECT_FALSE(UnityAds::fill());
    // Reading the other network after a change shows a command that reached the wrong one or both.
    EXPECT_TRUE(MobileAdsSimulation::fill());
    EXPECT_EQ(answer("sim ads admob fill 0"), "ok");
    EXPECT_FALSE(MobileAdsSimulation::fill());
    EXPECT_EQ(answer("sim ads admob fill 1"), "ok");
    EXPECT_TRUE(MobileAdsSimulation::fill());

    EXPECT_EQ(answer("sim ads unity latency 2.5"), "ok");
    // 2.5 has an exact binary form, so the parsed value can be compared with plain equality.
    EXPECT_EQ(UnityAds::latency(), 2.5);
    EXPECT_EQ(MobileAdsSimulation::latency(), MobileAdsSimulation::kDefaultLatencySeconds);
    // Zero is the lowest latency accepted here; a negative one is refused, as the misuse test
    // shows.
    EXPECT_EQ(answer("sim ads admob latency 0"), "ok");
    EXPECT_EQ(MobileAdsSimulation::latency(), 0);

    // The error switches take on and off, whereas fill takes 0 and 1; the misuse test refuses 1
    // for init-error.
    EXPECT_EQ(answer("sim ads unity init-error on"), "ok");
    EXPECT_TRUE(UnityAds::initError());
    EXPECT_FALSE(MobileAdsSimulation::initError());
    EXPECT_EQ(answer("sim ads admob init-error on"), "ok");
    EXPECT_TRUE(MobileAdsSimulation::initError());
    EXPECT_EQ(answer("sim ads unity init-error off"), "ok");
    EXPECT_FALSE(UnityAds::initError());

    EXPECT_EQ(answer("sim ads unity show-error on"), "ok");
    EXPECT_TRUE(UnityAds::showError());
    EXPECT_FALSE(MobileAdsSimulation::showError());
    EXPECT_EQ(answer("sim ads admob show-error on"), "ok");
    EXPECT_TRUE(MobileAdsSimulation::showError());

    EXPECT_EQ(answer("sim native failed"), "ok");
    EXPECT_FALSE(MobileAdsSimulation::nativeFill());
    EXPECT_EQ(answer("sim native loaded"), "ok");
    EXPECT_TRUE(MobileAdsSimulation::nativeFill());
}

TEST_F(SimControlsTest, ConsentIsSteeredFromTheConsole) {
    EXPECT_EQ(answer("sim consent update-error on"), "ok");
    EXPECT_TRUE(ConsentInformation::updateError());
    EXPECT_EQ(answer("sim consent update-error off"), "ok");
    EXPECT_FALSE(ConsentInformation::updateError());
    EXPECT_EQ(answer("sim consent obtained"), "ok");
    EXPECT_EQ(ConsentInformation::regionStatus(), ConsentStatus::Obtained);
    EXPECT_EQ(answer("sim consent notrequired"), "ok");
    EXPECT_EQ(ConsentInformation::regionStatus(), ConsentStatus::NotRequired);
    // Required comes last on purpose of the steps below: it is the region status that the update
    // then reports.
    EXPECT_EQ(answer("sim consent required"), "ok");
    EXPECT_EQ(ConsentInformation::regionStatus(), ConsentStatus::Required);

    // Asking for the form while none is up is a normal question answered with none, but accepting
    // needs a form and so is an error.
    EXPECT_EQ(answer("sim consent form"), "none");
    EXPECT_EQ(answer("sim consent accept"), "error: no consent form is showing");
    ConsentInformation::update({}, nullptr);
    // The frame lets the update finish; from then on the status is Required and ads may not be
    // requested, so the form call has something to show.
    frame();
    EXPECT_EQ(answer("get ConsentInformation.consentStatus"), "Required");
    EXPECT_EQ(answer("get ConsentInformation.canRequestAds"), "false");
    ConsentForm::loadAndShowConsentFormIfRequired(nullptr);
    EXPECT_EQ(answer("sim consent form"), "showing");
    // Accepting takes the form down and sets the status to Obtained at once, as no frame runs
    // before the checks below.
    EXPECT_EQ(answer("sim consent accept"), "ok");
    EXPECT_EQ(answer("sim consent form"), "none");
    EXPECT_EQ(answer("get ConsentInformation.consentStatus"), "Obtained");
}

TEST_F(SimControlsTest, TheScreenAnswersForBothNetworks) {
    EXPECT_EQ(answer("sim ad showing"), "none");
    EXPECT_EQ(answer("sim banners"), "none");
    EXPECT_EQ(answer("sim ad close"), "error: no full-screen ad is showing");
    EXPECT_EQ(answer("sim ad watch"), "error: no full-screen ad is showing");

    UnityAds::initialize("1234567", false, nullptr);
    // The start has to finish before the loads, which would otherwise fail as not initialized; the
    // one-second wait below covers their latency.
    frame();
    UnityAds::load("Rewarded_Android", nullptr);
    UnityBanner::load("Banner_Android", {});
    wait(1);
    UnityAds::show("Rewarded_Android", nullptr);
    UnityBanner::show("Banner_Android", {});
    EXPECT_EQ(answer("sim ad showing"), "unity rewarded Rewarded_Android");
    EXPECT_EQ(answer("sim banners"), "unity:Banner_Android");
    EXPECT_EQ(answer("get UnityBanner.showing"), "true");
    // Ending the full-screen ad leaves the banner up: unity:Banner_Android is still in the lists
    // below.
    EXPECT_EQ(answer("sim ad watch"), "ok");
    EXPECT_EQ(answer("sim ad showing"), "none");

    // Banners read in order of their labels, whichever went up first.
    const auto second = AdScreen::showBanner("admob:Banner_HighECPM02");
    // This label is the beginning of the one shown before it, so it sorts first although it went
    // up second.
    const auto first = AdScreen::showBanner("admob:Banner_HighECPM");
    EXPECT_EQ(answer("sim banners"), "admob:Banner_HighECPM admob:Banner_HighECPM02 unity:Banner_Android");
    // The returned handle picks the banner to hide, so the other admob banner stays although their
    // labels are nearly alike.
    AdScreen::hideBanner(second);
    EXPECT_EQ(answer("sim banners"), "admob:Banner_HighECPM unity:Banner_Android");
    AdScreen::hideBanner(first);
    EXPECT_EQ(answer("sim banners"), "unity:Banner_Android");
}

TEST_F(SimControlsTest, EveryMisuseIsOneErrorAnswer) {
    // The lines cover missing words, surplus words, unknown names and values out of range, such as
    // a fill of 2 or a latency of -1, nan or inf.
    for (const std::string line : {"sim platform",
                                   "sim platform windows",
                                   "sim platform android iphone",
                                   "sim consent",
                                   "sim consent maybe",
                                   "sim consent update-error",
                                   "sim consent update-error yes",
                                   "sim consent form now",
                                   "sim ads",
                                   "sim ads admob",
                                   "sim ads chartboost fill 1",
                                   "sim ads admob fill 2",
                                   "sim ads unity fill",
                                   "sim ads unity latency -1",
                                   "sim ads unity latency soon",
                                   "sim ads admob latency nan",
                                   "sim ads unity latency inf",
                                   "sim ads admob init-error 1",
                                   "sim ads unity show-error yes",
                                   "sim ads unity colour red",
                                   "sim ad",
                                   "sim ad skip",
                                   "sim ad showing now",
                                   "sim banners all",
                                   "sim native",
                                   "sim native maybe"}) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The line is run a second time only when the check fails, to build the message.
        EXPECT_EQ(answer(line).rfind("error: ", 0), 0u) << line << " answered " << answer(line);
    }
    // Nothing was changed by them.
    EXPECT_EQ(Application::platform(), RuntimePlatform::Android);
    // The values read here belong to switches that the lines above aimed at, such as a latency of
    // -1, so a partly applied command would show.
    EXPECT_TRUE(UnityAds::fill());
    EXPECT_EQ(UnityAds::latency(), UnityAds::kDefaultLatencySeconds);
    EXPECT_FALSE(MobileAdsSimulation::initError());
    EXPECT_TRUE(MobileAdsSimulation::nativeFill());
}

}  // namespace
}  // namespace platform::testing
