/*
 * Shows the SDKs' screens over the game and takes the taps on them. layout turns the current state
 * of the ads, the consent form and the review dialog into a flat list of items in pixels, ordered
 * bottom to top. draw paints that list forwards and click searches a fresh one backwards, so what
 * is seen on top is also what is hit first. draw notes its size for click to lay out by. Looks and
 * timings come from a JSON file that is read once, with built-in values when it cannot be used.
 */
#include "platform/render/SdkOverlay.h"

#include <fmt/format.h>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/UserActions.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform {
namespace {

using Settings = SdkOverlay::Settings;
using Item = SdkOverlay::Item;
using Action = SdkOverlay::Action;

// Ties a JSON key to the member it fills, so that one loop in read handles all the numbers. A new
// number needs its member and a row in the table below; without the row the file cannot set it.
struct NumberSetting {
    const char* name;
    double Settings::*member;
};
struct TextSetting {
    const char* name;
    std::string Settings::*member;
};
// The member holds a packed 32-bit colour, while the file gives it as a string that parseColour
// converts.
struct ColourSetting {
    const char* name;
    std::uint32_t Settings::*member;
};

// These keys stand at the top level of the document; the other two tables are looked up inside its
// \"texts\" and \"colours\" objects.
constexpr NumberSetting kNumbers[] = {{"closeDelaySeconds", &Settings::closeDelaySeconds},
                                      {"rewardSeconds", &Settings::rewardSeconds},
                                      {"referenceWidth", &Settings::referenceWidth},
                                      {"referenceHeight", &Settings::referenceHeight}};
constexpr TextSetting kTexts[] = {
    {"adTitle", &Settings::adTitle},
    {"adNetwork", &Settings::adNetwork},
    {"adFormat", &Settings::adFormat},
    {"adUnit", &Settings::adUnit},
    {"adClose", &Settings::adClose},
    {"adCloseIn", &Settings::adCloseIn},
    {"adRewardIn", &Settings::adRewardIn},
    {"consentTitle", &Settings::consentTitle},
    {"consentBody", &Settings::consentBody},
    {"privacyTitle", &Settings::privacyTitle},
    {"privacyBody", &Settings::privacyBody},
    {"consentAccept", &Settings::consentAccept},
    {"consentDecline", &Settings::consentDecline},
    {"reviewTitle", &Settings::reviewTitle},
    {"reviewBody", &Settings::reviewBody},
    {"reviewSubmit", &Settings::reviewSubmit},
    {"reviewLater", &Settings::reviewLater},
};
constexpr ColourSetting kColours[] = {
    {"adBackground", &Settings::adBackground},
    {"adText", &Settings::adText},
    {"adAccent", &Settings::adAccent},
    {"backdrop", &Settings::backdrop},
    {"panel", &Settings::panel},
    {"panelText", &Settings::panelText},
    {"button", &Settings::button},
    {"buttonText", &Settings::buttonText},
    {"secondaryButton", &Settings::secondaryButton},
    {"secondaryButtonText", &Settings::secondaryButtonText},
    {"admobBanner", &Settings::admobBanner},
    {"unityBanner", &Settings::unityBanner},
    {"bannerText", &Settings::bannerText},
};

// "#RRGGBB" or "#RRGGBBAA" packed as the draw list wants it.
std::optional<std::uint32_t> parseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    std::uint32_t channels[4] = {0, 0, 0, 255};
    // Seven characters give three rounds and nine give four, so without an alpha pair the fourth
    // channel keeps its 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        std::uint32_t value = 0;
        for (const char digit : text.substr(1 + i * 2, 2)) {
            const int nibble = digit >= '0' && digit <= '9'   ? digit - '0'
                               : digit >= 'a' && digit <= 'f' ? digit - 'a' + 10
                               : digit >= 'A' && digit <= 'F' ? digit - 'A' + 10
                                                              : -1;
            if (nibble < 0) {
                return std::nullopt;
            }
            // Two hex digits make one channel: \"8F\" becomes 8 * 16 + 15 = 143.
            value = value * 16 + static_cast<std::uint32_t>(nibble);
        }
        channels[i] = value;
    }
    // Red goes in the lowest byte and alpha in the highest, so \"#FF8000\" becomes 0xFF0080FF.
    return channels[0] | channels[1] << 8 | channels[2] << 16 | channels[3] << 24;
}

