/*
 * Loads, holds and shows one app-open ad at a time. The identifier must be set before
 * RequestNewAd, which drops the held ad and starts a load; a successful load ends in loaded(),
 * which stamps the expiry and tells AdmobHandler. When the shown ad closes, the handler is asked
 * for a new one and calls RequestNewAd again, so the cycle keeps itself going while consent allows
 * it.
 */
#include "ads/AdmobAppOpenAd.h"

#include <optional>
#include <utility>

#include "ads/AdmobHandler.h"
#include "ads/FullScreenAdEvents.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

using platform::Device;
using platform::LocalDateTime;
using platform::Log;
using platform::Ref;
using platform::mobileads::AppOpenAd;
using platform::mobileads::LoadAdError;

REGISTER_TYPE_AS(Morvane::AdmobAppOpenAd, "AdmobAppOpenAd") {
    using Morvane::AdmobAppOpenAd;
    type.field("appopenAdID", &AdmobAppOpenAd::appopenAdID)
        .field("appopenAdName", &AdmobAppOpenAd::appopenAdName)
        .field("admobHandler", &AdmobAppOpenAd::admobHandler)
        .field("TIMEOUT", &AdmobAppOpenAd::TIMEOUT)
        .property("IsLoaded", &AdmobAppOpenAd::IsLoaded,
                  [](AdmobAppOpenAd& /*slot*/, const bool& /*value*/) {
                      Log::error("AdmobAppOpenAd: IsLoaded is the slot's own and cannot be set");
                      return false;
                  })
        .operation("SetupAppOpenAd", &AdmobAppOpenAd::SetupAppOpenAd)
        .operation("RequestNewAd", &AdmobAppOpenAd::RequestNewAd)
        .operation("ShowAdIfAvailable", &AdmobAppOpenAd::ShowAdIfAvailable)
        .operation("DestroyAd", &AdmobAppOpenAd::DestroyAd);
}

namespace Morvane {

void AdmobAppOpenAd::awake() {
    admobHandler = platform::Engine::current().world().findObjectOfType<AdmobHandler>();
}

void AdmobAppOpenAd::SetupAppOpenAd(std::string adId, std::string name) {
    appopenAdID = std::move(adId);
    appopenAdName = std::move(name);
}

void AdmobAppOpenAd::RequestNewAd() {
    if (appOpenAd) {
        DestroyAd();
    }
    // The load can finish after this component is gone, so the callback holds a Ref and checks it
    // instead of using a bare this.
    const Ref<AdmobAppOpenAd> self(this);
    AppOpenAd::load(appopenAdID, {}, [self](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
        if (error) {
            Log::error("App open ad failed to load an ad with error : {}", FullScreenAdEvents::text(*error));
            return;
        }
        AdmobAppOpenAd* slot = self.get();
        if (slot == nullptr) {
            return;
        }
        if (!ad) {
            slot->isLoaded_ = false;
            slot->admobHandler.call(&AdmobHandler::AfterAppOpenLoadCallback, slot, false);
            Log::error("Unexpected error: App open ad load event fired with  null ad and null error.");
            return;
        }
        slot->loaded(std::move(ad));
    });
}

void AdmobAppOpenAd::loaded(std::shared_ptr<AppOpenAd> ad) {
    appOpenAd = std::move(ad);
    // TIMEOUT is read here, so changing it affects the next load and not the ad already held. With
    // the default 14400, an ad loaded at second 1000 expires at 15400.
    _expireTime = LocalDateTime::fromSecondsSinceEpoch(Device::localNow().secondsSinceEpoch() + TIMEOUT);
    Log::log("ADMOB {} loaded", appopenAdName);
    isLoaded_ = true;
    // The ad, its expiry and the slot's flag are all in place before the handler marks an app-open
    // ad as ready.
    admobHandler.call(&AdmobHandler::AfterAppOpenLoadCallback, this, true);
    const auto response = appOpenAd->getResponseInfo();
    Log::log("App open ad loaded with response : {}", response ? response->toString() : std::string());
    const Ref<AdmobAppOpenAd> self(this);
    FullScreenAdEvents::attach(
        *appOpenAd, "App open ad",
        [self] {
            if (AdmobAppOpenAd* slot = self.get()) {
                slot->admobHandler.call(&AdmobHandler::RequestNewAppOpenAd);
            }
        },
        nullptr);
}

void AdmobAppOpenAd::ShowAdIfAvailable() {
    // Strictly less: at the very second of expiry the ad is already refused. Both times come from
    // the local clock, so they compare directly.
    const bool fresh = Device::localNow().secondsSinceEpoch() < _expireTime.secondsSinceEpoch();
    if (appOpenAd && appOpenAd->canShowAd() && fresh) {
        Log::log("Showing app open ad.");
        appOpenAd->show();
        return;
    }
    Log::error("App open ad is not ready yet.");
}

// Leaves the loaded flag and the expiry alone; ShowAdIfAvailable still refuses afterwards because
// it tests the pointer first.
void AdmobAppOpenAd::DestroyAd() {
    if (!appOpenAd) {
        return;
    }
    Log::log("Destroying app open ad.");
    appOpenAd->destroy();
    appOpenAd.reset();
}

}  // namespace Morvane
