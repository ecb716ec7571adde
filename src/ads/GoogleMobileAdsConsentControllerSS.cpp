/*
 * Runs the consent SDK's update and forms and turns their results into one completion text, empty
 * on success. Gathering goes from the update to the form only when the update succeeded and ads
 * still cannot be requested; the privacy form is opened directly. Both paths wrap the caller's
 * completion in combined, which calls the caller first and then the controller's own follow-up.
 */
#include "ads/GoogleMobileAdsConsentControllerSS.h"

#include <optional>
#include <utility>

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"

using platform::ConsentForm;
using platform::ConsentInformation;
using platform::FormError;
using platform::Log;

REGISTER_TYPE_AS(Morvane::GoogleMobileAdsConsentControllerSS, "GoogleMobileAdsConsentControllerSS") {
    using Morvane::GoogleMobileAdsConsentControllerSS;
    // Read-only: the answer is the consent SDK's.
    type.property("CanRequestAds", &GoogleMobileAdsConsentControllerSS::CanRequestAds,
                  [](GoogleMobileAdsConsentControllerSS& /*controller*/, const bool& /*value*/) {
                      // The setter logs and returns false without touching anything, so a write by
                      // name cannot override the SDK.
                      Log::error(
                          "GoogleMobileAdsConsentControllerSS: CanRequestAds is the consent SDK's answer "
                          "and cannot be set");
                      return false;
                  })
        .operation("ShowPrivacyOptionsForm", static_cast<void (GoogleMobileAdsConsentControllerSS::*)()>(
                                                 &GoogleMobileAdsConsentControllerSS::ShowPrivacyOptionsForm))
        .operation("ResetConsentInformation", &GoogleMobileAdsConsentControllerSS::ResetConsentInformation);
}

namespace Morvane {

namespace {

// Success and an error whose message is empty both come out as an empty string, and callers of the
// completion cannot tell them apart.
std::string messageOf(const std::optional<FormError>& error) {
    return error ? error->message : std::string();
}

}  // namespace

bool GoogleMobileAdsConsentControllerSS::CanRequestAds() const {
    return ConsentInformation::canRequestAds();
}

// Each path through the callbacks ends in a single call of complete: with the update's error, at
// once with an empty text if ads can already be requested, or after the form step. A new branch
// must keep to that, or the caller waits forever or is told twice.
void GoogleMobileAdsConsentControllerSS::GatherConsent(Completion onComplete) {
    Log::log("Gathering consent.");
    platform::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    Completion complete = combined(std::move(onComplete));
    ConsentInformation::update(request, [complete](std::optional<FormError> updateError) {
        if (updateError) {
            complete(updateError->message);
            return;
        }
        // This is asked only after the update, so the answer rests on refreshed information. When
        // it is yes, the form step is skipped.
        if (ConsentInformation::canRequestAds()) {
            complete({});
            return;
        }
        ConsentForm::loadAndShowConsentFormIfRequired(
            [complete](const std::optional<FormError>& formError) { complete(messageOf(formError)); });
    });
}

void GoogleMobileAdsConsentControllerSS::ShowPrivacyOptionsForm(Completion onComplete) {
    Log::log("Showing privacy options form.");
    Completion complete = combined(std::move(onComplete));
    // The privacy-options form, not the first-run one: that one stays away once consent is settled, and the
    // user could then never change an answer.
    ConsentForm::showPrivacyOptionsForm(
        [complete](const std::optional<FormError>& formError) { complete(messageOf(formError)); });
}

// The empty Completion is allowed because combined tests it before the call. The overload is also
// why the registration needs a cast to pick this version.
void GoogleMobileAdsConsentControllerSS::ShowPrivacyOptionsForm() {
    ShowPrivacyOptionsForm(Completion{});
}

void GoogleMobileAdsConsentControllerSS::ResetConsentInformation() {
    ConsentInformation::reset();
}

GoogleMobileAdsConsentControllerSS::Completion GoogleMobileAdsConsentControllerSS::combined(
    Completion onComplete) {
    // The lambda owns the caller's function and uses only static methods, so it does not depend on
    // the controller still existing when the SDK answers.
    return [onComplete = std::move(onComplete)](const std::string& error) {
        if (onComplete) {
            onComplete(error);
        }
        UpdateErrorPopup(error);
    };
}

void GoogleMobileAdsConsentControllerSS::UpdateErrorPopup(const std::string& message) {
    // There is no pop-up to fill: the error has already gone to the caller.
    if (message.empty()) {
        UpdatePrivacyButton();
    }
}

void GoogleMobileAdsConsentControllerSS::UpdatePrivacyButton() {
    // The privacy button is always on the settings screen; nothing to switch.
}

}  // namespace Morvane
