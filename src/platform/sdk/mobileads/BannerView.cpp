/*
 * Keeps a banner's place on the screen in step with its state. Loading, showing, hiding and
 * destroying set flags and then call updateScreen(), which compares them with screenToken_, zero
 * while the view is off the screen, and puts the banner up or takes it down. Load answers and
 * events wait in the simulation's queue holding the view only weakly, so one that arrives after
 * release or destruction does nothing.
 */
#include "platform/sdk/mobileads/BannerView.h"

#include <fmt/format.h>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform::mobileads {

// The view has to be owned by a shared_ptr: without one weak_from_this() is empty and every queued
// answer or event would be dropped.
std::shared_ptr<BannerView> BannerView::create(std::string adUnitId, AdSize size, AdPosition position) {
    std::shared_ptr<BannerView> view =
        MobileAdsSimulation::make<BannerView>(std::move(adUnitId), size, position);
    MobileAdsSimulation::trackBanner(view);
    return view;
}

BannerView::BannerView(MadeBySdk, std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// A view the game lets go of leaves the screen with it.
BannerView::~BannerView() {
    AdScreen::hideBanner(screenToken_);
}

// Destruction is checked on delivery, not on queueing. The locked pointer keeps the view alive
// while the action runs, even if the handler lets go of the game's last reference.
void BannerView::later(std::function<void(BannerView&)> action) {
    MobileAdsSimulation::deliverNextFrame([self = weak_from_this(), action = std::move(action)] {
        if (const std::shared_ptr<BannerView> view = self.lock(); view && !view->destroyed_) {
            action(*view);
        }
    });
}

void BannerView::loadAd(const AdRequest& /*request*/) {
    if (destroyed_) {
        return;
    }
    MobileAdsSimulation::record(
        fmt::format("load banner {} {} {}", adUnitId_, size_.toString(), static_cast<int>(position_)));
    // Cleared before updateScreen(), so the old ad leaves the screen at once and the next one
    // counts its own impression.
    loaded_ = false;
    impressionRecorded_ = false;
    responseInfo_.reset();
    updateScreen();
    // Only the latest load of a view answers.
    const std::uint64_t generation = ++loadGeneration_;
    // The answer is settled here, when the load is asked for. With two loads in flight, the first
    // carries generation 1, finds 2 on arrival and is dropped.
    MobileAdsSimulation::deliverAfterLatency(
        [self = weak_from_this(), generation, answer = MobileAdsSimulation::loadAnswer(adUnitId_, false)] {
            const std::shared_ptr<BannerView> view = self.lock();
            if (!view || view->destroyed_ || view->loadGeneration_ != generation) {
                return;
            }
            if (answer) {
                view->failedToLoad(*answer);
            } else {
                view->loaded(MobileAdsSimulation::nextResponseInfo());
            }
        });
}

void BannerView::loaded(ResponseInfo info) {
    loaded_ = true;
    responseInfo_ = std::move(info);
    // The screen changes before the handler runs, so the handler already sees the view's new
    // place.
    updateScreen();
    if (onBannerAdLoaded) {
        onBannerAdLoaded();
    }
}

void BannerView::failedToLoad(const LoadAdError& error) {
    loaded_ = false;
    updateScreen();
    if (onBannerAdLoadFailed) {
        onBannerAdLoadFailed(error);
    }
}

AdScreen::BannerPlace BannerView::screenPlace() const {
    // The SDK's positions and the screen's anchors list the same places in the same order.
    static_assert(static_cast<int>(AdScreen::BannerAnchor::Center) == static_cast<int>(AdPosition::Center));
    const auto anchor = static_cast<AdScreen::BannerAnchor>(position_);
    const int width = size_.width() == AdSize::kFullWidth ? AdScreen::kFullWidth : size_.width();
    return {anchor, width, size_.height()};
}

void BannerView::setScreenName(std::string name) {
    screenName_ = std::move(name);
    // Already up, it goes down and up again under its new name, as one would see it.
    if (screenToken_ != 0) {
        // Goes round updateScreen(), so renaming records no second impression.
        AdScreen::hideBanner(screenToken_);
        screenToken_ = AdScreen::showBanner(screenLabel(), screenPlace());
    }
}

void BannerView::show() {
    if (destroyed_) {
        return;
    }
    visible_ = true;
    updateScreen();
}

void BannerView::hide() {
    if (destroyed_) {
        return;
    }
    visible_ = false;
    updateScreen();
}

void BannerView::destroy() {
    // Nothing clears this flag again, so events still queued are dropped too.
    destroyed_ = true;
    loaded_ = false;
    updateScreen();
}

void BannerView::updateScreen() {
    const bool onScreen = visible_ && loaded_ && !destroyed_;
    if (onScreen && screenToken_ == 0) {
        screenToken_ = AdScreen::showBanner(screenLabel(), screenPlace());
        // One impression, and its earning, for each ad the view loads, the first time it is seen.
        if (!impressionRecorded_) {
            // Stays set through hide() and show(), so the same ad shown again is not paid twice;
            // only loadAd() clears it.
            impressionRecorded_ = true;
            const AdValue value = MobileAdsSimulation::paidValue("banner");
            later([](BannerView& view) {
                if (view.onAdImpressionRecorded) {
                    view.onAdImpressionRecorded();
                }
            });
            later([value](BannerView& view) {
                if (view.onAdPaid) {
                    view.onAdPaid(value);
                }
            });
        }
    } else if (!onScreen && screenToken_ != 0) {
        AdScreen::hideBanner(screenToken_);
        // Zero again, so that the next show can put the banner up.
        screenToken_ = 0;
    }
}

void BannerView::clicked() {
    later([](BannerView& view) {
        if (view.onAdClicked) {
            view.onAdClicked();
        }
    });
    // Queued whether or not a handler is set, because the closing event is queued from inside this
    // action.
    later([](BannerView& view) {
        if (view.onAdFullScreenContentOpened) {
            view.onAdFullScreenContentOpened();
        }
        // The advertiser's page goes again on the frame after it opened.
        view.later([](BannerView& again) {
            if (again.onAdFullScreenContentClosed) {
                again.onAdFullScreenContentClosed();
            }
        });
    });
}

}  // namespace platform::mobileads
