/*
 * Makes native ad loaders and runs their loads against the simulation: loadAd settles the outcome
 * at once, and the delivery after the latency hands it to one of the two listeners.
 */
#include "platform/sdk/mobileads/AdLoader.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

std::shared_ptr<AdLoader> AdLoader::Builder::build() const {
    return MobileAdsSimulation::make<AdLoader>(adUnitId_, nativeAds_);
}

AdLoader::AdLoader(MadeBySdk, std::string adUnitId, bool nativeAds)
    : adUnitId_(std::move(adUnitId)), nativeAds_(nativeAds) {}

void AdLoader::loadAd(const AdRequest& /*request*/) {
    MobileAdsSimulation::record("load native " + adUnitId_);
    // An empty optional means the load succeeds. A loader built without forNativeAd has its answer
    // replaced below, so it fails with kInvalidRequest even when the simulation would fill.
    std::optional<LoadAdError> answer = MobileAdsSimulation::loadAnswer(adUnitId_, true);
    if (!nativeAds_) {
        answer = LoadAdError(LoadAdError::kInvalidRequest, "com.google.android.gms.ads",
                             "Invalid request: the ad loader was built for no ad format.");
    }
    // The loader lives on until its load has answered, whoever else holds it.
    MobileAdsSimulation::deliverAfterLatency(
        [self = shared_from_this(), answer, content = MobileAdsSimulation::nativeContent()] {
            // The listeners are read at delivery, so one set after loadAd still gets the answer;
            // where none is set the result is dropped.
            if (answer) {
                if (self->onAdFailedToLoad) {
                    self->onAdFailedToLoad(*answer);
                }
            } else if (self->onNativeAdLoaded) {
                self->onNativeAdLoaded(MobileAdsSimulation::make<NativeAd>(content));
            }
        });
}

}  // namespace platform::mobileads
