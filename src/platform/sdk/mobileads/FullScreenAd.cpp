#include "platform/sdk/mobileads/FullScreenAd.h"

#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

namespace {

constexpr const char* kErrorDomain = "com.google.android.gms.ads";

// On an iPhone, with the option set, the game is sent to the background while a full-screen ad covers it,
// and brought back when the ad goes; told on the frame after, like every other callback.
void pauseGameForAd(bool paused) {
    if (!MobileAdsSimulation::iosAppPauseOnBackground() ||
        Application::platform() != RuntimePlatform::IPhonePlayer) {
        return;
    }
    MobileAdsSimulation::deliverNextFrame([paused] {
        if (Runtime::running()) {
            Runtime::world().applicationPause(paused);
        }
    });
}

}  // namespace

FullScreenAd::FullScreenAd(MadeBySdk, Format format, std::string adUnitId, ResponseInfo responseInfo)
    : format_(format), adUnitId_(std::move(adUnitId)), responseInfo_(std::move(responseInfo)) {}

// Released while on screen, the ad stays there until the user is done with it; only its events go.
FullScreenAd::~FullScreenAd() = default;

const char* FullScreenAd::formatName(Format format) {
    switch (format) {
        case Format::Interstitial:
            return "interstitial";
        case Format::Rewarded:
            return "rewarded";
        case Format::RewardedInterstitial:
            return "rewardedinterstitial";
        case Format::AppOpen:
            return "appopen";
    }
    return "unknown";
}

bool FullScreenAd::canShowAd() const {
    return !shown_ && !destroyed_;
}

void FullScreenAd::destroy() {
    destroyed_ = true;
    if (screenToken_ != 0) {
        AdScreen::uncover(screenToken_);
        screenToken_ = 0;
        pauseGameForAd(false);
    }
}

std::optional<ResponseInfo> FullScreenAd::getResponseInfo() const {
    if (destroyed_) {
        return std::nullopt;
    }
    return responseInfo_;
}

void FullScreenAd::later(std::function<void(FullScreenAd&)> action) {
    MobileAdsSimulation::deliverNextFrame([self = weak_from_this(), action = std::move(action)] {
        if (const std::shared_ptr<FullScreenAd> ad = self.lock(); ad && !ad->destroyed_) {
            action(*ad);
        }
    });
}

void FullScreenAd::present(std::function<void(const Reward&)> onUserEarnedReward) {
    if (destroyed_) {
        Log::error("mobile ads: show of a destroyed {} ad ignored", formatName(format_));
        return;
    }
    if (shown_) {
        failToOpen(kAdReused, "The ad has already been shown.");
        return;
    }
    if (MobileAdsSimulation::showError()) {
        failToOpen(kInternalError, "Internal error: the ad could not be shown.");
        return;
    }
    const std::weak_ptr<FullScreenAd> self = weak_from_this();
    // Let go of while on screen, the ad still leaves it (and the game comes back) when the user is done.
    const auto finished = [self](bool watchedToEnd) {
        if (const std::shared_ptr<FullScreenAd> ad = self.lock()) {
            ad->closedByUser(watchedToEnd);
        } else {
            pauseGameForAd(false);
        }
    };
    const std::uint64_t token =
        AdScreen::cover({"admob", formatName(format_), adUnitId_, [finished] { finished(false); },
                         [finished] { finished(true); }});
    if (token == 0) {
        failToOpen(kAnotherAdShowing, "Another full-screen ad is already showing.");
        return;
    }
    shown_ = true;
    screenToken_ = token;
    onUserEarnedReward_ = std::move(onUserEarnedReward);
    MobileAdsSimulation::setShowing(self);
    pauseGameForAd(true);
    const AdValue value = MobileAdsSimulation::paidValue(formatName(format_));
    later([](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentOpened) {
            ad.onAdFullScreenContentOpened();
        }
    });
    later([](FullScreenAd& ad) {
        if (ad.onAdImpressionRecorded) {
            ad.onAdImpressionRecorded();
        }
    });
    later([value](FullScreenAd& ad) {
        if (ad.onAdPaid) {
            ad.onAdPaid(value);
        }
    });
}

void FullScreenAd::failToOpen(int code, const char* message) {
    later([error = AdError(code, kErrorDomain, message)](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentFailed) {
            ad.onAdFullScreenContentFailed(error);
        }
    });
}

void FullScreenAd::closedByUser(bool watchedToEnd) {
    if (screenToken_ == 0) {
        return;
    }
    AdScreen::uncover(screenToken_);
    screenToken_ = 0;
    // The reward comes before the dismissal, as the SDK delivers them: the game hears of it before it hears
    // that it is back from the background.
    if (watchedToEnd && onUserEarnedReward_) {
        later([](FullScreenAd& ad) {
            if (ad.onUserEarnedReward_) {
                ad.onUserEarnedReward_(reward());
            }
        });
    }
    pauseGameForAd(false);
    later([](FullScreenAd& ad) {
        if (ad.onAdFullScreenContentClosed) {
            ad.onAdFullScreenContentClosed();
        }
    });
}

void FullScreenAd::clicked() {
    later([](FullScreenAd& ad) {
        if (ad.onAdClicked) {
            ad.onAdClicked();
        }
    });
}

}  // namespace platform::mobileads
