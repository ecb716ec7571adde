#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What the ad networks have put on the phone's screen: at most one full-screen ad covering the game, and the
// banners that are up. Every simulated network reports here, so that one place answers what the user sees.
// A full-screen ad left alone is watched to its end after kAutoCloseSeconds of real time.
class AdScreen {
  public:
    static constexpr double kAutoCloseSeconds = 5.0;

    struct FullScreenAd {
        std::string network;  // "admob", "unity"
        std::string format;   // "interstitial", "rewarded", "rewardedinterstitial", "appopen"
        std::string unit;     // ad unit or placement
        // What the user does to it; each network turns these into its own events. Watching to the end grants
        // a rewarded format's reward, then closes.
        std::function<void()> close;
        std::function<void()> watchToEnd;
    };

    // Puts the ad over the game; none (0) when another already covers it. The token takes it off again.
    [[nodiscard]] static std::uint64_t cover(FullScreenAd ad);
    // Takes the ad of this token off the screen, without any user action; nothing for a stale token.
    static void uncover(std::uint64_t token);
    [[nodiscard]] static bool covered() { return showing_.has_value(); }
    // "NETWORK FORMAT UNIT", or "none".
    [[nodiscard]] static std::string showing();
    // The ad on screen and how long it has been up in real time, for whatever draws it.
    struct OnScreen {
        std::string network;
        std::string format;
        std::string unit;
        double secondsShown = 0;
    };
    [[nodiscard]] static std::optional<OnScreen> onScreen();
    // The user closes the ad on screen / watches it to the end; false when none shows.
    static bool close();
    static bool watchToEnd();

    // Where a banner sits on the screen and its size in density-independent units; a width of kFullWidth
    // spans the screen.
    enum class BannerAnchor { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
    static constexpr int kFullWidth = -1;
    struct BannerPlace {
        BannerAnchor anchor = BannerAnchor::Bottom;
        int width = 320;
        int height = 50;
    };
    struct BannerShown {
        std::string label;
        BannerPlace place;
    };

    // A banner is up while it has a token; its label reads "network:unit". Without a place it is the
    // standard banner at the bottom.
    [[nodiscard]] static std::uint64_t showBanner(std::string label, BannerPlace place);
    [[nodiscard]] static std::uint64_t showBanner(std::string label);
    static void hideBanner(std::uint64_t token);
    // The labels of the banners up, in the order they went up, separated by spaces; or "none".
    [[nodiscard]] static std::string banners();
    [[nodiscard]] static std::vector<std::string> bannerLabels();
    // The banners up with their places, in the order they went up.
    [[nodiscard]] static std::vector<BannerShown> bannersShown();

    // Driven by the engine's platform services: the auto-close after kAutoCloseSeconds, and a fresh screen.
    static void poll();
    static void reset();

  private:
    // Runs the user's action on the ad on screen, which then leaves the screen.
    static bool userActs(std::function<void()> FullScreenAd::*action);

    struct Showing {
        std::uint64_t token;
        FullScreenAd ad;
        double shownAt;
    };
    struct Banner {
        std::uint64_t token;
        std::string label;
        BannerPlace place;
    };

    static inline std::optional<Showing> showing_;
    static inline std::vector<Banner> banners_;
    static inline std::uint64_t nextToken_ = 1;
};

}  // namespace platform
