/*
 * Carries out what the user does to ads, consent forms, banners and the review dialog, and
 * translates each act to and from a fixed name. perform() passes the act to the class that owns
 * the screen and tells the observer only if it took effect.
 */
#include "platform/sdk/UserActions.h"

#include <cstddef>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform {
namespace {

struct NamedAction {
    UserAction action;
    std::string_view name;
};
// Both lookups read this table, so a name that name() gives is understood by named(). An act
// without a row becomes "unknown", which named() answers with nullopt.
constexpr NamedAction kNames[] = {{UserAction::CloseAd, "close-ad"},
                                  {UserAction::WatchAd, "watch-ad"},
                                  {UserAction::AcceptConsent, "accept-consent"},
                                  {UserAction::DeclineConsent, "decline-consent"},
                                  {UserAction::LeaveReview, "leave-review"},
                                  {UserAction::ClickBanner, "click-banner"}};

}  // namespace

std::string_view UserActions::name(UserAction action) {
    for (const NamedAction& entry : kNames) {
        if (entry.action == action) {
            return entry.name;
        }
    }
    return "unknown";
}

std::optional<UserAction> UserActions::named(std::string_view name) {
    for (const NamedAction& entry : kNames) {
        if (entry.name == name) {
            return entry.action;
        }
    }
    return std::nullopt;
}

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
            // The sign is tested before the cast, as -1 would turn into a huge index. The other
            // acts ignore banner.
            acted =
                banner >= 0 && mobileads::MobileAdsSimulation::clickBanner(static_cast<std::size_t>(banner));
            break;
    }
    // An act that found nothing is not reported. The observer runs after the act and so sees the
    // state it left.
    if (acted && observer_) {
        observer_(action, banner);
    }
    return acted;
}

}  // namespace platform
