#pragma once

#include <set>
#include <string>

#include "platform/sdk/UnityAdsListeners.h"

namespace platform {

// The second ad network's SDK (simulated): initialisation with a game id, loading and showing placements.
// Every answer reaches its listener on a later frame, never inside the call that caused it; a listener
// that is gone by then is skipped. Whether loads fill, how long they take and whether initialisation fails
// are the simulation's controls (`sim ads unity ...`).
class UnityAds {
  public:
    static constexpr double kDefaultLatencySeconds = 0.5;

    static void initialize(const std::string& gameId, bool testMode,
                           UnityAdsInitializationListener* listener);
    [[nodiscard]] static bool isInitialized() { return initialized_; }
    static void load(const std::string& placementId, UnityAdsLoadListener* listener);
    // A loaded placement covers the screen until closed (AdScreen) and is then spent: showing it again
    // needs a new load.
    static void show(const std::string& placementId, UnityAdsShowListener* listener);

    // What the network was started with.
    [[nodiscard]] static std::string gameId() { return gameId_; }
    [[nodiscard]] static bool testMode() { return testMode_; }
    [[nodiscard]] static bool isLoaded(const std::string& placementId) {
        return loaded_.contains(placementId);
    }
    // A placement is a rewarded one when its id names a reward ("Rewarded_Android"), as the network's
    // default placements do; all others are interstitials.
    [[nodiscard]] static bool isRewardedPlacement(const std::string& placementId);

    // The simulation's controls.
    static void setFill(bool fill) { fill_ = fill; }
    [[nodiscard]] static bool fill() { return fill_; }
    static void setLatency(double seconds) { latency_ = seconds; }
    [[nodiscard]] static double latency() { return latency_; }
    static void setInitError(bool failing) { initError_ = failing; }
    [[nodiscard]] static bool initError() { return initError_; }
    // Whether shows of loaded placements fail (the video player's error); the failed placement is spent.
    static void setShowError(bool failing) { showError_ = failing; }
    [[nodiscard]] static bool showError() { return showError_; }

    // Once a frame: delivers the answers that are due.
    static void poll();
    // A network not yet started, with the default controls, for a new run.
    static void reset();

  private:
    static inline bool initialized_ = false;
    static inline bool initializing_ = false;
    static inline std::string gameId_;
    static inline bool testMode_ = false;
    static inline std::set<std::string> loaded_;
    static inline bool fill_ = true;
    static inline double latency_ = kDefaultLatencySeconds;
    static inline bool initError_ = false;
    static inline bool showError_ = false;
};

}  // namespace platform
