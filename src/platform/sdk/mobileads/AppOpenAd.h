#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/mobileads/FullScreenAd.h"

namespace platform::mobileads {

class AppOpenAd : public FullScreenAd {
  public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    using FullScreenAd::FullScreenAd;

    // Answers on a later frame, after the simulated latency: the ad, or why there is none.
    static void load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);
    void show();
};

}  // namespace platform::mobileads
