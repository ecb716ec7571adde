#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

#include "bot/BotCover.h"
#include "bot/BotFighterSettings.h"
#include "bot/BotGunner.h"
#include "bot/BotLook.h"
#include "bot/BotMission.h"
#include "bot/BotScout.h"
#include "bot/BotSight.h"
#include "bot/BotWalker.h"

class BotEyes;
class BotHands;

// The bot in a level: moves over the navigation mesh, takes cover, aims and fires, throws grenades, heals,
// and does what the mission asks, reading only what a player sees.
class BotFighter {
  public:
    BotFighter();
    BotFighter(const BotFighter&) = delete;
    BotFighter& operator=(const BotFighter&) = delete;
    ~BotFighter();

    // Its section of the bot's settings; false, with why, when it cannot be used.
    bool configure(const nlohmann::json& settings, std::string& why);

    // A new level is in play: forget the last.
    void beginLevel(BotEyes& eyes);
    // One frame's look and act.
    void act(BotEyes& eyes, BotHands& hands);

  private:
    // Nobody in view: after the soldier last fought, or round the level to find the rest.
    void search(BotHands& hands, double now);
    // In a fight: stand and shoot, close in on one far off, or go to cover.
    void move(BotHands& hands, double now);

    // The parts read the settings where they lie, so they are kept in one place that does not move.
    struct Parts;
    std::unique_ptr<Parts> parts_;
    bool begun_ = false;
    int lastHealth_ = 100;
    double sweepUntil_ = 0;
    double nextSweep_ = 0;
    // Where it is taking cover, and until when (an empty gun: until it shows rounds again).
    std::optional<platform::Vector3> cover_;
    double coverUntil_ = 0;
    bool coverForReload_ = false;
};
