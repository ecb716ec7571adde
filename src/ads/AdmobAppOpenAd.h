#pragma once

#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/device/LocalDateTime.h"
#include "platform/sdk/mobileads/AppOpenAd.h"

namespace Morvane {

class AdmobHandler;

// The AdMob app-open slot: the ad shown when the user comes back to the game. A loaded ad may be shown for
// 4 hours; closing one asks for the next at once.
class AdmobAppOpenAd : public platform::Behaviour {
  public:
    std::string appopenAdID;
    std::string appopenAdName;
    std::shared_ptr<platform::mobileads::AppOpenAd> appOpenAd;
    platform::Ref<AdmobHandler> admobHandler;
    // Seconds a loaded ad may wait to be shown.
    int TIMEOUT = 4 * 60 * 60;
    // Local clock.
    platform::LocalDateTime _expireTime;

    // Never cleared by a show: ShowAdIfAvailable refuses a spent or expired ad.
    [[nodiscard]] bool IsLoaded() const { return isLoaded_; }

    void awake() override;

    void SetupAppOpenAd(std::string adId, std::string name);
    // Destroys the held ad first.
    void RequestNewAd();
    void ShowAdIfAvailable();
    void DestroyAd();

  private:
    void loaded(std::shared_ptr<platform::mobileads::AppOpenAd> ad);

    bool isLoaded_ = false;
};

}  // namespace Morvane
