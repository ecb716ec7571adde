/*
 * Forwards each call to MobileAdsSimulation, which holds all the state. Only initialize does work
 * of its own: it fixes the outcome at the call and publishes it when the delayed delivery runs.
 */
#include "platform/sdk/mobileads/MobileAds.h"

#include <cmath>

#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

void MobileAds::initialize(std::function<void(const InitializationStatus&)> onInitializationComplete) {
    MobileAdsSimulation::record("initialize");
    // Read at the call, so flipping the failure switch during the wait does not change this
    // initialisation's result.
    const bool succeeds = !MobileAdsSimulation::initError();
    // Seconds to whole milliseconds, rounded to nearest: 0.5 gives 500.
    const int latencyMs = static_cast<int>(std::lround(MobileAdsSimulation::latency() * 1000));
    MobileAdsSimulation::deliverAfterLatency(
        [succeeds, latencyMs, callback = std::move(onInitializationComplete)] {
            // Recorded before the callback, and even without one, so a callback that asks
            // isInitialized sees the state already updated.
            MobileAdsSimulation::initializationCompleted(succeeds);
            AdapterStatus status{succeeds ? AdapterStatus::State::Ready : AdapterStatus::State::NotReady,
                                 succeeds ? "" : "Initialization failed: timeout.", latencyMs};
            if (callback) {
                callback(InitializationStatus({{"com.google.android.gms.ads.MobileAds", status}}));
            }
        });
}

bool MobileAds::isInitialized() {
    return MobileAdsSimulation::initialized();
}

void MobileAds::setIosAppPauseOnBackground(bool pause) {
    MobileAdsSimulation::setIosAppPauseOnBackground(pause);
}

bool MobileAds::iosAppPauseOnBackground() {
    return MobileAdsSimulation::iosAppPauseOnBackground();
}

void MobileAds::setRaiseAdEventsOnMainThread(bool raise) {
    MobileAdsSimulation::setRaiseAdEventsOnMainThread(raise);
}

bool MobileAds::raiseAdEventsOnMainThread() {
    return MobileAdsSimulation::raiseAdEventsOnMainThread();
}

}  // namespace platform::mobileads
