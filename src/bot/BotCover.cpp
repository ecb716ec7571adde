/*
 * Finds the nearest walkable place where the threat's line to the bot's head would be blocked,
 * using the centres of the navigation mesh's polygons as candidates.
 */
#include "bot/BotCover.h"

#include <algorithm>
#include <cmath>

#include "bot/BotSight.h"
#include "platform/nav/NavMesh.h"

using platform::Vector3;

std::optional<Vector3> BotCover::near(const BotSight& sight, Vector3 threat) {
    // The centres are read once and kept; while there is no mesh, each call tries again and finds
    // nothing.
    if (!ready_) {
        if (const platform::NavMesh* mesh = sight.mesh()) {
            places_ = mesh->polygonCentres();
            ready_ = true;
        }
    }
    const Vector3 here = sight.position();
    std::vector<std::pair<float, Vector3>> candidates;
    for (const Vector3 place : places_) {
        // Measured on the ground plane, so height differences don't count.
        const float distance = std::hypot(place.x - here.x, place.z - here.z);
        if (distance <= settings_.coverRange) {
            candidates.emplace_back(distance, place);
        }
    }
    std::ranges::sort(candidates, [](const auto& a, const auto& b) { return a.first < b.first; });
    // A few rays at most: the nearest places first.
    const std::size_t tries = std::min(candidates.size(), static_cast<std::size_t>(settings_.coverTries));
    for (std::size_t i = 0; i < tries; ++i) {
        const Vector3 place = candidates[i].second;
        const Vector3 head{place.x, place.y + settings_.coverHeight, place.z};
        if (sight.blocked(threat, head)) {
            return place;
        }
    }
    return std::nullopt;
}
