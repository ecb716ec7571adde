#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "bot/AutoplayRange.h"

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
};
