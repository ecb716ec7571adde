/*
 * Loads, keeps and shows an AdMob interstitial for the handler. SetupInterstitial supplies the
 * identifier that RequestNewAd loads with, a successful load arrives in loaded, and ShowAd then
 * works on the ad stored there. What the slot reports travels the other way: it is queued on the
 * SDK's event executor and ends in the handler's AfterInterstitialLoadCallback, so the handler's
 * readiness changes later than the slot's own pointer.
 */
#include "ads/AdmobInterstitial.h"

#include <optional>
#include <utility>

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
using platform::mobileads::InterstitialAd;
using platform::mobileads::LoadAdError;
using platform::mobileads::MobileAdsEventExecutor;

REGISTER_TYPE_AS(Morvane::AdmobInterstitial, "AdmobInterstitial") {
    using Morvane::AdmobInterstitial;
    type.field("interstitialAdID", &AdmobInterstitial::interstitialAdID)
        .field("interstitialName", &AdmobInterstitial::interstitialName)
        .field("admobHandler", &AdmobInterstitial::admobHandler)
        .operation("SetupInterstitial", &AdmobInterstitial::SetupInterstitial)
        .operation("RequestNewAd", &AdmobInterstitial::RequestNewAd)
        .operation("ShowAd", &AdmobInterstitial::ShowAd)
        .operation("DestroyAd", &AdmobInterstitial::DestroyAd);
}

namespace Morvane {

void AdmobInterstitial::start() {
    admobHandler = platform::Engine::current().world().findObjectOfType<AdmobHandler>();
}

// Has to run before RequestNewAd, which reads the identifier at the moment it starts a load. A new
// identifier leaves an ad that is already held untouched.
void AdmobInterstitial::SetupInterstitial(std::string adId, std::string name) {
    interstitialAdID = std::move(adId);
    interstitialName = std::move(name);
}

void AdmobInterstitial::RequestNewAd() {
    // From here until loaded stores the new ad the pointer is empty, so ShowAd answers false in
    // between.
    if (interstitialAd) {
        DestroyAd();
    }
    const Ref<AdmobInterstitial> self(this);
    InterstitialAd::load(interstitialAdID, {},
                         [self](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
                             if (error) {
                                 Log::error("Interstitial ad failed to load an ad with error : {}",
                                            FullScreenAdEvents::text(*error));
                                 return;
                             }
                             if (!ad) {
                                 Log::error(
                                     "Unexpected error: Interstitial load event fired with null ad and null "
                                     "error.");
                                 // Neither an ad nor an error counts as not loaded; returning here
                                 // also keeps loaded from dereferencing a null ad.
                                 self.call(&AdmobInterstitial::reportLater, false);
                                 return;
                             }
                             self.call(&AdmobInterstitial::loaded, std::move(ad));
                         });
}

void AdmobInterstitial::loaded(std::shared_ptr<InterstitialAd> ad) {
    const Ref<AdmobInterstitial> self(this);
    MobileAdsEventExecutor::executeInUpdate([self] {
        // The queued work runs later, when the slot may be gone, so the reference is resolved
        // again instead of capturing this.
        if (AdmobInterstitial* slot = self.get()) {
            Log::log("ADMOB {}: Loaded", slot->interstitialName);
            slot->admobHandler.call(&AdmobHandler::AfterInterstitialLoadCallback, slot, true);
        }
    });
    Log::log("Interstitital ad loaded");
    // The response has to be read before the move below, which leaves the local pointer empty.
    const auto response = ad->getResponseInfo();
    Log::log("Interstitial ad loaded with response : {}", response ? response->toString() : std::string());
    interstitialAd = std::move(ad);
    // Attached to the stored ad, so each newly loaded ad gets its own handlers. The last callback
    // takes readiness back by reporting false through the executor.
    FullScreenAdEvents::attach(*interstitialAd, "Interstitial ad", nullptr,
                               [self] { self.call(&AdmobInterstitial::reportLater, false); });
}

void AdmobInterstitial::reportLater(bool isLoaded) {
    const Ref<AdmobInterstitial> self(this);
    MobileAdsEventExecutor::executeInUpdate([self, isLoaded] {
        if (AdmobInterstitial* slot = self.get()) {
            slot->admobHandler.call(&AdmobHandler::AfterInterstitialLoadCallback, slot, isLoaded);
        }
    });
}

// True means that show was called, not that the ad was seen to the end. False comes back when
// nothing is held or the SDK says the ad cannot be shown, and in both cases app-open ads are not
// suppressed.
bool AdmobInterstitial::ShowAd() {
    Log::log("Showing interstitial ad xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxyyyyyyyyyyyyyyyyyyyyy.");
    if (!interstitialAd) {
        return false;
    }
    if (!interstitialAd->canShowAd()) {
        Log::error("Interstitial ad is not ready yet.");
        return false;
    }
    // Comes before show, so that the suppression is already in force when the interstitial takes
    // the screen.
    AppOpenSuppression::suppress(*this);
    Log::log("Showing interstitial ad xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.");
    interstitialAd->show();
    return true;
}

void AdmobInterstitial::DestroyAd() {
    if (!interstitialAd) {
        return;
    }
    Log::log("Destroying interstitial ad.");
    // Resetting drops just this slot's share of the pointer, so the SDK ad is destroyed explicitly
    // first. A second call finds the pointer empty and does nothing.
    interstitialAd->destroy();
    interstitialAd.reset();
}

}  // namespace Morvane