// The template with its "{}" replaced by the value.
std::string fill(const std::string& format, std::string_view value) {
    // Only the first \"{}\" is replaced, and a template without one comes back unchanged, so a
    // text in the settings file may leave the value out.
    std::string text = format;
    if (const std::size_t at = text.find("{}"); at != std::string::npos) {
        text.replace(at, 2, value);
    }
    return text;
}

// Tests the beginning only, so longer format names that start with this word count as rewarded
// too.
bool isRewarded(std::string_view format) {
    return format.starts_with("rewarded");
}

// Makes a one-line label that draw centres in its box; the box is 1.4 times the font size high, so
// size 30 gives 42. x is not set here, so a caller whose box does not span the screen sets it
// afterwards.
Item text(std::string text, float y, float width, float fontSize, std::uint32_t colour) {
    Item item;
    item.kind = Item::Kind::Text;
    item.y = y;
    item.width = width;
    item.height = fontSize * 1.4f;
    item.text = std::move(text);
    item.fontSize = fontSize;
    item.textColour = colour;
    return item;
}

// The label's size follows the height: a button 60 high gets a font of 25.2.
Item button(std::string label, float x, float y, float width, float height, std::uint32_t colour,
            std::uint32_t textColour, SdkOverlay::Action action) {
    Item item;
    item.kind = Item::Kind::Button;
    item.x = x;
    item.y = y;
    item.width = width;
    item.height = height;
    item.text = std::move(label);
    item.fontSize = height * 0.42f;
    item.colour = colour;
    item.textColour = textColour;
    item.action = action;
    return item;
}

// Fills the screen and blocks, so a tap that hits nothing above it stops here instead of reaching
// the banners or the game below.
Item cover(float width, float height, std::uint32_t colour) {
    Item item;
    item.kind = Item::Kind::Fill;
    item.width = width;
    item.height = height;
    item.colour = colour;
    item.blocks = true;
    return item;
}

// A modal dialog: the dimmed game behind it, its panel, its title and its wrapped body, centred.
struct Dialog {
    float x;
    float y;
    float width;
    float height;
};

// Adds backdrop, panel, heading and body in that order, each over the one before, and returns the
// panel's rectangle so that the caller can place buttons on it. width and height come in reference
// units and are capped at the screen after scaling: 720 at scale 0.5 on a screen 1000 wide gives
// 360, starting at x = 320.
Dialog addDialog(std::vector<Item>& items, const Settings& settings, float scale, int screenWidth,
                 int screenHeight, float width, float height, const std::string& title,
                 const std::string& body) {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    items.push_back(cover(w, h, settings.backdrop));
    Dialog dialog{0, 0, std::min(width * scale, w), std::min(height * scale, h)};
    dialog.x = (w - dialog.width) / 2;
    dialog.y = (h - dialog.height) / 2;

    Item panel;
    panel.kind = Item::Kind::Panel;
    panel.x = dialog.x;
    panel.y = dialog.y;
    panel.width = dialog.width;
    panel.height = dialog.height;
    panel.colour = settings.panel;
    panel.blocks = true;
    items.push_back(panel);

    Item heading = text(title, dialog.y + 28 * scale, dialog.width, 30 * scale, settings.panelText);
    heading.x = dialog.x;
    items.push_back(std::move(heading));

    Item wrapped =
        text(body, dialog.y + 90 * scale, dialog.width - 80 * scale, 22 * scale, settings.panelText);
    wrapped.kind = Item::Kind::WrappedText;
    wrapped.x = dialog.x + 40 * scale;
    // The body starts 90 units below the panel's top, so its box ends 110 above the bottom. That
    // leaves room for the callers' buttons, which with their margin take 96 units in the consent
    // dialog and 84 in the review one.
    wrapped.height = dialog.height - 200 * scale;
    items.push_back(std::move(wrapped));
    return dialog;
}

// One default-built object for the whole run, so settings can return a reference to it before
// anything has been read.
const Settings& fallback() {
    static const Settings settings;
    return settings;
}

