/*
 * Runs up to two AdMob banner views per slot with one set of private helpers. The public methods
 * pick a view through first() or second(), which bundle references to that view's fields, and hand
 * the bundle to request, show, hide or destroy. Identifier, position and type must be set before a
 * request, which reads them once to build the view. SDK events come back through the main-thread
 * queue and update the loaded and showing flags that AdmobHandler reads to decide what to show.
 */
#include "ads/AdmobBanner.h"

#include <array>
#include <utility>

#include "ads/AdmobHandler.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/sdk/mobileads/BannerView.h"
#include "platform/sdk/mobileads/MobileAdsEventExecutor.h"

using Morvane::AdmobBanner;
using Morvane::BannerType;
using platform::Log;
using platform::mobileads::AdSize;
using platform::mobileads::BannerView;

REGISTER_ENUM(BannerType,
              {{"SimpleBanner", BannerType::SimpleBanner}, {"BannerRect", BannerType::BannerRect}});

REGISTER_TYPE_AS(AdmobBanner, "AdmobBanner") {
    type.field("bannerAdID", &AdmobBanner::bannerAdID)
        .field("bannerName", &AdmobBanner::bannerName)
        .field("isBannerLoaded", &AdmobBanner::isBannerLoaded)
        .field("isBannerShowing", &AdmobBanner::isBannerShowing)
        .field("bannerPosition", &AdmobBanner::bannerPosition)
        .field("bannerType", &AdmobBanner::bannerType)
        .field("bannerAdID02", &AdmobBanner::bannerAdID02)
        .field("bannerName02", &AdmobBanner::bannerName02)
        .field("isBannerLoaded02", &AdmobBanner::isBannerLoaded02)
        .field("isBannerShowing02", &AdmobBanner::isBannerShowing02)
        .field("bannerPosition02", &AdmobBanner::bannerPosition02)
        .field("bannerType02", &AdmobBanner::bannerType02)
        .field("adpos", &AdmobBanner::adpos)
        .field("adpos02", &AdmobBanner::adpos02)
        .field("admobHandler", &AdmobBanner::admobHandler)
        .operation("RequestNewBanner", &AdmobBanner::RequestNewBanner)
        .operation("RequestNewBanner02", &AdmobBanner::RequestNewBanner02)
        .operation("ShowBanner", &AdmobBanner::ShowBanner)
        .operation("HideBanner", &AdmobBanner::HideBanner)
        .operation("ShowBanner02", &AdmobBanner::ShowBanner02)
        .operation("HideBanner02", &AdmobBanner::HideBanner02)
        .operation("DestroyAd1", &AdmobBanner::DestroyAd1)
        .operation("DestroyAd2", &AdmobBanner::DestroyAd2)
        .operation("LogResponseInfo1", &AdmobBanner::LogResponseInfo1)
        .operation("LogResponseInfo2", &AdmobBanner::LogResponseInfo2)
        .operation("DestroyBannerAdObject", &AdmobBanner::DestroyBannerAdObject);
}

namespace Morvane {

namespace {

// Banner position code (1..6) to the SDK's position value: bottom, top, bottom-left, bottom-right, top-left,
// top-right.
constexpr std::array<int, 6> kSdkPosition{1, 0, 4, 5, 2, 3};

}  // namespace

void AdmobBanner::start() {
    admobHandler = platform::Engine::current().world().findObjectOfType<AdmobHandler>();
}

void AdmobBanner::SetupBanner(std::string adId, std::string name, int bannerPos, BannerType type) {
    bannerAdID = std::move(adId);
    bannerName = std::move(name);
    bannerPosition = bannerPos;
    bannerType = type;
}

void AdmobBanner::SetupBanner02(std::string adId, std::string name, int bannerPos, BannerType type) {
    bannerAdID02 = std::move(adId);
    bannerName02 = std::move(name);
    bannerPosition02 = bannerPos;
    bannerType02 = type;
}

// The bundle holds references, so passing it by value still changes the slot's own fields:
// resetting its view empties bannerView itself. Position and type are copies. It must not outlive
// the slot, which is why callbacks build a new one instead of capturing it.
AdmobBanner::View AdmobBanner::first() {
    return {bannerView,      bannerAdID,     bannerName, isBannerLoaded,
            isBannerShowing, bannerPosition, bannerType, adpos};
}

AdmobBanner::View AdmobBanner::second() {
    return {bannerView02,      bannerAdID02,     bannerName02, isBannerLoaded02,
            isBannerShowing02, bannerPosition02, bannerType02, adpos02};
}

void AdmobBanner::RequestNewBanner() {
    request(first(), false);
}

void AdmobBanner::RequestNewBanner02() {
    request(second(), true);
}

void AdmobBanner::ShowBanner() {
    show(first());
}

void AdmobBanner::HideBanner() {
    hide(first());
}

void AdmobBanner::ShowBanner02() {
    show(second());
}

void AdmobBanner::HideBanner02() {
    hide(second());
}

void AdmobBanner::DestroyAd1() {
    destroy(first());
}

void AdmobBanner::DestroyAd2() {
    destroy(second());
}

void AdmobBanner::LogResponseInfo1() {
    logResponseInfo(first());
}

void AdmobBanner::LogResponseInfo2() {
    logResponseInfo(second());
}

// DestroyAd1 drops the view but leaves both flags as they were; this also clears them, so
// AdmobHandler no longer takes the slot for loaded.
void AdmobBanner::DestroyBannerAdObject() {
    destroy(first());
    isBannerLoaded = false;
    isBannerShowing = false;
}

// Replaces the view, wires its events, then loads it hidden. The second-view argument does two
// things: it picks the size of a simple banner, and it tells the callbacks which set of fields to
// look up later.
void AdmobBanner::request(View banner, bool secondView) {
    if (banner.view) {
        destroy(banner);
    }
    // Codes start at 1 and the table at 0: code 3, bottom-left, reads index 2 and gives 4. A code
    // outside 1 to 6, such as the default 0, keeps the adpos already in the field.
    if (banner.position >= 1 && banner.position <= static_cast<int>(kSdkPosition.size())) {
        banner.adpos = kSdkPosition[static_cast<std::size_t>(banner.position - 1)];
    }
    // A rectangle banner has this size in either view. Among simple banners the first view adapts
    // to the full width and the second takes the fixed banner size.
    AdSize size = AdSize::mediumRectangle();
    if (banner.type == BannerType::SimpleBanner) {
        size = secondView ? AdSize::banner() : AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth);
    }
    banner.view =
        BannerView::create(banner.adId, size, static_cast<platform::mobileads::AdPosition>(banner.adpos));
    banner.view->setScreenName(banner.name);

