/*
 * Keeps the static state that the ad classes share and turns its switches into answers. A
 * full-screen load gets its answer from loadAnswer at the call, then waits in deliveries_, the one
 * queue for events and completions, which poll drives. Banners and the ad on screen are held by
 * weak pointers, so simulated clicks reach only ads that something else still owns. A registration
 * made at static initialisation hands reset and poll to the platform services.
 */
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PlatformServices.h"
#include "platform/log/Log.h"
#include "platform/sdk/mobileads/BannerView.h"

namespace platform::mobileads {

namespace {

constexpr const char* kErrorDomain = "com.google.android.gms.ads";

}  // namespace

bool MobileAdsSimulation::setLatency(double seconds) {
    // An infinite wait would never end, so infinity is refused along with NaN; zero is accepted.
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::error("mobile ads: latency {} refused; it stays {}", seconds, latency_);
        return false;
    }
    latency_ = seconds;
    return true;
}

NativeAdContent MobileAdsSimulation::defaultNativeContent() {
    return {"native-icon", "native-adchoices", {"native-image"}, "Test Ad: Google Native Ad", "Install",
            "Google"};
}

bool MobileAdsSimulation::clickShowing() {
    const std::shared_ptr<FullScreenAd> ad = showing_.lock();
    // Closing an ad leaves showing_ set, so a live ad may already be off the screen; its zero
    // token tells.
    if (!ad || ad->screenToken_ == 0) {
        return false;
    }
    ad->clicked();
    return true;
}

void MobileAdsSimulation::trackBanner(const std::shared_ptr<BannerView>& view) {
    // Expired entries go before each addition, which keeps the list from growing with every banner
    // ever tracked.
    std::erase_if(banners_, [](const std::weak_ptr<BannerView>& tracked) { return tracked.expired(); });
    banners_.push_back(view);
}

bool MobileAdsSimulation::clickBanner(std::size_t index) {
    // Shared pointers keep the views alive through the sort and the click.
    std::vector<std::shared_ptr<BannerView>> onScreen;
    for (const std::weak_ptr<BannerView>& tracked : banners_) {
        if (std::shared_ptr<BannerView> view = tracked.lock(); view && view->isOnScreen()) {
            onScreen.push_back(std::move(view));
        }
    }
    // Screen tokens grow, so they give the order in which the banners went up.
    std::ranges::sort(onScreen, {},
                      [](const std::shared_ptr<BannerView>& view) { return view->screenToken_; });
    if (index >= onScreen.size()) {
        return false;
    }
    onScreen[index]->clicked();
    return true;
}

void MobileAdsSimulation::deliverAfterLatency(std::function<void()> action) {
    deliveries_.post(std::move(action), latency_);
}

void MobileAdsSimulation::deliverNextFrame(std::function<void()> action) {
    deliveries_.post(std::move(action));
}

std::optional<LoadAdError> MobileAdsSimulation::loadAnswer(const std::string& adUnitId, bool native) {
    if (adUnitId.empty()) {
        return LoadAdError(LoadAdError::kInvalidRequest, kErrorDomain,
                           "Invalid request: the ad unit ID is empty.");
    }
    // False until an initialisation fails, so loads made before any initialize call get past this
    // check.
    if (initFailed_) {
        return LoadAdError(LoadAdError::kInternalError, kErrorDomain,
                           "Internal error: the Mobile Ads SDK failed to initialise.");
    }
    if (!(native ? nativeFill_ : fill_)) {
        return LoadAdError(LoadAdError::kNoFill, kErrorDomain, "No fill.");
    }
    return std::nullopt;
}

ResponseInfo MobileAdsSimulation::nextResponseInfo() {
    return {"simulated-response-" + std::to_string(nextResponse_++),
            "com.google.ads.mediation.admob.AdMobAdapter"};
}

AdValue MobileAdsSimulation::paidValue(const char* format) {
    // What each format earns, in micro-units of US dollars: a banner least, a rewarded ad most.
    const std::string_view name = format;
    // Compared as text, not by pointer. Micro-units are millionths: 4500 is 0.0045 dollars. The
    // last value serves "appopen" and any other name.
    const std::int64_t micros = name == "banner"                 ? 120
                                : name == "interstitial"         ? 4500
                                : name == "rewarded"             ? 9000
                                : name == "rewardedinterstitial" ? 7000
                                                                 : 3000;
    return {micros, "USD", AdValue::PrecisionType::Estimated};
}

void MobileAdsSimulation::initializationCompleted(bool succeeded) {
    // Follows the latest completion: after a success and then a failure, loads are refused again
    // although initialized_ stays true.
    initFailed_ = !succeeded;
    // Once up, the SDK stays up: a later failing initialisation does not take it down.
    initialized_ = initialized_ || succeeded;
}

void MobileAdsSimulation::poll() {
    deliveries_.poll();
}

void MobileAdsSimulation::reset() {
    fill_ = true;
    latency_ = kDefaultLatencySeconds;
    initError_ = false;
    showError_ = false;
    nativeFill_ = true;
    initialized_ = false;
    initFailed_ = false;
    iosAppPauseOnBackground_ = false;
    raiseAdEventsOnMainThread_ = false;
    // The member itself starts out empty; the default content arrives only here.
    nativeContent_ = defaultNativeContent();
    journal_.clear();
    deliveries_.clear();
    nextResponse_ = 1;
    banners_.clear();
    showing_.reset();
}

namespace {

const bool mobileAdsService =
    PlatformServices::add({"mobile ads", &MobileAdsSimulation::reset, &MobileAdsSimulation::poll});

}  // namespace

}  // namespace platform::mobileads
