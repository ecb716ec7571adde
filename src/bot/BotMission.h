#pragma once

#include <string>

#include "bot/BotFighterSettings.h"
#include "bot/BotSight.h"

class BotGunner;
class BotHands;
class BotLook;
class BotWalker;

// The level's task once its soldiers are down, as the radar and the notification show it: go to what is
// marked to be picked up, rescued or collected and reach it, looking at it and using it until it goes; shoot
// the marked vehicle from a distance when the notification says to shoot; plant a bomb on it when it says
// to plant, walk off and set it off; and otherwise walk into the marked place (the escape helicopter).
class BotMission {
  public:
    explicit BotMission(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel();
    // This frame's step; false when the radar shows nothing to do.
    bool act(BotSight& sight, BotLook& look, BotWalker& walker, BotGunner& gunner, BotHands& hands,
             double now);

  private:
    [[nodiscard]] const BotSight::Mark* choose(const BotSight& sight) const;
    void pickUp(BotSight& sight, BotLook& look, BotWalker& walker, BotHands& hands,
                const BotSight::Mark& mark, double now);
    void shoot(BotSight& sight, BotLook& look, BotWalker& walker, BotGunner& gunner, BotHands& hands,
               const BotSight::Mark& mark, double now);
    void plant(BotSight& sight, BotLook& look, BotWalker& walker, BotHands& hands, const BotSight::Mark& mark,
               double now);

    const BotFighterSettings& settings_;
    std::string lastNotification_;
    bool planted_ = false;
    double plantedAt_ = 0;
    double detonatedAt_ = -1;
    double nextUse_ = 0;
};