    // Events come through the main-thread queue; one for a view that has since been replaced changes nothing.
    const platform::Ref<AdmobBanner> self(this);
    // The view owns the callbacks set below. A shared pointer captured in them would make the view
    // keep itself alive, so they hold a weak one.
    const std::weak_ptr<BannerView> raisedBy = banner.view;
    const auto onMainThread = [self, raisedBy, secondView](auto change) {
        platform::mobileads::MobileAdsEventExecutor::executeInUpdate([self, raisedBy, secondView, change] {
            AdmobBanner* slot = self.get();
            if (slot == nullptr) {
                return;
            }
            // The fields are looked up when the queued change runs, not when the event was raised,
            // so the comparison below sees whichever view the slot holds by then.
            View current = secondView ? slot->second() : slot->first();
            // The null test matters: once the view is destroyed and freed, both the slot's pointer
            // and lock() are null and would compare equal, and a late event would change the flags
            // of an empty slot.
            if (current.view != nullptr && current.view == raisedBy.lock()) {
                change(current);
            }
        });
    };
    // The handlers are set before loadAd, so that no load result can come before there is
    // something to receive it.
    banner.view->onBannerAdLoaded = [onMainThread] {
        onMainThread([](View& current) {
            Log::log("ADMOB {} Loaded", current.name);
            current.loaded = true;
        });
    };
    banner.view->onBannerAdLoadFailed = [onMainThread](const platform::mobileads::LoadAdError& /*error*/) {
        onMainThread([](View& current) {
            current.loaded = false;
            current.showing = false;
        });
    };
    // The events that only log touch no slot state, so they need neither the queue nor the check
    // for a replaced view.
    banner.view->onAdPaid = [](const platform::mobileads::AdValue& value) {
        Log::log("Banner view paid {} {}.", value.value, value.currencyCode);
    };
    banner.view->onAdImpressionRecorded = [] { Log::log("Banner view recorded an impression."); };
    banner.view->onAdClicked = [] { Log::log("Banner view was clicked."); };
    banner.view->onAdFullScreenContentOpened = [] { Log::log("Banner view full screen content opened."); };
    // A closed banner counts as no longer loaded, so the handler's next show call looks for
    // another banner instead of showing this one.
    banner.view->onAdFullScreenContentClosed = [onMainThread] {
        onMainThread([](View& current) {
            Log::log("ADMOB {} Closed", current.name);
            current.loaded = false;
            current.showing = false;
        });
    };

    Log::log("Loading banner ad.");
    banner.view->loadAd(platform::mobileads::AdRequest{});
    // Without this the banner could appear as soon as it loads, before a screen has asked for it.
    banner.view->hide();
}

// The showing flag records the wish, not the result: it is set even while the view is still
// loading, and a failed load clears it.
void AdmobBanner::show(View banner) {
    if (banner.view) {
        banner.showing = true;
        Log::log("ADMOB {} called for showing!", banner.name);
        banner.view->show();
    }
}

void AdmobBanner::hide(View banner) {
    if (banner.view) {
        banner.showing = false;
        banner.view->hide();
        Log::log("ADMOB {} called for hiding!", banner.name);
    }
}

void AdmobBanner::destroy(View banner) {
    if (banner.view) {
        Log::log("Destroying banner view.");
        banner.view->destroy();
        banner.view.reset();
    }
}

void AdmobBanner::logResponseInfo(const View& banner) {
    if (banner.view) {
        if (const auto info = banner.view->getResponseInfo()) {
            Log::log("{}", info->toString());
        }
    }
}

}  // namespace Morvane
