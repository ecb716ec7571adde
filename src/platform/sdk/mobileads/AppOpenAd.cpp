/*
 * Forwards app-open ads to shared code: loading to the simulation's full-screen path, showing to
 * the base class's present.
 */
#include "platform/sdk/mobileads/AppOpenAd.h"

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void AppOpenAd::load(const std::string& adUnitId, const AdRequest& /*request*/, LoadCallback callback) {
    MobileAdsSimulation::loadFullScreen<AppOpenAd>(Format::AppOpen, adUnitId, std::move(callback));
}

void AppOpenAd::show() {
    present({});
}

}  // namespace platform::mobileads
