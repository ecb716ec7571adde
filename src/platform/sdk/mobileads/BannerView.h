#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/mobileads/AdTypes.h"
#include "platform/sdk/mobileads/FullScreenAd.h"

namespace platform::mobileads {

// A banner view for one ad unit, size and position. It is visible from creation, as the SDK's are, and is on
// the screen (AdScreen) while it holds a loaded ad and is not hidden. Each load answers on a later frame,
// after the simulated latency; the first time a loaded ad is on screen it records an impression and is paid.
// Clicking it (the simulation's clickBanner) opens the advertiser's page over the game, which closes again on
// the frame after. No event arrives once the view is destroyed or released.
class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    [[nodiscard]] static std::shared_ptr<BannerView> create(std::string adUnitId, AdSize size,
                                                            AdPosition position);

    BannerView(MadeBySdk, std::string adUnitId, AdSize size, AdPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;
    ~BannerView();

    std::function<void()> onBannerAdLoaded;
    std::function<void(const LoadAdError&)> onBannerAdLoadFailed;
    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;

    // A new load replaces what the view held; the view stays off the screen until it answers.
    void loadAd(const AdRequest& request);
    void show();
    void hide();
    // Off the screen for good; later calls do nothing.
    void destroy();

    // How the screen lists the view, "admob:NAME"; its ad unit until named (several views may share a unit).
    void setScreenName(std::string name);
    [[nodiscard]] std::string screenLabel() const {
        return "admob:" + (screenName_.empty() ? adUnitId_ : screenName_);
    }

    [[nodiscard]] std::optional<ResponseInfo> getResponseInfo() const { return responseInfo_; }
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] const AdSize& size() const { return size_; }
    [[nodiscard]] AdPosition position() const { return position_; }
    [[nodiscard]] bool isLoaded() const { return loaded_; }
    [[nodiscard]] bool isVisible() const { return visible_; }
    [[nodiscard]] bool isOnScreen() const { return screenToken_ != 0; }
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }

  private:
    friend class MobileAdsSimulation;

    void loaded(ResponseInfo info);
    void failedToLoad(const LoadAdError& error);
    void updateScreen();
    [[nodiscard]] AdScreen::BannerPlace screenPlace() const;
    void clicked();
    // Runs the action on a later frame if the view is still there and not destroyed by then.
    void later(std::function<void(BannerView&)> action);

    std::string adUnitId_;
    std::string screenName_;
    AdSize size_;
    AdPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    bool impressionRecorded_ = false;
    std::uint64_t loadGeneration_ = 0;
    std::uint64_t screenToken_ = 0;
    std::optional<ResponseInfo> responseInfo_;
};

}  // namespace platform::mobileads