void layoutBanners(std::vector<Item>& items, const Settings& looks, float scale, int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Counts only the banners labelled \"admob:\", as a click reports its banner by this number.
    // With an admob, a unity and another admob banner shown, the two admob ones get 0 and 1.
    int admobIndex = 0;
    for (const AdScreen::BannerShown& shown : AdScreen::bannersShown()) {
        const AdScreen::BannerPlace& place = shown.place;
        Item banner;
        banner.kind = Item::Kind::Banner;
        // A full-width banner takes the screen's width as it is; any other is scaled from its own
        // size and kept within the screen.
        banner.width =
            place.width == AdScreen::kFullWidth ? w : std::min(static_cast<float>(place.width) * scale, w);
        banner.height = std::min(static_cast<float>(place.height) * scale, h);
        const float left = 0;
        const float centre = (w - banner.width) / 2;
        const float right = w - banner.width;
        const float top = 0;
        const float bottom = h - banner.height;
        using Anchor = AdScreen::BannerAnchor;
        switch (place.anchor) {
            case Anchor::Top:
                banner.x = centre, banner.y = top;
                break;
            case Anchor::Bottom:
                banner.x = centre, banner.y = bottom;
                break;
            case Anchor::TopLeft:
                banner.x = left, banner.y = top;
                break;
            case Anchor::TopRight:
                banner.x = right, banner.y = top;
                break;
            case Anchor::BottomLeft:
                banner.x = left, banner.y = bottom;
                break;
            case Anchor::BottomRight:
                banner.x = right, banner.y = bottom;
                break;
            case Anchor::Center:
                banner.x = centre, banner.y = (h - banner.height) / 2;
                break;
        }
        banner.text = shown.label;
        // The text takes 0.36 of the banner's height within limits, so 50 pixels give 18. Holding
        // the scale at 0.5 or more keeps the upper limit at 12 or above; std::clamp needs it not
        // to fall below the lower limit of 10.
        banner.fontSize = std::clamp(banner.height * 0.36f, 10.0f, 24.0f * std::max(scale, 0.5f));
        banner.textColour = looks.bannerText;
        // A banner without an action still swallows the tap, so it does not fall through to the
        // game.
        banner.blocks = true;
        const bool admob = shown.label.starts_with("admob:");
        banner.colour = admob ? looks.admobBanner : looks.unityBanner;
        if (admob) {
            banner.action = Action::ClickBanner;
            banner.banner = admobIndex++;
        }
        items.push_back(std::move(banner));
    }
}

// Lines are placed at fractions of the screen's height while their fonts follow the scale. Until
// the wait is over there is no button at all, and the cover takes the taps.
void layoutAd(std::vector<Item>& items, const Settings& looks, float scale, int width, int height) {
    const std::optional<AdScreen::OnScreen> ad = AdScreen::onScreen();
    if (!ad) {
        return;
    }
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    items.push_back(cover(w, h, looks.adBackground));
    items.push_back(text(looks.adTitle, h * 0.18f, w, 44 * scale, looks.adAccent));
    items.push_back(text(fill(looks.adNetwork, ad->network), h * 0.40f, w, 30 * scale, looks.adText));
    items.push_back(text(fill(looks.adFormat, ad->format), h * 0.48f, w, 30 * scale, looks.adText));
    items.push_back(text(fill(looks.adUnit, ad->unit), h * 0.56f, w, 24 * scale, looks.adText));

    // A rewarded ad counts down to its reward and then lets itself be closed as watched; any other lets
    // itself be closed once its delay is over.
    const bool rewarded = isRewarded(ad->format);
    const double wait = rewarded ? looks.rewardSeconds : looks.closeDelaySeconds;
    const double left = wait - ad->secondsShown;
    const float buttonWidth = 220 * scale;
    const float buttonHeight = 60 * scale;
    const float x = w - buttonWidth - 24 * scale;
    const float y = 24 * scale;
    // A hair of slack, as real time adds up in frame-sized steps.
    constexpr double kSlack = 1e-6;
    if (left > kSlack) {
        // Rounded up, so 4.2 seconds left read as 5 and the countdown does not show 0. Taking the
        // slack off first keeps a remainder such as 3.0000000001 from reading as 4.
        const auto seconds = static_cast<long>(std::ceil(left - kSlack));
        Item countdown = text(fill(rewarded ? looks.adRewardIn : looks.adCloseIn, std::to_string(seconds)), y,
                              buttonWidth, buttonHeight * 0.42f, looks.adText);
        countdown.x = x;
        countdown.height = buttonHeight;
        items.push_back(std::move(countdown));
    } else {
        // The same button reports a different act by format: WatchAd for a rewarded ad, CloseAd
        // for any other.
        items.push_back(button(looks.adClose, x, y, buttonWidth, buttonHeight, looks.button, looks.buttonText,
                               rewarded ? Action::WatchAd : Action::CloseAd));
    }
}

