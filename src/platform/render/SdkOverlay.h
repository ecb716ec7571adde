#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ImDrawList;

namespace platform {

// What the simulated phone SDKs put over the game, drawn in the window: the full-screen ad of AdScreen, the
// banners at their places, the consent and privacy-options forms, and the store's review dialog. Clicks act
// through the same calls as the console's `sim` controls, so a player and a script do the same thing.
// Headless nothing draws it; the SDKs' state is the same either way.
class SdkOverlay {
  public:
    // Looks and timings from assets/data/sdkoverlay.json; a broken file is reported once and these stand.
    struct Settings {
        // Real seconds before a full-screen ad offers its close button, and a rewarded one its reward.
        double closeDelaySeconds = 2.5;
        double rewardSeconds = 4;
        // The screen size the sizes below are laid out for; other sizes scale with the smaller ratio.
        double referenceWidth = 1280;
        double referenceHeight = 720;

        std::string adTitle = "ADVERTISEMENT";
        std::string adNetwork = "Network: {}";
        std::string adFormat = "Format: {}";
        std::string adUnit = "Unit: {}";
        std::string adClose = "Close";
        std::string adCloseIn = "Close in {} s";
        std::string adRewardIn = "Reward in {} s";
        std::string consentTitle = "Consent";
        std::string consentBody;
        std::string privacyTitle = "Privacy options";
        std::string privacyBody;
        std::string consentAccept = "Consent";
        std::string consentDecline = "Do not consent";
        std::string reviewTitle = "Rate the game";
        std::string reviewBody;
        std::string reviewSubmit = "Rate now";
        std::string reviewLater = "Not now";

        // Colours as 0xAABBGGRR, the draw list's packing.
        std::uint32_t adBackground = 0xFF30241B;
        std::uint32_t adText = 0xFFF2F2F2;
        std::uint32_t adAccent = 0xFF00B4F4;
        std::uint32_t backdrop = 0xA0000000;
        std::uint32_t panel = 0xFFFAFAFA;
        std::uint32_t panelText = 0xFF242120;
        std::uint32_t button = 0xFFE8731A;
        std::uint32_t buttonText = 0xFFFFFFFF;
        std::uint32_t secondaryButton = 0xFFEDEAE8;
        std::uint32_t secondaryButtonText = 0xFFE8731A;
        std::uint32_t admobBanner = 0xE653A834;
        std::uint32_t unityBanner = 0xE668635F;
        std::uint32_t bannerText = 0xFFFFFFFF;

        // The settings in a file; std::nullopt, with why, when it cannot be used.
        [[nodiscard]] static std::optional<Settings> read(const std::filesystem::path& file,
                                                          std::string& why);
    };

    // What a click on an item does.
    enum class Action { None, CloseAd, WatchAd, AcceptConsent, DeclineConsent, LeaveReview, ClickBanner };

    // One thing on the overlay, in screen pixels; drawing and clicking both go by these, so what is seen is
    // what is hit.
    struct Item {
        enum class Kind { Fill, Panel, Banner, Button, Text, WrappedText };
        Kind kind = Kind::Fill;
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
        std::string text;
        float fontSize = 0;
        std::uint32_t colour = 0;
        std::uint32_t textColour = 0;
        Action action = Action::None;
        int banner = 0;  // ClickBanner: which of the SDK's banners on screen, in the order they went up
        // Takes a click that lands on it even without an action: what covers the game keeps it from the game.
        bool blocks = false;

        [[nodiscard]] bool contains(float px, float py) const {
            return px >= x && px < x + width && py >= y && py < y + height;
        }
    };

    // Reads the settings file of the running engine's assets at first use.
    SdkOverlay() = default;
    explicit SdkOverlay(Settings settings) : settings_(std::move(settings)) {}

    // What is on the overlay now for a screen of this size, bottom first.
    [[nodiscard]] std::vector<Item> layout(int width, int height);
    // Adds the overlay to the draw list; needs an ImGui frame for its font.
    void draw(ImDrawList& list, int width, int height);
    // A click at a point of the last screen drawn; true when the overlay took it, so the game must not.
    bool click(float x, float y);

    [[nodiscard]] const Settings& settings();

  private:
    std::optional<Settings> settings_;
    int lastWidth_ = 0;
    int lastHeight_ = 0;
};

}  // namespace platform
