#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

// A tile promoting the makers' other games: it shows one banner, a random one or each in turn every five
// seconds, and opens that game's store page when pressed.
class GameAds : public platform::Behaviour {
  public:
    std::vector<std::string> AllAdsTextures;
    std::vector<std::string> AllGamesURL;
    int GameIndex = 0;
    int TotalAds = 0;
    platform::Ref<platform::Image> Ad;
    bool RandomMode = false;

    static constexpr float kCycleSeconds = 5;

    void start() override;

    void ShowRandomAds();
    void DownloadBtnClick();
};
