#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdk/mobileads/AdTypes.h"
#include "platform/sdk/mobileads/NativeAd.h"

namespace platform::mobileads {

// Loads native ads for one ad unit. Each loadAd answers on a later frame, after the simulated latency,
// through one of the two listeners; the loader stays alive until every load it started has answered.
class AdLoader : public std::enable_shared_from_this<AdLoader> {
  public:
    class Builder {
      public:
        explicit Builder(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
        Builder& forNativeAd() {
            nativeAds_ = true;
            return *this;
        }
        [[nodiscard]] std::shared_ptr<AdLoader> build() const;

      private:
        std::string adUnitId_;
        bool nativeAds_ = false;
    };

    AdLoader(MadeBySdk, std::string adUnitId, bool nativeAds);

    std::function<void(std::shared_ptr<NativeAd>)> onNativeAdLoaded;
    std::function<void(const LoadAdError&)> onAdFailedToLoad;

    void loadAd(const AdRequest& request);
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }

  private:
    std::string adUnitId_;
    bool nativeAds_;
};

}  // namespace platform::mobileads
