#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/UnityAdsListeners.h"

namespace platform {

struct UnityBannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

struct UnityBannerOptions {
    std::function<void()> clickCallback;
    std::function<void()> hideCallback;
    std::function<void()> showCallback;
};

// The second network's one banner (simulated): placed, loaded, shown and hidden. Loads answer after the
// network's latency and follow its fill; callbacks come on a later frame. A shown banner is up on
// AdScreen as "unity:PLACEMENT".
class UnityBanner {
  public:
    static void setPosition(UnityBannerPosition position) { position_ = position; }
    [[nodiscard]] static UnityBannerPosition position() { return position_; }

    static void load(const std::string& placementId, UnityBannerLoadOptions options);
    // Shows the loaded banner of that placement; a placement not loaded shows nothing.
    static void show(const std::string& placementId, UnityBannerOptions options);
    // Takes the banner off the screen; destroying it also forgets the loaded ad.
    static void hide(bool destroy = false);

    [[nodiscard]] static bool isLoaded() { return !loadedPlacement_.empty(); }
    [[nodiscard]] static bool showing() { return screenToken_ != 0; }

    static void poll();
    static void reset();

  private:
    [[nodiscard]] static AdScreen::BannerPlace screenPlace();

    static inline UnityBannerPosition position_ = UnityBannerPosition::BottomCenter;
    static inline std::string loadedPlacement_;
    static inline std::uint64_t screenToken_ = 0;  // while up on AdScreen
    static inline UnityBannerOptions shownWith_;
};

}  // namespace platform
