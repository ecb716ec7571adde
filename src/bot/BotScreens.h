#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "bot/AutoplayRange.h"
#include "bot/BotScreenSettings.h"
#include "platform/render/SdkOverlay.h"

class BotEyes;
class BotHands;

// The bot on the game's screens: the consent form, the menu, the weapon shop, the level selection, the
// briefing, the results, the panels that come between, and the ads over them; it goes towards the level it
// wants to play next.
class BotScreens {
  public:
    // Its section of the bot's settings; false, with why, when it cannot be used.
    bool configure(const nlohmann::json& settings, std::string& why);

    // Whether a screen is up that it answers (rather than the fighter playing).
    [[nodiscard]] bool screenUp(BotEyes& eyes);
    // One frame's look and act, towards playing `wanted`.
    void act(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);

    // The level it believes is in play: the one it chose, or the one the game's own flow went on to.
    [[nodiscard]] std::optional<BotLevel> playing() const { return playing_; }

  private:
    // What the SDKs put over the game: answered through the user's acts, as the window's overlay does.
    bool answerOverlay();
    // The first screen of the order that is up, or "" for none.
    [[nodiscard]] std::string_view screenUpNow(BotEyes& eyes);
    // Answers one screen; false when there was nothing it could press.
    bool answer(std::string_view screen, BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    // Clicks the button when it is on screen and takes a press.
    bool press(BotEyes& eyes, BotHands& hands, std::string_view button);
    void stuck(std::string_view screen, BotEyes& eyes, BotHands& hands);

    bool menu(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool settingsScreen(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool daily(BotEyes& eyes, BotHands& hands);
    bool wheel(BotEyes& eyes, BotHands& hands);
    bool shop(BotEyes& eyes, BotHands& hands);
    bool levels(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool briefing(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool results(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool rateUs(BotEyes& eyes, BotHands& hands);
    bool congratulations(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);
    bool failed(BotEyes& eyes, BotHands& hands, const BotLevel& wanted);

    // The level the game goes on to after `level` is won, as the bands run; none after the last band.
    [[nodiscard]] std::optional<BotLevel> following(const BotLevel& level) const;
    // Whether playing on from the level in play leads towards `wanted`: it is an earlier level of its band,
    // played because `wanted` was still locked.
    [[nodiscard]] bool onTheWayTo(const BotLevel& wanted) const;
    [[nodiscard]] static std::string numbered(const std::string& pattern, int number);

    BotScreenSettings settings_;
    platform::SdkOverlay overlay_;

    double nextLookAt_ = 0;  // game seconds; presses wait for the screens to change
    std::string screen_;     // the screen up at the last look
    double idleSince_ = 0;   // since when that screen has offered nothing to press
    bool stuckLogged_ = false;
    std::size_t escapeNext_ = 0;

    std::string scene_;
    std::optional<int> band_;  // the stored band, as the settings screen last showed it
    bool dailyLooked_ = false;
    bool wheelLooked_ = false;
    bool toMenu_ = false;   // on the way back to the menu, to change the band
    bool leaving_ = false;  // a level the game went on to that is not wanted: pause and home
    bool starPressed_ = false;
    std::optional<BotLevel> playing_;
    std::optional<BotLevel> loading_;  // what the game is loading after a press of next or replay
    int progressTries_ = 0;
};
