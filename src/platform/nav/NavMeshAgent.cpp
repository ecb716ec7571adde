/*
 * Holds an agent's settings and passes its requests on to Navigation, which does the moving.
 * Navigation sets navigation_ when the agent is enabled and clears it on removal, so a null
 * pointer means the agent is inactive: queries then answer zero, stop does nothing, and
 * destinations and warps are refused. Setters work in either state, since Navigation reads the
 * stored values when the agent joins the crowd.
 */
#include "platform/nav/NavMeshAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/Navigation.h"

namespace platform {
namespace {

// NaN compares false with everything and would slip past the range tests, so finiteness is tested
// on its own. A refused value leaves the setter's old one in place.
bool acceptable(const NavMeshAgent& agent, const char* what, float value, bool positive = false) {
    if (!std::isfinite(value) || value < 0 || (positive && value == 0)) {
        Log::error("navigation agent on \"{}\": {} {} refused: it must be {} and finite",
                   agent.gameObject().id(), what, value, positive ? "positive" : "0 or more");
        return false;
    }
    return true;
}

}  // namespace

NavMeshAgent::NavMeshAgent() = default;

// Navigation keeps plain pointers to its agents, so one that is still registered must take itself
// out. After onDisable, or once Navigation itself is gone, the pointer is null and nothing is left
// to do.
NavMeshAgent::~NavMeshAgent() {
    if (navigation_ != nullptr) {
        navigation_->removeAgent(*this);
    }
}

void NavMeshAgent::onEnable() {
    Navigation::current().addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (navigation_ != nullptr) {
        navigation_->removeAgent(*this);
    }
    // Removal leaves the way as it was, and joining a crowd takes up an old destination again;
    // clearing it here makes an agent that is enabled later start out standing.
    hasPath_ = false;
    straightVelocity_ = Vector3::zero();
}

bool NavMeshAgent::setSpeed(float speed) {
    if (!acceptable(*this, "speed", speed)) {
        return false;
    }
    speed_ = speed;
    if (navigation_ != nullptr) {
        navigation_->agentChanged(*this);
    }
    return true;
}

// Unlike speed, acceleration and radius, this is not copied into the crowd. Navigation reads it
// from the agent each time it turns it, so no agentChanged is needed; the stopping distance works
// the same way.
bool NavMeshAgent::setAngularSpeed(float speed) {
    if (!acceptable(*this, "angular speed", speed)) {
        return false;
    }
    angularSpeed_ = speed;
    return true;
}

bool NavMeshAgent::setAcceleration(float acceleration) {
    if (!acceptable(*this, "acceleration", acceleration)) {
        return false;
    }
    acceleration_ = acceleration;
    if (navigation_ != nullptr) {
        navigation_->agentChanged(*this);
    }
    return true;
}

bool NavMeshAgent::setStoppingDistance(float distance) {
    if (!acceptable(*this, "stopping distance", distance)) {
        return false;
    }
    stoppingDistance_ = distance;
    return true;
}

bool NavMeshAgent::setRadius(float radius) {
    if (!acceptable(*this, "radius", radius, true)) {
        return false;
    }
    radius_ = radius;
    if (navigation_ != nullptr) {
        navigation_->agentChanged(*this);
    }
    return true;
}

bool NavMeshAgent::setDestination(Vector3 destination) {
    if (navigation_ == nullptr) {
        Log::error("navigation agent on \"{}\": destination refused: the agent is not active",
                   gameObject().id());
        return false;
    }
    return navigation_->setDestination(*this, destination);
}

float NavMeshAgent::remainingDistance() const {
    return navigation_ != nullptr ? navigation_->remainingDistance(*this) : 0.0f;
}

Vector3 NavMeshAgent::velocity() const {
    return navigation_ != nullptr ? navigation_->velocity(*this) : Vector3::zero();
}

void NavMeshAgent::stop() {
    if (navigation_ != nullptr) {
        navigation_->stop(*this);
    }
}

bool NavMeshAgent::warp(Vector3 position) {
    if (navigation_ == nullptr) {
        Log::error("navigation agent on \"{}\": warp refused: the agent is not active", gameObject().id());
        return false;
    }
    return navigation_->warp(*this, position);
}

// Properties are registered with their setters rather than as bare fields, so values written
// through the registry meet the same checks and reach the crowd.
REGISTER_TYPE(NavMeshAgent) {
    type.property("speed", &NavMeshAgent::speed, &NavMeshAgent::setSpeed)
        .property("angularSpeed", &NavMeshAgent::angularSpeed, &NavMeshAgent::setAngularSpeed)
        .property("acceleration", &NavMeshAgent::acceleration, &NavMeshAgent::setAcceleration)
        .property("stoppingDistance", &NavMeshAgent::stoppingDistance, &NavMeshAgent::setStoppingDistance)
        .property("radius", &NavMeshAgent::radius, &NavMeshAgent::setRadius)
        .property("enabled", &NavMeshAgent::enabled, &NavMeshAgent::setEnabled)
        .operation("setDestination", &NavMeshAgent::setDestination)
        .operation("destination", &NavMeshAgent::destination)
        .operation("hasPath", &NavMeshAgent::hasPath)
        .operation("remainingDistance", &NavMeshAgent::remainingDistance)
        .operation("isOnNavMesh", &NavMeshAgent::isOnNavMesh)
        .operation("stop", &NavMeshAgent::stop)
        .operation("warp", &NavMeshAgent::warp);
}

}  // namespace platform
