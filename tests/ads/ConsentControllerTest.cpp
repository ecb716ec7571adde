/*
 * Checks the consent controller against a simulated consent SDK: gathering consent, reopening the
 * privacy options form, resetting, and reading whether ads may be requested. A test sets the
 * stored and region status, calls the controller and then advances time, because completions
 * arrive on later steps. Where a form shows, the test answers it and advances time again. The
 * fixture records each completion's message, and an empty message means that there was no error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/GoogleMobileAdsConsentControllerSS.h"
#include "platform/console/Console.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/ui/ModelFixture.h"

namespace {

using Morvane::GoogleMobileAdsConsentControllerSS;
using platform::ConsentForm;
using platform::ConsentInformation;
using platform::ConsentStatus;

class ConsentControllerTest : public platform::testing::ModelFixture {
  protected:
    ConsentControllerTest() {
        ConsentInformation::setDirectory(std::nullopt);
        // A constructor cannot use ASSERT_TRUE, because GoogleTest's fatal assertions return from
        // the function they stand in, so a scene that fails to load is only recorded here.
        EXPECT_TRUE(loadScene(R"({"objects": [
            {"id": "consent", "name": "Consent", "components": [{"type": "GoogleMobileAdsConsentControllerSS"}]}
        ]})"))
            << logText();
    }

    GoogleMobileAdsConsentControllerSS& controller() {
        return component<GoogleMobileAdsConsentControllerSS>("consent");
    }

    // Every completion's message, in order.
    GoogleMobileAdsConsentControllerSS::Completion recorder() {
        // The completion captures the fixture and appends to its list, so a completion called
        // twice shows up as two entries.
        return [this](const std::string& error) { answers.push_back(error); };
    }

    std::vector<std::string> answers;
};

struct ConsentCase {
    const char* name;
    ConsentStatus stored;  // from an earlier run
    ConsentStatus region;
    bool updateError;
    // An empty optional also states that no form may appear on this path.
    std::optional<ConsentForm::Answer> answer;  // the user's, when a form shows
    bool errorExpected;
    bool canRequestAds;
};

class ConsentPathTest : public ConsentControllerTest, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentPathTest, TheCompletionComesOnceWithTheOutcome) {
    const ConsentCase& path = GetParam();
    // Stored status, region and update error must all be in place before the call, since together
    // they decide which path the gathering takes.
    ConsentInformation::setConsentStatus(path.stored);
    ConsentInformation::setRegionStatus(path.region);
    ConsentInformation::setUpdateError(path.updateError);

    controller().GatherConsent(recorder());
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_EQ(logged("Gathering consent."), 1u);
    runFor(0.5);
    EXPECT_FALSE(ConsentInformation::lastParameters().tagForUnderAgeOfConsent);
    EXPECT_EQ(ConsentForm::showing(), path.answer.has_value()) << "a form only where consent is wanted";
    if (path.answer) {
        EXPECT_TRUE(answers.empty()) << "the form stays up until answered";
        ConsentForm::answer(*path.answer);
        runFor(0.5);
    }

    ASSERT_EQ(answers.size(), 1u);
    // The message is reduced to whether there was an error at all, so its wording is free to
    // change. The row FormError, for example, needs some text and RequiredAndDeclined needs none.
    EXPECT_EQ(!answers.front().empty(), path.errorExpected) << answers.front();
    // Error and permission are separate outcomes: a declined form completes without an error and
    // still leaves ads disallowed.
    EXPECT_EQ(controller().CanRequestAds(), path.canRequestAds);
    // The extra second gives a late second completion the chance to show itself.
    runFor(1);
    EXPECT_EQ(answers.size(), 1u);
}

// In the first row the region requires consent, but the stored answer settles it and no form
// shows. In the last row the update fails before a form can show, so that row has no answer
// either.
INSTANTIATE_TEST_SUITE_P(
    Paths, ConsentPathTest,
    ::testing::Values(ConsentCase{"ObtainedOnAnEarlierRun", ConsentStatus::Obtained, ConsentStatus::Required,
                                  false, std::nullopt, false, true},
                      ConsentCase{"NotRequired", ConsentStatus::Unknown, ConsentStatus::NotRequired, false,
                                  std::nullopt, false, true},
                      ConsentCase{"RequiredAndAccepted", ConsentStatus::Unknown, ConsentStatus::Required,
                                  false, ConsentForm::Answer::Accept, false, true},
                      ConsentCase{"RequiredAndDeclined", ConsentStatus::Unknown, ConsentStatus::Required,
                                  false, ConsentForm::Answer::Decline, false, false},
                      ConsentCase{"FormError", ConsentStatus::Unknown, ConsentStatus::Required, false,
                                  ConsentForm::Answer::Error, true, false},
                      ConsentCase{"UpdateError", ConsentStatus::Unknown, ConsentStatus::Required, true,
                                  std::nullopt, true, false}),
    [](const ::testing::TestParamInfo<ConsentCase>& info) { return std::string(info.param.name); });

TEST_F(ConsentControllerTest, AGatheringWithoutACompletionStillEnds) {
    ConsentInformation::setRegionStatus(ConsentStatus::NotRequired);
    controller().GatherConsent(nullptr);
    // With no completion to call, the only sign that the gathering ended is the permission checked
    // next.
    runFor(0.5);
    EXPECT_TRUE(controller().CanRequestAds());
}

TEST_F(ConsentControllerTest, ThePrivacyOptionsFormLetsTheUserChangeASettledAnswer) {
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    controller().ShowPrivacyOptionsForm(recorder());
    EXPECT_EQ(logged("Showing privacy options form."), 1u);
    runFor(0.1);
    // The test must stop if no form is up, because the next line answers one.
    ASSERT_TRUE(ConsentForm::showing()) << "even once consent has been obtained";
    ConsentForm::answer(ConsentForm::Answer::Decline);
    runFor(0.1);
    // Declining is an ordinary answer: the single message is empty although ads are no longer
    // allowed.
    EXPECT_EQ(answers, std::vector<std::string>{""});
    EXPECT_FALSE(controller().CanRequestAds());
}

TEST_F(ConsentControllerTest, ThePrivacyOptionsFormWhereConsentDoesNotApplyAnswersWithAnError) {
    ConsentInformation::setConsentStatus(ConsentStatus::NotRequired);
    controller().ShowPrivacyOptionsForm(recorder());
    runFor(0.1);
    EXPECT_FALSE(ConsentForm::showing());
    ASSERT_EQ(answers.size(), 1u);
    // An error from this form does not withdraw permission. Where consent is not required, ads
    // stay allowed.
    EXPECT_FALSE(answers.front().empty());
    EXPECT_TRUE(controller().CanRequestAds());
}

TEST_F(ConsentControllerTest, CanRequestAdsReadsAsAPropertyThatCannotBeSet) {
    platform::Console console(engine());
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    EXPECT_EQ(console.execute("get GoogleMobileAdsConsentControllerSS.CanRequestAds")->text, "true");
    // The same property is read again after the status changes, which shows that it follows the
    // SDK's status and is not kept from the first reading.
    ConsentInformation::setConsentStatus(ConsentStatus::Required);
    EXPECT_EQ(console.execute("get GoogleMobileAdsConsentControllerSS.CanRequestAds")->text, "false");
    EXPECT_TRUE(console.execute("set GoogleMobileAdsConsentControllerSS.CanRequestAds true")->failed);
    EXPECT_FALSE(controller().CanRequestAds()) << "only the consent SDK decides";
}

TEST_F(ConsentControllerTest, ResettingForgetsTheStoredConsent) {
    ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
    controller().ResetConsentInformation();
    // Resetting goes back to Unknown, and that status does not allow ads, so consent has to be
    // gathered anew.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Unknown);
    EXPECT_FALSE(controller().CanRequestAds());
}

}  // namespace
