/*
 * Loads, keeps and shows a plain rewarded ad, and passes an earned reward on to the ad manager.
 * RequestNewAd starts the load, loaded stores the result, and ShowAd hands the SDK a callback that
 * leads to rewarded. Readiness goes to the handler and the reward to the ad manager, both through
 * the SDK's event executor, so neither learns of it inside the SDK's own callback.
 */
#include "ads/AdmobRewarded.h"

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
using platform::mobileads::RewardedAd;

REGISTER_TYPE_AS(Morvane::AdmobRewarded, "AdmobRewarded") {
    using Morvane::AdmobRewarded;
    type.field("rewardedAdID", &AdmobRewarded::rewardedAdID)
        .field("rewardedName", &AdmobRewarded::rewardedName)
        .field("admobHandler", &AdmobRewarded::admobHandler)
        .operation("SetupRewarded", &AdmobRewarded::SetupRewarded)
        .operation("RequestNewAd", &AdmobRewarded::RequestNewAd)
        .operation("ShowAd", &AdmobRewarded::ShowAd)
        .operation("DestroyAd", &AdmobRewarded::DestroyAd)
        .operation("IsAdAvailable", &AdmobRewarded::IsAdAvailable);
}

namespace Morvane {

void AdmobRewarded::start() {
    admobHandler = platform::Engine::current().world().findObjectOfType<AdmobHandler>();
}

void AdmobRewarded::SetupRewarded(std::string adId, std::string name) {
    rewardedAdID = std::move(adId);
    rewardedName = std::move(name);
}

void AdmobRewarded::RequestNewAd() {
    // The old ad goes before the new load starts, so IsAdAvailable is false until loaded has
    // stored the replacement.
    if (rewardedAd) {
        DestroyAd();
    }
    const Ref<AdmobRewarded> self(this);
    RewardedAd::load(
        rewardedAdID, {}, [self](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
            if (error) {
                // The last resort of the rewarded formats: nothing further is asked for.
                Log::error("Rewarded ad failed to load an ad with error : {}",
                           FullScreenAdEvents::text(*error));
                return;
            }
            if (!ad) {
                Log::error("Unexpected error: Rewarded load event fired with null ad and null error.");
                // With neither ad nor error there is nothing to store, so the handler is told
                // false and loaded is not reached.
                self.call(&AdmobRewarded::reportLater, false);
                return;
            }
            self.call(&AdmobRewarded::loaded, std::move(ad));
        });
}

void AdmobRewarded::loaded(std::shared_ptr<RewardedAd> ad) {
    const Ref<AdmobRewarded> self(this);
    // Queued rather than called directly, so the handler is not entered from the SDK's load
    // callback. The slot is resolved again when the work runs, since it may be gone by then.
    MobileAdsEventExecutor::executeInUpdate([self] {
        if (AdmobRewarded* slot = self.get()) {
            Log::log("ADMOB {} Loaded", slot->rewardedName);
            slot->admobHandler.call(&AdmobHandler::AfterRewardedLoadCallback, slot, true);
        }
    });
    // Read while the local pointer still owns the ad; the move into the member empties it.
    const auto response = ad->getResponseInfo();
    Log::log("Rewarded ad loaded with response : {}", response ? response->toString() : std::string());
    rewardedAd = std::move(ad);
    // The last callback withdraws the readiness that the queued report above announces.
    FullScreenAdEvents::attach(*rewardedAd, "Rewarded ad", nullptr,
                               [self] { self.call(&AdmobRewarded::reportLater, false); });
}

void AdmobRewarded::reportLater(bool isLoaded) {
    const Ref<AdmobRewarded> self(this);
    MobileAdsEventExecutor::executeInUpdate([self, isLoaded] {
        if (AdmobRewarded* slot = self.get()) {
            slot->admobHandler.call(&AdmobHandler::AfterRewardedLoadCallback, slot, isLoaded);
        }
    });
}

// True says that showing has started, not that a reward was earned: the reward arrives separately,
// through the callback given to show.
bool AdmobRewarded::ShowAd() {
    if (!rewardedAd) {
        return false;
    }
    if (!rewardedAd->canShowAd()) {
        Log::error("Rewarded ad is not ready yet.");
        return false;
    }
    Log::log("Showing rewarded ad.");
    const Ref<AdmobRewarded> self(this);
    rewardedAd->show([self](const Reward& reward) { self.call(&AdmobRewarded::rewarded, reward); });
    return true;
}

// Reached from the callback given to show, so app-open suppression begins when the reward is
// granted and not when the ad opens.
void AdmobRewarded::rewarded(const Reward& reward) {
    AppOpenSuppression::suppress(*this);
    // Captures nothing, so the user is rewarded even if this slot has gone by the time the work
    // runs. The manager is looked up at that moment and may be absent. The amount and type are not
    // passed on; they appear in the log alone.
    MobileAdsEventExecutor::executeInUpdate([] {
        if (AdManager* manager = AdManager::Instance()) {
            manager->RewardUser();
        }
    });
    Log::log("Rewarded ad granted a reward: {} {}", reward.amount, reward.type);
}

void AdmobRewarded::DestroyAd() {
    if (!rewardedAd) {
        return;
    }
    Log::log("Destroying rewarded ad.");
    // The SDK object is told to release the ad before this slot drops its share; with nothing
    // held, the call returns early and can safely be repeated.
    rewardedAd->destroy();
    rewardedAd.reset();
}

bool AdmobRewarded::IsAdAvailable() const {
    // The same two conditions ShowAd checks, without its log line. The pointer is tested first, so
    // an empty slot answers false without touching the SDK.
    return rewardedAd && rewardedAd->canShowAd();
}

}  // namespace Morvane
