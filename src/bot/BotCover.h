#pragma once

#include <optional>
#include <vector>

#include "bot/BotFighterSettings.h"
#include "platform/core/Vector3.h"

class BotSight;

// A place near the player, on the walkable ground, that something solid hides from a soldier: where to
// reload, or to wait while several are in view and the health read-out runs low.
class BotCover {
  public:
    explicit BotCover(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel() { places_.clear(), ready_ = false; }
    // The nearest such place within the cover range that hides it from the threat (a soldier's eye).
    [[nodiscard]] std::optional<platform::Vector3> near(const BotSight& sight, platform::Vector3 threat);

  private:
    const BotFighterSettings& settings_;
    std::vector<platform::Vector3> places_;
    bool ready_ = false;
};
