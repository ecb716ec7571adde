#pragma once

#include <functional>

#include "platform/sdk/mobileads/AdTypes.h"

namespace platform::mobileads {

// The mobile-ads SDK's entry point: initialisation and the two options the game sets.
class MobileAds {
  public:
    // Starts an initialisation; the completion arrives on a later frame, after the simulated latency, with
    // the adapters' states (not ready, with a description, when initialisation has been made to fail). Every
    // call gets its own completion.
    static void initialize(std::function<void(const InitializationStatus&)> onInitializationComplete);
    // Whether the last initialisation to complete succeeded.
    [[nodiscard]] static bool isInitialized();

    // iOS only: whether the application pauses while a full-screen ad is shown.
    static void setIosAppPauseOnBackground(bool pause);
    [[nodiscard]] static bool iosAppPauseOnBackground();
    // Whether ad events are raised on the game's main thread. The simulation has one thread and raises every
    // event at the top of a frame either way; the option is kept for whoever asks.
    static void setRaiseAdEventsOnMainThread(bool raise);
    [[nodiscard]] static bool raiseAdEventsOnMainThread();
};

}  // namespace platform::mobileads
