#pragma once

#include <memory>
#include <string>

#include "ads/BannerType.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace platform::mobileads {
class BannerView;
}

namespace Morvane {

class AdmobHandler;

// An AdMob banner slot with room for two banner views. The first simple banner and the rectangle banner each
// use the first view of their own slot; the second simple banner uses the second view of a third slot. A
// view loads hidden and shows on the next show call.
class AdmobBanner : public platform::Behaviour {
  public:
    std::shared_ptr<platform::mobileads::BannerView> bannerView;
    std::shared_ptr<platform::mobileads::BannerView> bannerView02;
    std::string bannerAdID;
    std::string bannerName;
    bool isBannerLoaded = false;
    bool isBannerShowing = false;
    int bannerPosition = 0;
    BannerType bannerType = BannerType::SimpleBanner;
    std::string bannerAdID02;
    std::string bannerName02;
    bool isBannerLoaded02 = false;
    bool isBannerShowing02 = false;
    int bannerPosition02 = 0;
    BannerType bannerType02 = BannerType::SimpleBanner;
    int adpos = 0;
    int adpos02 = 0;
    platform::Ref<AdmobHandler> admobHandler;

    void start() override;

    void SetupBanner(std::string adId, std::string name, int bannerPos, BannerType type);
    void SetupBanner02(std::string adId, std::string name, int bannerPos, BannerType type);
    // A new view in place of any old one, loading hidden.
    void RequestNewBanner();
    void RequestNewBanner02();
    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void DestroyAd1();
    void DestroyAd2();
    void LogResponseInfo1();
    void LogResponseInfo2();
    // The first view gone, and its loaded and showing flags with it.
    void DestroyBannerAdObject();

  private:
    // The fields of one of the two views.
    struct View {
        std::shared_ptr<platform::mobileads::BannerView>& view;
        const std::string& adId;
        const std::string& name;
        bool& loaded;
        bool& showing;
        int position;
        BannerType type;
        int& adpos;
    };
    View first();
    View second();

    void request(View banner, bool secondView);
    void show(View banner);
    void hide(View banner);
    void destroy(View banner);
    static void logResponseInfo(const View& banner);
};

}  // namespace Morvane