// One form serves two purposes: the kind picks the title and body, while the buttons and their
// actions stay the same.
void layoutConsent(std::vector<Item>& items, const Settings& looks, float scale, int width, int height) {
    if (!ConsentForm::showing()) {
        return;
    }
    const bool privacy = ConsentForm::kind() == ConsentForm::Kind::PrivacyOptions;
    const Dialog dialog = addDialog(items, looks, scale, width, height, 720, 400,
                                    privacy ? looks.privacyTitle : looks.consentTitle,
                                    privacy ? looks.privacyBody : looks.consentBody);
    // The 120 units are a 40 margin on either side and a 40 gap between the buttons. At full size
    // (720 - 120) / 2 gives just the 300 wanted; on a dialog the screen has narrowed, both shrink
    // alike and do not overlap.
    const float buttonWidth = std::min(300 * scale, (dialog.width - 120 * scale) / 2);
    const float buttonHeight = 64 * scale;
    const float y = dialog.y + dialog.height - buttonHeight - 32 * scale;
    items.push_back(button(looks.consentDecline, dialog.x + 40 * scale, y, buttonWidth, buttonHeight,
                           looks.secondaryButton, looks.secondaryButtonText, Action::DeclineConsent));
    items.push_back(button(looks.consentAccept, dialog.x + dialog.width - 40 * scale - buttonWidth, y,
                           buttonWidth, buttonHeight, looks.button, looks.buttonText, Action::AcceptConsent));
}

void layoutReview(std::vector<Item>& items, const Settings& looks, float scale, int width, int height) {
    if (!ReviewManager::dialogShowing()) {
        return;
    }
    const Dialog dialog =
        addDialog(items, looks, scale, width, height, 560, 300, looks.reviewTitle, looks.reviewBody);
    // The same margins and gap as in the consent dialog: (560 - 120) / 2 = 220 at full size.
    const float buttonWidth = std::min(220 * scale, (dialog.width - 120 * scale) / 2);
    const float buttonHeight = 56 * scale;
    const float y = dialog.y + dialog.height - buttonHeight - 28 * scale;
    // The store says nothing of the answer, so both buttons only leave the dialog.
    items.push_back(button(looks.reviewLater, dialog.x + 40 * scale, y, buttonWidth, buttonHeight,
                           looks.secondaryButton, looks.secondaryButtonText, Action::LeaveReview));
    items.push_back(button(looks.reviewSubmit, dialog.x + dialog.width - 40 * scale - buttonWidth, y,
                           buttonWidth, buttonHeight, looks.button, looks.buttonText, Action::LeaveReview));
}

}  // namespace

