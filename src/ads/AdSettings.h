#pragma once

#include <string>

#include "ads/BannersPosition.h"
#include "platform/core/Behaviour.h"

namespace Morvane {

// The ad-unit identifiers and banner positions, all set by the scene. Android fields serve Android, iOS
// fields an iPhone; no other platform takes any.
class AdSettings : public platform::Behaviour {
  public:
    // One AdMob slot's ad unit.
    struct AdmobAd {
        std::string highECPMFloorID;
    };

    BannersPosition bannerSimplePosition = BannersPosition::Bottom;
    AdmobAd bannerSimpleAndroid;
    AdmobAd bannerSimpleIOS;
    BannersPosition bannerSimplePosition02 = BannersPosition::Bottom;
    AdmobAd bannerSimpleAndroid02;
    AdmobAd bannerSimpleIOS02;
    BannersPosition bannerRectPosition = BannersPosition::Bottom;
    AdmobAd bannerRectAndroid;
    AdmobAd bannerRectIOS;
    AdmobAd appOpenAndroid;
    AdmobAd appOpenIOS;
    AdmobAd interstitialAndroid;
    AdmobAd interstitialIOS;
    AdmobAd rewardedInterstitialAndroid;
    AdmobAd rewardedInterstitialIOS;
    AdmobAd rewardedAndroid;
    AdmobAd rewardedIOS;
    std::string NativeAdanceID;
    std::string unityAppIDAndroid;
    std::string unityBannerIDAndroid;
    std::string unityInterstitialIDAndroid;
    std::string unityRewardVideoIDAndroid;
    std::string unityAppIDIOS;
    std::string unityBannerIDIOS;
    std::string unityInterstitialIDIOS;
    std::string unityRewardVideoIDIOS;
};

}  // namespace Morvane
