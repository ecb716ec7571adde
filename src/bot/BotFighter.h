#pragma once

#include <nlohmann/json.hpp>

#include <string>

class BotEyes;
class BotHands;

// The bot in a level: moves over the navigation mesh, takes cover, aims and fires, throws grenades, heals,
// and does what the mission asks, reading only what a player sees.
class BotFighter {
  public:
    // Its section of the bot's settings; false, with why, when it cannot be used.
    bool configure(const nlohmann::json& settings, std::string& why);

    // A new level is in play: forget the last.
    void beginLevel(BotEyes& eyes);
    // One frame's look and act.
    void act(BotEyes& eyes, BotHands& hands);
};