// Stops at the first bad value and returns nothing, so a file is taken whole or not at all. why is
// worded to follow the file's name in the log. A missing key keeps its built-in value, and a key
// that is in none of the tables is passed over.
std::optional<Settings> Settings::read(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    // The last argument turns exceptions off; broken JSON then comes back as a discarded value,
    // which the next test catches.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        why = "is not a JSON object";
        return std::nullopt;
    }
    Settings settings;
    for (const auto& [name, member] : kNumbers) {
        if (!document.contains(name)) {
            continue;
        }
        const nlohmann::json& value = document[name];
        // Zero passes here, as it is a fair delay; the reference size has a stricter test further
        // down.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < 0) {
            why = std::string("\"") + name + "\" must be a number of 0 or more, not " + value.dump();
            return std::nullopt;
        }
        settings.*member = value.get<double>();
    }
    // An ad left alone ends itself; a close button due after that would never be seen.
    if (settings.closeDelaySeconds >= AdScreen::kAutoCloseSeconds ||
        settings.rewardSeconds > AdScreen::kAutoCloseSeconds) {
        why = fmt::format(
            "the close delay must be below and the reward countdown at most the {} s after which "
            "an ad left alone ends",
            AdScreen::kAutoCloseSeconds);
        return std::nullopt;
    }
    // layout divides by both of these.
    if (settings.referenceWidth <= 0 || settings.referenceHeight <= 0) {
        why = "the reference size must be more than 0";
        return std::nullopt;
    }
    // A document without this object gets an empty one, so all the texts keep their built-in
    // wording.
    const nlohmann::json texts = document.value("texts", nlohmann::json::object());
    for (const auto& [name, member] : kTexts) {
        if (!texts.contains(name)) {
            continue;
        }
        if (!texts[name].is_string()) {
            why = std::string("text \"") + name + "\" must be a string, not " + texts[name].dump();
            return std::nullopt;
        }
        settings.*member = texts[name].get<std::string>();
    }
    const nlohmann::json colours = document.value("colours", nlohmann::json::object());
    for (const auto& [name, member] : kColours) {
        if (!colours.contains(name)) {
            continue;
        }
        // A value that is no string and a string that does not parse both end up empty and share
        // the message below.
        const auto colour =
            colours[name].is_string() ? parseColour(colours[name].get<std::string>()) : std::nullopt;
        if (!colour) {
            why = std::string("colour \"") + name + "\" must read \"#RRGGBB\" or \"#RRGGBBAA\", not " +
                  colours[name].dump();
            return std::nullopt;
        }
        settings.*member = *colour;
    }
    return settings;
}

// Reads the file on the first call made while the runtime runs and answers from settings_ after
// that, so later edits to the file are not picked up.
const Settings& SdkOverlay::settings() {
    if (settings_) {
        return *settings_;
    }
    if (!Runtime::running()) {
        // Returned without being stored, so that a call made too early does not keep the file from
        // being read later.
        return fallback();  // no assets to read yet
    }
    const std::filesystem::path file = Runtime::scenes().assetDirectory() / "data" / "sdkoverlay.json";
    std::string why;
    settings_ = Settings::read(file, why);
    if (!settings_) {
        Log::error("sdk overlay: {} {}; the built-in looks and timings are used", file.string(), why);
        // Stored like a good result, so a bad file is read and reported once rather than every
        // frame.
        settings_ = fallback();
    }
    return *settings_;
}

// Built anew on each call from what the SDK classes report at that moment; no item outlives the
// call. A size of zero or less gives an empty list.
std::vector<Item> SdkOverlay::layout(int width, int height) {
    std::vector<Item> items;
    if (width <= 0 || height <= 0) {
        return items;
    }
    const Settings& looks = settings();
    // The smaller ratio wins, so a design made for the reference size fits both ways: a reference
    // of 1000 by 500 on a screen of 1500 by 1000 gives min(1.5, 2) = 1.5.
    const auto scale =
        static_cast<float>(std::min(width / looks.referenceWidth, height / looks.referenceHeight));
    // Bottom to top: banners lie on the game, a full-screen ad covers them, the SDKs' dialogs come over all.
    layoutBanners(items, looks, scale, width, height);
    layoutAd(items, looks, scale, width, height);
    layoutConsent(items, looks, scale, width, height);
    layoutReview(items, looks, scale, width, height);
    return items;
}

