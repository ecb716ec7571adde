#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/mobileads/AdTypes.h"

namespace platform::mobileads {

class MobileAdsSimulation;

// Only the SDK makes ads: what its loads hand out.
class MadeBySdk {
    MadeBySdk() = default;
    friend class MobileAdsSimulation;
};

// What the four full-screen formats (interstitial, rewarded, rewarded interstitial, app-open) share: the
// events, the can-show question, show, destroy and the response information. A loaded ad can be shown once;
// while shown it covers the game (AdScreen) until the user closes it, watches it to the end, or 5 s of real
// time pass. Events arrive at the top of a later frame, never inside the call that caused them, and not at
// all once the ad is destroyed or released.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    enum class Format { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
    // Why a show failed to open.
    static constexpr int kInternalError = 0;
    static constexpr int kAdReused = 1;
    static constexpr int kAnotherAdShowing = 4;

    FullScreenAd(MadeBySdk, Format format, std::string adUnitId, ResponseInfo responseInfo);
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    std::function<void(const AdValue&)> onAdPaid;
    std::function<void()> onAdImpressionRecorded;
    std::function<void()> onAdClicked;
    std::function<void()> onAdFullScreenContentOpened;
    std::function<void()> onAdFullScreenContentClosed;
    std::function<void(const AdError&)> onAdFullScreenContentFailed;

    // Loaded, not yet shown, not destroyed.
    [[nodiscard]] bool canShowAd() const;
    // Takes it off the screen if it shows; no event of it arrives afterwards.
    void destroy();
    [[nodiscard]] bool isDestroyed() const { return destroyed_; }
    [[nodiscard]] std::optional<ResponseInfo> getResponseInfo() const;
    [[nodiscard]] const std::string& adUnitId() const { return adUnitId_; }
    [[nodiscard]] Format format() const { return format_; }
    // "interstitial", "rewarded", "rewardedinterstitial", "appopen".
    [[nodiscard]] static const char* formatName(Format format);

    // What a rewarded format grants.
    [[nodiscard]] static Reward reward() { return {10, "Reward"}; }

  protected:
    // Shows the ad, or reports failure to open on a later frame; the reward callback (rewarded formats) is
    // called, on a later frame, when the ad has been watched to the end. A destroyed ad shows nothing.
    void present(std::function<void(const Reward&)> onUserEarnedReward);

  private:
    friend class MobileAdsSimulation;

    void failToOpen(int code, const char* message);
    void closedByUser(bool watchedToEnd);
    void clicked();
    // Runs the action on a later frame if the ad is still there and not destroyed by then.
    void later(std::function<void(FullScreenAd&)> action);

    Format format_;
    std::string adUnitId_;
    ResponseInfo responseInfo_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::uint64_t screenToken_ = 0;
    std::function<void(const Reward&)> onUserEarnedReward_;
};

}  // namespace platform::mobileads
