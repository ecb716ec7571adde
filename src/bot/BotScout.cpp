/*
 * Hands out places to walk to in search of soldiers. The first call to next that finds a mesh
 * surveys it into a list of reachable places, and later calls work from that list alone. A place
 * stays current until the player comes near it or skip gives it up; then the nearest unvisited one
 * follows. places_ and visited_ share their indices, so they must change together.
 */
#include "bot/BotScout.h"

#include <cmath>
#include <map>
#include <utility>

#include "bot/BotSight.h"
#include "platform/nav/NavMesh.h"

using platform::Vector3;

void BotScout::survey(const BotSight& sight) {
    const platform::NavMesh* mesh = sight.mesh();
    // ready_ stays false, so next tries the survey again on its following call.
    if (mesh == nullptr) {
        return;
    }
    ready_ = true;
    // One place per square of the grid: the polygon centre nearest the square's middle. An ordered map, so
    // that the places come in the same order every run.
    const float spacing = settings_.exploreSpacing;
    std::map<std::pair<int, int>, Vector3> squares;
    for (const Vector3 centre : mesh->polygonCentres()) {
        // With a spacing of 10, a centre at x -3, z 27 falls in square -1, 2, whose middle is -5,
        // 25. Rounding down rather than towards zero keeps the squares around 0 the same size as
        // the rest.
        const std::pair square{static_cast<int>(std::floor(centre.x / spacing)),
                               static_cast<int>(std::floor(centre.z / spacing))};
        const Vector3 middle{(static_cast<float>(square.first) + 0.5f) * spacing, centre.y,
                             (static_cast<float>(square.second) + 0.5f) * spacing};
        auto [kept, fresh] = squares.try_emplace(square, centre);
        if (!fresh && std::hypot(centre.x - middle.x, centre.z - middle.z) <
                          std::hypot(kept->second.x - middle.x, kept->second.z - middle.z)) {
            kept->second = centre;
        }
    }
    const Vector3 reach{1, 2, 1};
    for (const auto& [square, place] : squares) {
        // Leaves out ground that is not joined to where the player stands at the survey.
        if (mesh->connects(sight.position(), place, reach)) {
            places_.push_back(place);
        }
    }
    visited_.assign(places_.size(), false);
}

bool BotScout::next(const BotSight& sight, Vector3& place) {
    if (!ready_) {
        survey(sight);
    }
    if (places_.empty()) {
        return false;
    }
    const Vector3 here = sight.position();
    // Places passed on the way to another count as visited too.
    for (std::size_t i = 0; i < places_.size(); ++i) {
        if (!visited_[i] &&
            std::hypot(places_[i].x - here.x, places_[i].z - here.z) < settings_.exploreVisited) {
            visited_[i] = true;
        }
    }
    // Keeping to the current place stops the choice from swinging between two that are about
    // equally near.
    if (current_ < places_.size() && !visited_[current_]) {
        place = places_[current_];
        return true;
    }
    bool any = false;
    float best = 0;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        const float distance = std::hypot(places_[i].x - here.x, places_[i].z - here.z);
        if (!visited_[i] && (!any || distance < best)) {
            any = true;
            best = distance;
            current_ = i;
        }
    }
    if (!any) {
        // All seen: round again, from the farthest.
        visited_.assign(places_.size(), false);
        // The nearest would be about where the player already is.
        for (std::size_t i = 0; i < places_.size(); ++i) {
            const float distance = std::hypot(places_[i].x - here.x, places_[i].z - here.z);
            if (!any || distance > best) {
                any = true;
                best = distance;
                current_ = i;
            }
        }
    }
    place = places_[current_];
    return true;
}

void BotScout::skip() {
    // Before a survey there is nothing to mark. A skipped place comes up again only in the next
    // round.
    if (current_ < visited_.size()) {
        visited_[current_] = true;
    }
}
