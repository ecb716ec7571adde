#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/mobileads/FullScreenAd.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::testing {

// A running engine with the simulated mobile-ads SDK fresh in it, frames of 1/60 s, and a journal of the
// events that reach the listeners it attaches.
class MobileAdsFixture : public SdkFixture {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Every event of a full-screen ad, noted as it arrives.
    void listen(mobileads::FullScreenAd& ad) {
        ad.onAdPaid = [this](const mobileads::AdValue& value) {
            note("paid " + std::to_string(value.value) + " " + value.currencyCode);
        };
        ad.onAdImpressionRecorded = [this] { note("impression"); };
        ad.onAdClicked = [this] { note("clicked"); };
        ad.onAdFullScreenContentOpened = [this] { note("opened"); };
        ad.onAdFullScreenContentClosed = [this] { note("closed"); };
        ad.onAdFullScreenContentFailed = [this](const mobileads::AdError& error) {
            note("failed " + std::to_string(error.getCode()) + " " + error.getMessage());
        };
    }

    void note(std::string event) { events.push_back(std::move(event)); }
    // The events noted so far, forgotten once read.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

}  // namespace platform::testing
