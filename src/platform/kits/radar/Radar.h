#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {

class GameObject;

// One marker as the radar shows it, in the player's own frame on the ground plane: x to the player's right,
// z ahead of the player, and y the height above (negative: below) the player.
struct RadarBlip {
    Ref<GameObject> target;
    Vector3 relative;
    float distance = 0;  // along the ground
    std::string icon;
};

// The radar kit's read-out: every active marker within range of the player, placed as the player faces, for
// a renderer to draw.
class Radar : public Behaviour {
  public:
    Ref<GameObject> player;
    float range = 100;  // along the ground

    // In the order the markers were made; empty without a player.
    [[nodiscard]] std::vector<RadarBlip> readOut() const;
    // The player's heading, in degrees clockwise from the world's z axis, seen from above.
    [[nodiscard]] float playerFacing() const;
};

}  // namespace platform
