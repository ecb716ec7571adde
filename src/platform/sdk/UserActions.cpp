#include "platform/sdk/UserActions.h"

#include <cstddef>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform {

bool UserActions::perform(UserAction action, int banner) {
    bool acted = false;
    switch (action) {
        case UserAction::CloseAd:
            acted = AdScreen::close();
            break;
        case UserAction::WatchAd:
            acted = AdScreen::watchToEnd();
            break;
        case UserAction::AcceptConsent:
            acted = ConsentForm::answer(ConsentForm::Answer::Accept);
            break;
        case UserAction::DeclineConsent:
            acted = ConsentForm::answer(ConsentForm::Answer::Decline);
            break;
        case UserAction::LeaveReview:
            acted = ReviewManager::dismissDialog();
            break;
        case UserAction::ClickBanner:
            acted =
                banner >= 0 && mobileads::MobileAdsSimulation::clickBanner(static_cast<std::size_t>(banner));
            break;
    }
    if (acted && observer_) {
        observer_(action, banner);
    }
    return acted;
}

}  // namespace platform
