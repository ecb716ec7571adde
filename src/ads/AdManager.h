#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/Singleton.h"
#include "platform/core/Task.h"

namespace Morvane {

// The game's one way to ask for ads. Every request returns at once and never fails towards the caller;
// for now each is only written down, in order, in `requests` ("ShowBanner",
// "ExecuteSequence_Interstitial(0)"), for whoever needs to know which requests a screen made.
class AdManager : public Singleton<AdManager> {
  public:
    std::string MenuSceneName;
    std::vector<std::string> requests;

    // Survives scene loads; unlike the base it leaves other ad managers alone.
    void awake() override;
    // Starts the way into the menu.
    void start() override;

    void ShowBanner();
    void HideBanner();
    void ShowBanner02();
    void HideBanner02();
    void ShowAdmobBannerRectangle();
    void HideAdmobBannerRectangle();
    void RequestInterstitial();
    void RequestInterstitialDelayed(float delayTime);
    void ExecuteSequence_Interstitial(int sequenceNo);

    // Forgets the requests written down so far.
    void ClearRequests();

    // The boot scene's way into the menu: 1 s, an app-open ad request, 9 s and 0.5 s of real time, then the
    // menu scene by name.
    platform::Task LoadMenuScene();

  private:
    void record(std::string request);
};

}  // namespace Morvane
