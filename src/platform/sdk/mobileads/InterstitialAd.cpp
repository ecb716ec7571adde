/*
 * Loads and shows an ad that grants nothing: the empty callback given to present makes
 * closedByUser skip the reward step.
 */
#include "platform/sdk/mobileads/InterstitialAd.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void InterstitialAd::load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
    MobileAdsSimulation::loadFullScreen<InterstitialAd>(Format::Interstitial, adUnitId, std::move(callback));
}

void InterstitialAd::show() {
    present({});
}

}  // namespace platform::mobileads
