/*
 * Shows at most one simulated consent form and turns the user's answer into a consent status. The
 * two entry points check the current status and either call back without a form or hand over to
 * present, which keeps the callback until answer is called. Callbacks go through a queue that the
 * platform services poll, so none runs inside the call that caused it.
 */
#include "platform/sdk/ConsentForm.h"

#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/sdk/SdkCallQueue.h"

namespace platform {
namespace {

SdkCallQueue& answers() {
    static SdkCallQueue queue;
    return queue;
}

const bool registered =
    PlatformServices::add({"consent form", [] { ConsentForm::reset(); }, [] { answers().poll(); }});

// The SDK's codes: a form asked for where none applies, and a form that could not be shown.
constexpr int kNotRequiredCode = 5;
constexpr int kFormErrorCode = 7;

// An empty callback queues nothing. The lambda holds its own copies of callback and error, as both
// must outlive this call.
void later(const ConsentCallback& callback, std::optional<FormError> error) {
    if (callback) {
        answers().post([callback, error = std::move(error)] { callback(error); });
    }
}

}  // namespace

void ConsentForm::loadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    // Unknown counts as not required here: before consent information is updated, the caller gets
    // a callback with no error and no form.
    if (ConsentInformation::consentStatus() != ConsentStatus::Required) {
        later(onDismissed, std::nullopt);
        return;
    }
    present(Kind::Consent, std::move(onDismissed));
}

void ConsentForm::showPrivacyOptionsForm(ConsentCallback onDismissed) {
    const ConsentStatus status = ConsentInformation::consentStatus();
    if (status != ConsentStatus::Required && status != ConsentStatus::Obtained) {
        later(onDismissed, FormError{kNotRequiredCode, "Privacy options form is not required."});
        return;
    }
    present(Kind::PrivacyOptions, std::move(onDismissed));
}

void ConsentForm::present(Kind kind, ConsentCallback onDismissed) {
    // A second request is refused with an error, and the callback of the form already up stays in
    // place.
    if (showing_) {
        later(onDismissed, FormError{kFormErrorCode, "A consent form is already being shown."});
        return;
    }
    showing_ = true;
    kind_ = kind;
    onDismissed_ = std::move(onDismissed);
}

bool ConsentForm::answer(Answer answer) {
    if (!showing_) {
        return false;
    }
    // Cleared before the callback is queued, so the callback can ask for another form and get it.
    showing_ = false;
    std::optional<FormError> error;
    switch (answer) {
        case Answer::Accept:
            ConsentInformation::setConsentStatus(ConsentStatus::Obtained);
            break;
        case Answer::Decline:
            // Required again, so the next loadAndShowConsentFormIfRequired shows the form once
            // more.
            ConsentInformation::setConsentStatus(ConsentStatus::Required);
            break;
        case Answer::Error:
            error = FormError{kFormErrorCode, "The consent form could not be shown."};
            break;
    }
    // The exchange leaves onDismissed_ empty, so one form's callback is queued once.
    later(std::exchange(onDismissed_, nullptr), std::move(error));
    return true;
}

void ConsentForm::reset() {
    showing_ = false;
    kind_ = Kind::Consent;
    onDismissed_ = nullptr;
    // Answers still queued are dropped, so callbacks from the old run do not reach the new one.
    answers().clear();
}

}  // namespace platform
