/*
 * Simulates a single banner slot with two separate pieces of state: loadedPlacement_ says what may
 * be shown, screenToken_ whether something is up. A load sets the first when its queued answer
 * runs, show() trades it for a token from AdScreen, and hide() gives the token back. Callbacks go
 * through one SdkCallQueue and run from poll(), so a client waits for loadCallback before it calls
 * show().
 */
#include "platform/sdk/UnityBanner.h"

#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkCallQueue.h"
#include "platform/sdk/UnityAds.h"

namespace platform {
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
SdkCallQueue& answers() {
    static SdkCallQueue queue;
    return queue;
}

// Registering is a side effect of initialising this constant. The first function is the reset, the
// second the poll, where the review service passes nullptr.
const bool registered =
    PlatformServices::add({"unity banner", [] { UnityBanner::reset(); }, [] { UnityBanner::poll(); }});

// Calling an empty std::function throws, so an absent callback is not queued. The queue holds a
// copy, which a later change of shownWith_ does not affect.
void later(const std::function<void()>& callback) {
    if (callback) {
        answers().post(callback);
    }
}

}  // namespace

// The latency is read here, at the call, but the fill only when the answer runs: with 0.5 s of
// latency, `sim ads unity fill 0` entered 0.2 s after the load still makes it fail. Before
// initialisation the error comes without the latency, at the first poll of a later frame.
void UnityBanner::load(const std::string& placementId, UnityBannerLoadOptions options) {
    if (!UnityAds::isInitialized()) {
        if (options.errorCallback) {
            answers().post(
                [error = std::move(options.errorCallback)] { error("Unity Ads is not initialized"); });
        }
        return;
    }
    // A load that fills replaces the banner that was loaded; one that fails leaves it.
    answers().post(
        [placementId, options = std::move(options)] {
            if (placementId.empty() || !UnityAds::fill()) {
                if (options.errorCallback) {
                    options.errorCallback(placementId.empty()
                                              ? "Placement ID is empty"
                                              : "No fill for banner placement " + placementId);
                }
                return;
            }
            // Set before the callback, so that loadCallback can call show() for this placement at
            // once.
            loadedPlacement_ = placementId;
            if (options.loadCallback) {
                options.loadCallback();
            }
        },
        UnityAds::latency());
}

AdScreen::BannerPlace UnityBanner::screenPlace() {
    using Anchor = AdScreen::BannerAnchor;
    // Also the result if position_ holds a value that none of the cases names.
    Anchor anchor = Anchor::Bottom;
    switch (position_) {
        case UnityBannerPosition::TopLeft:
            anchor = Anchor::TopLeft;
            break;
        case UnityBannerPosition::TopCenter:
            anchor = Anchor::Top;
            break;
        case UnityBannerPosition::TopRight:
            anchor = Anchor::TopRight;
            break;
        case UnityBannerPosition::BottomLeft:
            anchor = Anchor::BottomLeft;
            break;
        case UnityBannerPosition::BottomCenter:
            anchor = Anchor::Bottom;
            break;
        case UnityBannerPosition::BottomRight:
            anchor = Anchor::BottomRight;
            break;
        case UnityBannerPosition::Center:
            anchor = Anchor::Center;
            break;
    }
    // The network's banners are the standard 320 by 50.
    return {anchor, 320, 50};
}

void UnityBanner::show(const std::string& placementId, UnityBannerOptions options) {
    // The test for empty is needed besides the comparison: with nothing loaded, an empty
    // placementId would equal the empty loadedPlacement_. No callback is posted on this path.
    if (loadedPlacement_.empty() || loadedPlacement_ != placementId) {
        return;
    }
    // A second show keeps the token it has; overwriting it would leave the first banner up with no
    // way for hide() to reach it. The place is read only here, so setPosition does not move a
    // banner already up.
    if (!showing()) {
        screenToken_ = AdScreen::showBanner("unity:" + placementId, screenPlace());
    }
    shownWith_ = std::move(options);
    later(shownWith_.showCallback);
}

void UnityBanner::hide(bool destroy) {
    if (showing()) {
        // The token is zeroed before hideBanner runs, so a repeated hide() finds nothing showing
        // and posts no second hideCallback.
        AdScreen::hideBanner(std::exchange(screenToken_, 0));
        later(shownWith_.hideCallback);
    }
    // Applies even when no banner is up. After a plain hide() the same placement can be shown
    // again without a new load.
    if (destroy) {
        loadedPlacement_.clear();
    }
}

void UnityBanner::poll() {
    answers().poll();
}

void UnityBanner::reset() {
    // Drops queued loads too, which would otherwise set loadedPlacement_ in the next run.
    answers().clear();
    position_ = UnityBannerPosition::BottomCenter;
    loadedPlacement_.clear();
    screenToken_ = 0;
    shownWith_ = {};
}

REGISTER_ENUM(UnityBannerPosition, {{"TopLeft", UnityBannerPosition::TopLeft},
                                    {"TopCenter", UnityBannerPosition::TopCenter},
                                    {"TopRight", UnityBannerPosition::TopRight},
                                    {"BottomLeft", UnityBannerPosition::BottomLeft},
                                    {"BottomCenter", UnityBannerPosition::BottomCenter},
                                    {"BottomRight", UnityBannerPosition::BottomRight},
                                    {"Center", UnityBannerPosition::Center}});

// For scripts: `get UnityBanner.showing`.
REGISTER_TYPE(UnityBanner) {
    type.staticProperty("isLoaded", &UnityBanner::isLoaded)
        .staticProperty("showing", &UnityBanner::showing)
        .staticProperty("position", &UnityBanner::position);
}

}  // namespace platform