void SdkOverlay::draw(ImDrawList& list, int width, int height) {
    // Noted before the early return, so click has the current size even when nothing was showing
    // in this frame.
    lastWidth_ = width;
    lastHeight_ = height;
    const std::vector<Item> items = layout(width, height);
    if (items.empty()) {
        return;
    }
    // GetFont needs a context, so that is asked for first. Without a font the boxes are still
    // drawn and only the texts are left out.
    ImFont* font = ImGui::GetCurrentContext() != nullptr ? ImGui::GetFont() : nullptr;
    if (font == nullptr) {
        static bool told = false;
        // exchange hands back the old flag while setting it, so the message is logged on the first
        // such frame only.
        if (!std::exchange(told, true)) {
            Log::error("sdk overlay: drawn outside an ImGui frame; no text is drawn");
        }
    }
    // Measures the text as a single unwrapped line and halves the space left over: 100 pixels of
    // text in a 220 wide button at x = 50 start at 110. Text wider than its box sticks out equally
    // on both sides.
    const auto centred = [&](const Item& item) {
        if (font == nullptr || item.text.empty()) {
            return;
        }
        const ImVec2 size = font->CalcTextSizeA(item.fontSize, FLT_MAX, 0, item.text.c_str());
        const ImVec2 at(item.x + (item.width - size.x) / 2, item.y + (item.height - size.y) / 2);
        list.AddText(font, item.fontSize, at, item.textColour, item.text.c_str());
    };
    // Painted in list order, so later items cover earlier ones.
    for (const Item& item : items) {
        const ImVec2 from(item.x, item.y);
        const ImVec2 to(item.x + item.width, item.y + item.height);
        switch (item.kind) {
            case Item::Kind::Fill:
                list.AddRectFilled(from, to, item.colour);
                break;
            case Item::Kind::Panel:
                list.AddRectFilled(from, to, item.colour, item.height * 0.04f);
                break;
            case Item::Kind::Banner:
                list.AddRectFilled(from, to, item.colour);
                list.AddRect(from, to, item.textColour);
                centred(item);
                break;
            case Item::Kind::Button:
                list.AddRectFilled(from, to, item.colour, item.height * 0.2f);
                centred(item);
                break;
            case Item::Kind::Text:
                centred(item);
                break;
            case Item::Kind::WrappedText:
                if (font != nullptr) {
                    // Starts at the box's top left corner instead of being centred; the last
                    // argument is the width at which lines break.
                    list.AddText(font, item.fontSize, from, item.textColour, item.text.c_str(), nullptr,
                                 item.width);
                }
                break;
        }
    }
}

namespace {

// The user's act that an item's action stands for; none for an item that only shows something.
std::optional<UserAction> userAction(SdkOverlay::Action action) {
    // There is no default label, so a compiler that checks enum switches can point out an Action
    // added without a case here. The return after the switch covers values outside the enum.
    switch (action) {
        case SdkOverlay::Action::None:
            return std::nullopt;
        case SdkOverlay::Action::CloseAd:
            return UserAction::CloseAd;
        case SdkOverlay::Action::WatchAd:
            return UserAction::WatchAd;
        case SdkOverlay::Action::AcceptConsent:
            return UserAction::AcceptConsent;
        case SdkOverlay::Action::DeclineConsent:
            return UserAction::DeclineConsent;
        case SdkOverlay::Action::LeaveReview:
            return UserAction::LeaveReview;
        case SdkOverlay::Action::ClickBanner:
            return UserAction::ClickBanner;
    }
    return std::nullopt;
}

}  // namespace

// Returns true when the overlay has used up the tap, false when it is free for what lies beneath.
bool SdkOverlay::click(float x, float y) {
    if (std::isnan(x) || std::isnan(y)) {
        return false;
    }
    // Laid out at the size last drawn, so the boxes lie where the user saw them; the screen's own
    // size serves until the first draw.
    const int width = lastWidth_ > 0 ? lastWidth_ : Screen::width();
    const int height = lastHeight_ > 0 ? lastHeight_ : Screen::height();
    const std::vector<Item> items = layout(width, height);
    // From the last item to the first, because the later ones are drawn on top.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (!item->contains(x, y)) {
            continue;
        }
        // An act ends the search, so one tap performs at most one. The banner number goes along
        // with every act, though layout sets it only on banners that can be clicked.
        if (const auto action = userAction(item->action)) {
            UserActions::perform(*action, item->banner);
            return true;
        }
        // An item with neither an action nor blocks lets the search go on below it: a tap on a
        // dialog's heading passes through to the panel, which stops it.
        if (item->blocks) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
