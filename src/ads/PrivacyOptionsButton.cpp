/*
 * Passes a button press on to the consent controller that the ad manager holds.
 */
#include "ads/PrivacyOptionsButton.h"

#include "ads/AdManager.h"
#include "ads/GoogleMobileAdsConsentControllerSS.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

REGISTER_TYPE_AS(Morvane::PrivacyOptionsButton, "PrivacyOptionsButton") {
    type.operation("ShowPrivacyOptionsForm", &Morvane::PrivacyOptionsButton::ShowPrivacyOptionsForm);
}

namespace Morvane {

// Both links can be missing: no ad manager, or a manager without a controller. Either leaves
// controller null, and the press is then logged as an error and shows no form.
void PrivacyOptionsButton::ShowPrivacyOptionsForm() {
    const AdManager* manager = AdManager::Instance();
    GoogleMobileAdsConsentControllerSS* controller =
        manager != nullptr ? manager->_consentController.get() : nullptr;
    if (controller == nullptr) {
        platform::Log::error("PrivacyOptionsButton: there is no consent controller to ask");
        return;
    }
    controller->ShowPrivacyOptionsForm();
}

}  // namespace Morvane
