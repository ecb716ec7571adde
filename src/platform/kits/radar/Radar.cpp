/*
 * Builds the list of blips afresh on each call from the markers in the world, and keeps nothing
 * between calls. The player's heading is taken first, then each marker's offset is measured on the
 * ground and turned back by that heading.
 */
#include "platform/kits/radar/Radar.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/radar/RadarMarker.h"

namespace platform {

REGISTER_TYPE(Radar) {
    type.field("player", &Radar::player).field("range", &Radar::range);
}

float Radar::playerFacing() const {
    const GameObject* watcher = player.get();
    if (watcher == nullptr) {
        return 0;
    }
    const Vector3 ahead = watcher->transform().forward();
    // Passing x before z puts zero on the z axis: forward (1, 0, 0) gives 90, and (-1, 0, 0) gives
    // -90, which becomes 270 below.
    const float degrees = std::atan2(ahead.x, ahead.z) * 180 / std::numbers::pi_v<float>;
    return degrees < 0 ? degrees + 360 : degrees;
}

std::vector<RadarBlip> Radar::readOut() const {
    std::vector<RadarBlip> blips;
    const GameObject* watcher = player.get();
    // The negated test rejects a NaN range as well as a negative one.
    if (watcher == nullptr || !(range >= 0)) {
        return blips;
    }
    // Only the heading turns the read-out: a player looking up or down sees the same map.
    const Quaternion facing = Quaternion::euler({0, playerFacing(), 0}).inverse();
    const Vector3 centre = watcher->transform().position();
    for (const RadarMarker* marker : Runtime::world().findObjectsOfType<RadarMarker>()) {
        if (!marker->markerActive || !marker->enabled()) {
            continue;
        }
        GameObject& target = marker->gameObject();
        if (&target == watcher) {
            continue;
        }
        const Vector3 offset = target.transform().position() - centre;
        // Height is left out: an offset of (30, 500, 40) counts as 50 and is within the default
        // range.
        const float along = std::hypot(offset.x, offset.z);
        if (along > range) {
            continue;
        }
        // For a player heading 90 degrees, a marker 10 units along world x comes out at z 10,
        // straight ahead.
        blips.push_back({Ref<GameObject>(target), facing * offset, along, marker->icon});
    }
    return blips;
}

}  // namespace platform
