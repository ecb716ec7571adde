#pragma once

#include <vector>

#include "bot/BotFighterSettings.h"
#include "platform/core/Vector3.h"

class BotSight;

// Where to look for soldiers not yet seen: places spread over the walkable ground, one every so many metres,
// that can be walked to from the start; the nearest not yet visited is the next. When all have been
// visited it starts over.
class BotScout {
  public:
    explicit BotScout(const BotFighterSettings& settings) : settings_(settings) {}

    void beginLevel() { places_.clear(), visited_.clear(), ready_ = false; }
    // The place to go to next; false while the mesh is not there.
    bool next(const BotSight& sight, platform::Vector3& place);
    // Gives up on the current place (it could not be reached).
    void skip();
    [[nodiscard]] std::size_t placeCount() const { return places_.size(); }

  private:
    void survey(const BotSight& sight);

    const BotFighterSettings& settings_;
    std::vector<platform::Vector3> places_;
    std::vector<bool> visited_;
    std::size_t current_ = 0;
    bool ready_ = false;
};
