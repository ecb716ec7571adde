#pragma once

#include <optional>

#include "bot/BotFighterSettings.h"
#include "bot/BotSight.h"

class BotEyes;
class BotHands;
class BotLook;

// The fighter's gun hand: keeps to one soldier while he stays in view (else the nearest in view), aims at his
// chest and holds the trigger once the crosshair is on him; throws a grenade at a group, reloads between
// fights, and presses the health button when the health read-out runs low and boxes are left.
class BotGunner {
  public:
    explicit BotGunner(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel();
    // Fights the soldier in view this frame; false when none is, and the trigger is let go.
    bool fight(BotSight& sight, BotLook& look, BotHands& hands, double now);
    // Between fights: reloading and healing.
    void lookAfter(const BotSight& sight, BotEyes& eyes, BotHands& hands, double now);
    // Where the last soldier it fought was last seen, until it has been there.
    [[nodiscard]] const std::optional<platform::Vector3>& lastSeen() const { return lastSeen_; }
    void forgetLastSeen() { lastSeen_.reset(); }
    [[nodiscard]] const std::optional<BotSight::Enemy>& target() const { return target_; }

    // Holds the trigger while on target, letting go one frame in triggerPulse.
    void pull(BotHands& hands, bool onTarget);

  private:
    void maybeThrow(const BotSight& sight, BotHands& hands, double now);

    const BotFighterSettings& settings_;
    std::optional<BotSight::Enemy> target_;
    std::optional<platform::Vector3> lastSeen_;
    double nextGrenade_ = 0;
    double nextReload_ = 0;
    double nextHeal_ = 0;
    double nextSwitch_ = 0;
    int onTarget_ = 0;  // frames the crosshair has been on him
};
