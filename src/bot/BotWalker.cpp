/*
 * Steers the player along a planned path by writing two stick axes. walkTo() is called each frame:
 * it plans when the goal has moved or the plan is old, checks for being stuck, skips corners
 * already reached, then has push() aim the stick at the next one. A detected jam changes only
 * timers and counters, which push() and the next call's planning act on.
 */
#include "bot/BotWalker.h"

#include <cmath>

#include "bot/BotHands.h"
#include "bot/BotLook.h"
#include "bot/BotSight.h"
#include "platform/nav/NavMesh.h"

using platform::Vector3;

namespace {

// Height is ignored, so a corner above or below the player's origin can still count as reached.
float flatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void BotWalker::beginLevel() {
    way_.clear();
    next_ = 0;
    planned_ = false;
    reachable_ = true;
    replanAt_ = 0;
    movedAt_ = 0;
    sideStepUntil_ = 0;
    stuckCount_ = 0;
}

void BotWalker::plan(const BotSight& sight, Vector3 goal, double now) {
    // Compared before goal_ is overwritten. A goal that shifts by 1 or less between plans keeps
    // its stuck count, so following a slowly moving target does not reset it.
    const bool newGoal = !planned_ || flatDistance(goal, goal_) > 1;
    if (newGoal) {
        stuckCount_ = 0;
        // Restarts the stuck clock, or time spent standing before this goal would count as being
        // stuck.
        movedAt_ = now;
        lastPlace_ = sight.position();
    }
    goal_ = goal;
    planned_ = true;
    replanAt_ = now + settings_.replanEvery;
    way_.clear();
    next_ = 0;
    const platform::NavMesh* mesh = sight.mesh();
    if (mesh == nullptr) {
        way_.push_back(goal);  // no mesh: straight at it
        reachable_ = true;
        return;
    }
    const float reach = settings_.goalReach;
    way_ = mesh->path(sight.position(), goal, {reach, 3, reach});
    reachable_ = !way_.empty();
    // The first corner is where it stands.
    while (next_ + 1 < way_.size() && flatDistance(way_[next_], sight.position()) < settings_.cornerReached) {
        ++next_;
    }
}

void BotWalker::push(const BotSight& sight, BotHands& hands, Vector3 toward) {
    Vector3 along{toward.x - sight.position().x, 0, toward.z - sight.position().z};
    along = along.normalized();
    heading_ = BotLook::headingTo(sight.position(), toward);
    // The stick is in the player's frame: right and ahead of where the body faces.
    const float facing = sight.yaw() * 3.14159265f / 180;
    // At a facing of 90, ahead is (1, 0, 0) and right is (0, 0, -1), so a corner due +z gives x =
    // -1: full left.
    const Vector3 ahead{std::sin(facing), 0, std::cos(facing)};
    const Vector3 right{ahead.z, 0, -ahead.x};
    float x = along.dot(right);
    float y = along.dot(ahead);
    if (sideStepUntil_ > 0) {
        // The side step is 1.5 and the walking direction at most 1 long, so the sum cannot be zero
        // and the division holds. Straight ahead, (0, 1) becomes (1.5, 1), scaled to about (0.83,
        // 0.55).
        x += sideStep_;
        const float length = std::hypot(x, y);
        x /= length;
        y /= length;
    }
    hands.setAxis(settings_.moveX, x);
    hands.setAxis(settings_.moveY, y);
}

// True covers both walking and having arrived; a caller that needs arrival must measure it itself.
bool BotWalker::walkTo(const BotSight& sight, BotHands& hands, Vector3 goal, double now) {
    if (!planned_ || now >= replanAt_ || flatDistance(goal, goal_) > 1) {
        plan(sight, goal, now);
    }
    if (!reachable_ || way_.empty()) {
        stand(hands);
        return false;
    }
    // Unsticking: when it has not got anywhere for a while, a step to one side, then a fresh way.
    if (flatDistance(sight.position(), lastPlace_) > settings_.stuckDistance) {
        lastPlace_ = sight.position();
        movedAt_ = now;
    } else if (now - movedAt_ > settings_.stuckSeconds) {
        ++stuckCount_;
        // Odd counts step right and even ones left, so a second jam tries the other side.
        sideStep_ = stuckCount_ % 2 == 1 ? 1.5f : -1.5f;
        sideStepUntil_ = now + settings_.stuckSeconds / 2;
        movedAt_ = now;
        // Makes the next call plan afresh; this frame still follows the old way.
        replanAt_ = now;
    }
    if (sideStepUntil_ > 0 && now >= sideStepUntil_) {
        // push() tests only for a value above zero, not the time, so an expired step has to be
        // cleared here.
        sideStepUntil_ = 0;
    }
    while (next_ + 1 < way_.size() && flatDistance(way_[next_], sight.position()) < settings_.cornerReached) {
        ++next_;
    }
    // The last corner must be approached twice as closely as the others.
    if (next_ + 1 >= way_.size() &&
        flatDistance(way_.back(), sight.position()) < settings_.cornerReached / 2) {
        stand(hands);
        return true;
    }
    push(sight, hands, way_[next_]);
    return true;
}

void BotWalker::stand(BotHands& hands) {
    hands.setAxis(settings_.moveX, 0);
    hands.setAxis(settings_.moveY, 0);
}
