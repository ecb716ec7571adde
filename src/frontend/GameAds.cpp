/*
 * Puts banners on the tile's image and opens the address belonging to the current one. start turns
 * down lists that are empty or differ in length, then either draws once or begins a repeating
 * cycle. GameIndex links ShowRandomAds to DownloadBtnClick, so the same entry of both lists must
 * describe the same game.
 */
#include "frontend/GameAds.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

bool holds(const std::vector<std::string>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size());
}

}  // namespace

void GameAds::start() {
    Ad = gameObject().getComponent<Image>();
    // The last index, not the count: three banners give 2.
    TotalAds = static_cast<int>(AllAdsTextures.size()) - 1;
    if (AllAdsTextures.empty() || AllAdsTextures.size() != AllGamesURL.size()) {
        Log::error("GameAds \"{}\": {} banners for {} store addresses; the tile stays as it is",
                   gameObject().id(), AllAdsTextures.size(), AllGamesURL.size());
        return;
    }
    if (RandomMode) {
        ShowRandomAds();
    } else {
        // The string is the name registered as an operation below; the first change comes after
        // five seconds, not at once.
        invokeRepeating("ShowRandomAds", kCycleSeconds, kCycleSeconds);
    }
}

void GameAds::ShowRandomAds() {
    if (RandomMode) {
        // The maximum is exclusive: the last banner is never drawn.
        GameIndex = Random::current().range(0, TotalAds);
    } else {
        // Wraps after the last index: three banners go 0, 1, 2, 0.
        GameIndex = GameIndex < TotalAds ? GameIndex + 1 : 0;
    }
    if (!holds(AllAdsTextures, GameIndex)) {
        Log::error("GameAds \"{}\": no banner {}", gameObject().id(), GameIndex);
        return;
    }
    Ad.call([this](Image& image) { image.sprite = AllAdsTextures[static_cast<std::size_t>(GameIndex)]; });
}

void GameAds::DownloadBtnClick() {
    // Checked here too, since a press can come even after start has turned the lists down.
    if (!holds(AllGamesURL, GameIndex)) {
        Log::error("GameAds \"{}\": no store address for banner {}", gameObject().id(), GameIndex);
        return;
    }
    Device::openUrl(AllGamesURL[static_cast<std::size_t>(GameIndex)]);
}

REGISTER_TYPE(GameAds) {
    type.field("AllAdsTextures", &GameAds::AllAdsTextures)
        .field("AllGamesURL", &GameAds::AllGamesURL)
        .field("GameIndex", &GameAds::GameIndex)
        .field("TotalAds", &GameAds::TotalAds)
        .field("Ad", &GameAds::Ad)
        .field("RandomMode", &GameAds::RandomMode)
        .operation("ShowRandomAds", &GameAds::ShowRandomAds)
        .operation("DownloadBtnClick", &GameAds::DownloadBtnClick);
}
