/*
 * Loads, holds and shows a rewarded interstitial ad, and tells the AdMob handler how each load
 * went. A request drops the held ad first; the load callback then leads either to loaded, which
 * stores the new ad and attaches its log events, or to notLoaded. The reports to the handler and
 * the payment of the reward are run by the SDK's executor, not directly in the SDK callback. The
 * ad identifier must be in place before a request, since the load reads it from the field.
 */
#include "ads/AdmobRewardedInterstitial.h"

#include <optional>
#include <utility>

#include "ads/AdManager.h"
#include "ads/AdmobHandler.h"
#include "ads/AppOpenSuppression.h"
#include "ads/FullScreenAdEvents.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/mobileads/MobileAdsEventExecutor.h"

using platform::Log;
using platform::Ref;
using platform::mobileads::LoadAdError;
using platform::mobileads::MobileAdsEventExecutor;
using platform::mobileads::Reward;
using platform::mobileads::RewardedInterstitialAd;

REGISTER_TYPE_AS(Morvane::AdmobRewardedInterstitial, "AdmobRewardedInterstitial") {
    using Morvane::AdmobRewardedInterstitial;
    type.field("rewardedAdID", &AdmobRewardedInterstitial::rewardedAdID)
        .field("rewardedName", &AdmobRewardedInterstitial::rewardedName)
        .field("admobHandler", &AdmobRewardedInterstitial::admobHandler)
        .operation("SetupRewarded", &AdmobRewardedInterstitial::SetupRewarded)
        .operation("RequestNewAd", &AdmobRewardedInterstitial::RequestNewAd)
        .operation("ShowAd", &AdmobRewardedInterstitial::ShowAd)
        .operation("DestroyAd", &AdmobRewardedInterstitial::DestroyAd);
}

namespace Morvane {

// The search result replaces whatever the registered admobHandler field held before.
void AdmobRewardedInterstitial::start() {
    admobHandler = platform::Engine::current().world().findObjectOfType<AdmobHandler>();
}

// Only stores the two strings: a new identifier counts from the next RequestNewAd, and an ad
// already held stays.
void AdmobRewardedInterstitial::SetupRewarded(std::string adId, std::string name) {
    rewardedAdID = std::move(adId);
    rewardedName = std::move(name);
}

void AdmobRewardedInterstitial::RequestNewAd() {
    if (rewardedInterstitialAd) {
        DestroyAd();
    }
    // The load finishes in a callback, so that callback carries a Ref to the slot instead of a
    // bare this.
    const Ref<AdmobRewardedInterstitial> self(this);
    RewardedInterstitialAd::load(
        rewardedAdID, {},
        [self](std::shared_ptr<RewardedInterstitialAd> ad, std::optional<LoadAdError> error) {
            if (error) {
                Log::error("Rewarded interstitial ad failed to load an ad with error : {}",
                           FullScreenAdEvents::text(*error));
                self.call(&AdmobRewardedInterstitial::notLoaded);
                return;
            }
            // Neither an ad nor an error counts as a failed load too. loaded dereferences its
            // pointer, so a null one must not get that far.
            if (!ad) {
                Log::error(
                    "Unexpected error: Rewarded interstitial load event fired with null ad and null error.");
                self.call(&AdmobRewardedInterstitial::notLoaded);
                return;
            }
            self.call(&AdmobRewardedInterstitial::loaded, std::move(ad));
        });
}

void AdmobRewardedInterstitial::loaded(std::shared_ptr<RewardedInterstitialAd> ad) {
    rewardedInterstitialAd = std::move(ad);
    const Ref<AdmobRewardedInterstitial> self(this);
    // The slot is looked up again when the executor runs this; if it has gone by then, nothing is
    // logged or reported.
    MobileAdsEventExecutor::executeInUpdate([self] {
        if (AdmobRewardedInterstitial* slot = self.get()) {
            Log::log("ADMOB {} loaded", slot->rewardedName);
            slot->admobHandler.call(&AdmobHandler::AfterRewardedInterstitialLoadCallback, slot, true);
        }
    });
    // The response info can be absent, in which case the log line ends in an empty text.
    const auto response = rewardedInterstitialAd->getResponseInfo();
    Log::log("Rewarded interstitial ad loaded with response : {}",
             response ? response->toString() : std::string());
    // No reactions are passed, so closing or failing to open is only logged and does not request
    // another ad.
    FullScreenAdEvents::attach(*rewardedInterstitialAd, "Rewarded interstitial ad", nullptr, nullptr);
}

void AdmobRewardedInterstitial::notLoaded() {
    const Ref<AdmobRewardedInterstitial> self(this);
    MobileAdsEventExecutor::executeInUpdate([self] {
        if (AdmobRewardedInterstitial* slot = self.get()) {
            Log::log("ADMOB {} not loaded", slot->rewardedName);
            slot->admobHandler.call(&AdmobHandler::AfterRewardedInterstitialLoadCallback, slot, false);
        }
    });
}

// True means that the ad was asked to show, not that a reward was earned: that arrives separately
// in rewarded. False means that no ad is held or that the held one cannot be shown now.
bool AdmobRewardedInterstitial::ShowAd() {
    if (!rewardedInterstitialAd || !rewardedInterstitialAd->canShowAd()) {
        return false;
    }
    const Ref<AdmobRewardedInterstitial> self(this);
    rewardedInterstitialAd->show(
        [self](const Reward& reward) { self.call(&AdmobRewardedInterstitial::rewarded, reward); });
    return true;
}

void AdmobRewardedInterstitial::rewarded(const Reward& reward) {
    AppOpenSuppression::suppress(*this);
    // Name and amount are copied into the task, so it does not need the slot any more. The amount
    // is only logged; RewardUser gets no argument.
    MobileAdsEventExecutor::executeInUpdate([name = rewardedName, amount = reward.amount] {
        if (AdManager* manager = AdManager::Instance()) {
            manager->RewardUser();
        }
        Log::log("ADMOB {} OnUserEarnedReward: {}", name, amount);
    });
}

// Does nothing when no ad is held. The SDK's destroy needs the pointer and so comes before the
// reset, after which ShowAd returns false until another load succeeds.
void AdmobRewardedInterstitial::DestroyAd() {
    if (!rewardedInterstitialAd) {
        return;
    }
    Log::log("Destroying rewarded interstitial ad.");
    rewardedInterstitialAd->destroy();
    rewardedInterstitialAd.reset();
}

}  // namespace Morvane
