#pragma once

#include <functional>
#include <string>

#include "platform/sdk/mobileads/FullScreenAd.h"

namespace Morvane {

// The events that every AdMob full-screen slot logs alike, under its format's own words ("Interstitial ad",
// "App open ad"): paid, impression, click, opened, closed and failed to open. Closing and failing to open
// also run the slot's own reaction, when it has one.
class FullScreenAdEvents {
  public:
    static void attach(platform::mobileads::FullScreenAd& ad, const std::string& subject,
                       std::function<void()> onClosed, std::function<void()> onFailedToOpen);

    // An SDK error as the log lines write it.
    [[nodiscard]] static std::string text(const platform::mobileads::AdError& error);
};

}  // namespace Morvane
