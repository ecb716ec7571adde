#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SdkCallQueue.h"
#include "platform/sdk/mobileads/AdTypes.h"
#include "platform/sdk/mobileads/FullScreenAd.h"
#include "platform/sdk/mobileads/NativeAd.h"

namespace platform::mobileads {

class BannerView;
class AdLoader;

// The simulated network behind the mobile-ads SDK, and its controls. Loads answer after `latency` seconds of
// real time (and never before the next frame), with an ad when `fill` is on and "No fill." when it is off;
// native loads follow their own switch. Initialisation can be made to fail: its completion then reports the
// adapters not ready, and loads fail until an initialisation succeeds. Showing can be made to fail.
// Every control starts afresh with each engine: fill on, 0.5 s, no failures, the default native content.
class MobileAdsSimulation {
  public:
    static constexpr double kDefaultLatencySeconds = 0.5;

    static void setFill(bool fill) { fill_ = fill; }
    [[nodiscard]] static bool fill() { return fill_; }
    // Refused, with one error line, when negative or not a number.
    static bool setLatency(double seconds);
    [[nodiscard]] static double latency() { return latency_; }
    static void setInitError(bool fail) { initError_ = fail; }
    [[nodiscard]] static bool initError() { return initError_; }
    static void setShowError(bool fail) { showError_ = fail; }
    [[nodiscard]] static bool showError() { return showError_; }
    // Whether native loads succeed ("sim native loaded|failed").
    static void setNativeFill(bool fill) { nativeFill_ = fill; }
    [[nodiscard]] static bool nativeFill() { return nativeFill_; }
    // What the next native loads carry.
    static void setNativeContent(NativeAdContent content) { nativeContent_ = std::move(content); }
    [[nodiscard]] static const NativeAdContent& nativeContent() { return nativeContent_; }
    [[nodiscard]] static NativeAdContent defaultNativeContent();

    // What the user does. The full-screen ad on screen is closed or watched through AdScreen; these add the
    // clicks. False when there is nothing to click.
    static bool clickShowing();
    // The banner of the SDK on screen at this index, in the order they went up.
    static bool clickBanner(std::size_t index);

    // Every request the game made of the SDK, in order: "initialize", "load interstitial UNIT", "load
    // rewarded UNIT", "load rewardedinterstitial UNIT", "load appopen UNIT", "load banner UNIT SIZE
    // POSITION", "load native UNIT".
    [[nodiscard]] static const std::vector<std::string>& journal() { return journal_; }
    static void clearJournal() { journal_.clear(); }

    // Driven by the engine's platform services.
    static void poll();
    static void reset();

    // The SDK's own machinery, for its classes.
    static void deliverAfterLatency(std::function<void()> action);
    static void deliverNextFrame(std::function<void()> action);
    static void record(std::string request) { journal_.push_back(std::move(request)); }
    // The answer a load gets now: none when it fills.
    [[nodiscard]] static std::optional<LoadAdError> loadAnswer(const std::string& adUnitId, bool native);
    [[nodiscard]] static ResponseInfo nextResponseInfo();
    [[nodiscard]] static AdValue paidValue(const char* format);
    static void initializationCompleted(bool succeeded);
    [[nodiscard]] static bool initialized() { return initialized_; }
    static void setIosAppPauseOnBackground(bool pause) { iosAppPauseOnBackground_ = pause; }
    [[nodiscard]] static bool iosAppPauseOnBackground() { return iosAppPauseOnBackground_; }
    static void setRaiseAdEventsOnMainThread(bool raise) { raiseAdEventsOnMainThread_ = raise; }
    [[nodiscard]] static bool raiseAdEventsOnMainThread() { return raiseAdEventsOnMainThread_; }
    template <class Ad, class... Args>
    [[nodiscard]] static std::shared_ptr<Ad> make(Args&&... args) {
        return std::make_shared<Ad>(MadeBySdk{}, std::forward<Args>(args)...);
    }
    // The static load of a full-screen format: its answer is settled now, by the switches as they stand,
    // and delivered after the latency.
    template <class Ad>
    static void loadFullScreen(FullScreenAd::Format format, const std::string& adUnitId,
                               typename Ad::LoadCallback callback) {
        record(std::string("load ") + FullScreenAd::formatName(format) + " " + adUnitId);
        deliverAfterLatency(
            [format, adUnitId, answer = loadAnswer(adUnitId, false), callback = std::move(callback)] {
                if (!callback) {
                    return;
                }
                if (answer) {
                    callback(nullptr, answer);
                } else {
                    callback(make<Ad>(format, adUnitId, nextResponseInfo()), std::nullopt);
                }
            });
    }
    // The SDK's banners, to find one by its place on the screen, and its full-screen ad on screen.
    static void trackBanner(const std::shared_ptr<BannerView>& view);
    static void setShowing(std::weak_ptr<FullScreenAd> ad) { showing_ = std::move(ad); }

  private:
    static inline bool fill_ = true;
    static inline double latency_ = kDefaultLatencySeconds;
    static inline bool initError_ = false;
    static inline bool showError_ = false;
    static inline bool nativeFill_ = true;
    static inline bool initialized_ = false;
    static inline bool initFailed_ = false;
    static inline bool iosAppPauseOnBackground_ = false;
    static inline bool raiseAdEventsOnMainThread_ = false;
    static inline NativeAdContent nativeContent_;
    static inline std::vector<std::string> journal_;
    static inline SdkCallQueue deliveries_;
    static inline std::uint64_t nextResponse_ = 1;
    static inline std::vector<std::weak_ptr<BannerView>> banners_;
    static inline std::weak_ptr<FullScreenAd> showing_;
};

}  // namespace platform::mobileads
