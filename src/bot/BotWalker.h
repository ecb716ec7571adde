#pragma once

#include <vector>

#include "bot/BotFighterSettings.h"
#include "platform/core/Vector3.h"

class BotHands;
class BotSight;

// Walks the player to a goal over the navigation mesh: a way of corners planned now and again, the stick
// pushed towards the next corner in the player's own frame (so the view is free to look elsewhere), and a
// step aside and a new way when it has not moved for a while.
class BotWalker {
  public:
    explicit BotWalker(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel();
    // Walks towards the goal this frame. False when the mesh has no way there (it then stands).
    bool walkTo(const BotSight& sight, BotHands& hands, platform::Vector3 goal, double now);
    void stand(BotHands& hands);
    // The heading of the way ahead (degrees, as BotSight gives them), for looking where it goes.
    [[nodiscard]] float heading() const { return heading_; }
    // Times it found itself stuck on the way to the current goal.
    [[nodiscard]] int stuckCount() const { return stuckCount_; }
    [[nodiscard]] const std::vector<platform::Vector3>& way() const { return way_; }

  private:
    void plan(const BotSight& sight, platform::Vector3 goal, double now);
    void push(const BotSight& sight, BotHands& hands, platform::Vector3 toward);

    const BotFighterSettings& settings_;
    std::vector<platform::Vector3> way_;
    std::size_t next_ = 0;
    platform::Vector3 goal_;
    bool planned_ = false;
    bool reachable_ = true;
    double replanAt_ = 0;
    platform::Vector3 lastPlace_;
    double movedAt_ = 0;
    double sideStepUntil_ = 0;
    float sideStep_ = 1;
    int stuckCount_ = 0;
    float heading_ = 0;
};
