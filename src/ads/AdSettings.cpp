/*
 * Registers the ad settings, their nested ad-unit struct and two enums by name, so that a scene
 * can fill in the fields. No ad logic runs here: AdmobHandler::SetupAdIds later copies the AdMob
 * identifiers into the slots, after TestAdsIDs has overwritten those of the running platform when
 * test ads are on.
 */
#include "ads/AdSettings.h"

#include "ads/TargetPlatform.h"
#include "platform/core/TypeRegistry.h"

using Morvane::AdSettings;
using Morvane::BannersPosition;
using Morvane::TargetPlatform;

// Listed in the order of the position codes AdmobBanner takes, from 1 for Bottom to 6 for
// TopRight.
REGISTER_ENUM(BannersPosition, {{"Bottom", BannersPosition::Bottom},
                                {"Top", BannersPosition::Top},
                                {"BottomLeft", BannersPosition::BottomLeft},
                                {"BottomRight", BannersPosition::BottomRight},
                                {"TopLeft", BannersPosition::TopLeft},
                                {"TopRight", BannersPosition::TopRight}});

// AdmobHandler chooses between Android and iOS identifiers by the running platform, not by this
// enum.
REGISTER_ENUM(TargetPlatform, {{"GooglePlay", TargetPlatform::GooglePlay},
                               {"IOS", TargetPlatform::IOS},
                               {"AMAZON", TargetPlatform::AMAZON}});

// The AdMob unit fields below are of this type, so it has a registration of its own.
REGISTER_TYPE_AS(AdSettings::AdmobAd, "AdmobAd") {
    type.field("highECPMFloorID", &AdSettings::AdmobAd::highECPMFloorID);
}

// Each data member of the class has an entry here, and a new one needs its own to be reachable by
// name. The strings stand apart from the C++ identifiers: renaming a member leaves its registered
// name as it was until the string is changed too.
REGISTER_TYPE_AS(AdSettings, "AdSettings") {
    type.field("bannerSimplePosition", &AdSettings::bannerSimplePosition)
        .field("bannerSimpleAndroid", &AdSettings::bannerSimpleAndroid)
        .field("bannerSimpleIOS", &AdSettings::bannerSimpleIOS)
        .field("bannerSimplePosition02", &AdSettings::bannerSimplePosition02)
        .field("bannerSimpleAndroid02", &AdSettings::bannerSimpleAndroid02)
        .field("bannerSimpleIOS02", &AdSettings::bannerSimpleIOS02)
        .field("bannerRectPosition", &AdSettings::bannerRectPosition)
        .field("bannerRectAndroid", &AdSettings::bannerRectAndroid)
        .field("bannerRectIOS", &AdSettings::bannerRectIOS)
        .field("appOpenAndroid", &AdSettings::appOpenAndroid)
        .field("appOpenIOS", &AdSettings::appOpenIOS)
        .field("interstitialAndroid", &AdSettings::interstitialAndroid)
        .field("interstitialIOS", &AdSettings::interstitialIOS)
        .field("rewardedInterstitialAndroid", &AdSettings::rewardedInterstitialAndroid)
        .field("rewardedInterstitialIOS", &AdSettings::rewardedInterstitialIOS)
        .field("rewardedAndroid", &AdSettings::rewardedAndroid)
        .field("rewardedIOS", &AdSettings::rewardedIOS)
        .field("NativeAdanceID", &AdSettings::NativeAdanceID)
        .field("unityAppIDAndroid", &AdSettings::unityAppIDAndroid)
        .field("unityBannerIDAndroid", &AdSettings::unityBannerIDAndroid)
        .field("unityInterstitialIDAndroid", &AdSettings::unityInterstitialIDAndroid)
        .field("unityRewardVideoIDAndroid", &AdSettings::unityRewardVideoIDAndroid)
        .field("unityAppIDIOS", &AdSettings::unityAppIDIOS)
        .field("unityBannerIDIOS", &AdSettings::unityBannerIDIOS)
        .field("unityInterstitialIDIOS", &AdSettings::unityInterstitialIDIOS)
        .field("unityRewardVideoIDIOS", &AdSettings::unityRewardVideoIDIOS);
}
