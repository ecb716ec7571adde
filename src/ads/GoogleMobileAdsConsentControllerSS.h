#pragma once

#include <functional>
#include <string>

#include "platform/core/Behaviour.h"

namespace Morvane {

// Asks for the user's advertising consent through the consent SDK and tells the caller how it went. Keeps no
// state: the consent status lives in the SDK, across runs.
class GoogleMobileAdsConsentControllerSS : public platform::Behaviour {
  public:
    // Called once, later than the call that asked: the error message, or empty when all went well.
    using Completion = std::function<void(const std::string& error)>;

    // Consent obtained or not required.
    [[nodiscard]] bool CanRequestAds() const;

    // Refreshes the consent information and shows the consent form when the SDK wants one.
    void GatherConsent(Completion onComplete);
    // Lets the user see the form again (from the settings screen).
    void ShowPrivacyOptionsForm(Completion onComplete);
    // The same, for a button.
    void ShowPrivacyOptionsForm();
    // The next gathering starts from a fresh status.
    void ResetConsentInformation();

  private:
    // onComplete, then the error pop-up.
    static Completion combined(Completion onComplete);
    static void UpdateErrorPopup(const std::string& message);
    static void UpdatePrivacyButton();
};

}  // namespace Morvane
