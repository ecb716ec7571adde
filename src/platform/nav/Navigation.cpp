/*
 * Keeps the engine's one navigation mesh and crowd, and moves the agents each frame. A surface
 * only asks for a mesh; it is built at the first ensureMesh, which the update, destinations and
 * warps all call. Agents with a crowd index of 0 or more are steered by Detour and their objects
 * follow; the others go in a straight line. A crowd exists only together with its mesh, and agents
 * must leave it before it is freed, so that no index outlives the crowd it belongs to.
 */
#include "platform/nav/Navigation.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// When the crowd is full, adding an agent yields -1, and that agent moves in a straight line.
constexpr int kMostAgents = 256;
constexpr float kLargestAgentRadius = 2;
// How far from the mesh a position may lie and still be taken to the nearest point on it.
constexpr Vector3 kReach{2, 4, 2};

Vector3 fromDetour(const float* v) {
    return {v[0], v[1], v[2]};
}

dtCrowdAgentParams paramsOf(const NavMeshAgent& agent, const NavMeshSettings& settings) {
    dtCrowdAgentParams params{};
    params.radius = agent.radius();
    params.height = settings.agentHeight;
    params.maxAcceleration = agent.acceleration();
    params.maxSpeed = agent.speed();
    // Both ranges grow with the agent: a radius of 0.5 looks 4 units around for neighbours and 10
    // units ahead for shortcuts.
    params.collisionQueryRange = agent.radius() * 8;
    params.pathOptimizationRange = agent.radius() * 20;
    params.separationWeight = 2;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                         DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 is the one whose sampling build sets, so the two must agree.
    params.obstacleAvoidanceType = 0;
    params.queryFilterType = 0;
    return params;
}

// Close enough to count as there when no stopping distance is asked for.
constexpr float kArrival = 0.05f;

}  // namespace

void Navigation::FreeCrowd::operator()(dtCrowd* crowd) const {
    dtFreeCrowd(crowd);
}

Navigation::Navigation(PhysicsWorld& physics) : physics_(physics) {}

Navigation& Navigation::current() {
    assert(current_ != nullptr && "no engine is running");
    return *current_;
}

// Agents destroyed after this see a null pointer and do not call back.
Navigation::~Navigation() {
    for (NavMeshAgent* agent : agents_) {
        agent->navigation_ = nullptr;
        agent->crowdIndex_ = -1;
    }
}

// The mesh.

void Navigation::requestBuild(NavMeshSurface& surface) {
    // Only notes the wish. An older mesh and its crowd stay in use until ensureMesh replaces them,
    // and a later surface simply takes the place of an earlier one.
    surface_ = surface;
    built_ = false;
}

// A surface that a later one has replaced must not take down the mesh of its successor, so only
// the current one counts.
void Navigation::surfaceGone(NavMeshSurface& surface) {
    if (surface_.get() != &surface) {
        return;
    }
    surface_ = nullptr;
    built_ = false;
    for (NavMeshAgent* agent : agents_) {
        leaveCrowd(*agent);
    }
    // The crowd goes first, since it works on the Detour mesh that mesh_ owns.
    crowd_.reset();
    mesh_.reset();
}

void Navigation::ensureMesh() {
    if (built_) {
        return;
    }
    // Set before building, for two reasons. Building can reach setDestination through joinCrowd,
    // which calls back here and would otherwise start again without end; and a failed build is not
    // tried anew every frame.
    built_ = true;
    if (NavMeshSurface* surface = surface_.get()) {
        build(*surface);
    }
}

void Navigation::build(NavMeshSurface& surface) {
    for (NavMeshAgent* agent : agents_) {
        leaveCrowd(*agent);
    }
    crowd_.reset();
    mesh_.reset();
    // The level as it stands now, its mesh colliders built.
    physics_.syncTransforms();

    // The level's still, solid colliders, each shape's triangles in world space.
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector3> local;
    std::vector<int> indices;
    for (const Collider* collider : physics_.colliders()) {
        // One bit for each layer: layer 3 gives 8, so a mask of 8 takes that layer alone and ~0
        // takes them all.
        const unsigned layerBit = 1u << collider->gameObject().layer();
        if (!collider->simulated() || collider->isTrigger() || collider->attachedRigidbody() != nullptr ||
            (static_cast<unsigned>(surface.layerMask) & layerBit) == 0) {
            continue;
        }
        local.clear();
        indices.clear();
        // Each collider numbers its vertices from 0, so its indices are shifted by those already
        // stored: after a first shape of 8 vertices, the second's index 0 becomes 8.
        const int first = static_cast<int>(vertices.size());
        collider->appendTriangles(local, indices);
        const Vector3 position = collider->worldPosition();
        const Quaternion rotation = collider->worldRotation();
        for (const Vector3 vertex : local) {
            vertices.push_back(position + rotation * vertex);
        }
        for (const int index : indices) {
            triangles.push_back(first + index);
        }
    }
    mesh_ = NavMesh::build(vertices, triangles, surface.settings);
    if (!mesh_) {
        return;
    }
    crowd_.reset(dtAllocCrowd());
    if (!crowd_ || !crowd_->init(kMostAgents, kLargestAgentRadius, &mesh_->detour())) {
        Log::error("navigation: the crowd could not be made; agents move in straight lines");
        // Dropped so that a set crowd_ means one that can be used, which is all the other methods
        // test.
        crowd_.reset();
        return;
    }
    // Steering around each other: a modest sampling, enough for a handful of soldiers and hostages.
    dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
    // Only these four values change; the rest stay as the crowd set them up.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &avoidance);
    // Takes in the agents enabled before there was a mesh, and those that left the old crowd
    // above. One with a way asks for it again as it joins.
    for (NavMeshAgent* agent : agents_) {
        joinCrowd(*agent);
    }
}

// Agents.

void Navigation::addAgent(NavMeshAgent& agent) {
    agent.navigation_ = this;
    agents_.push_back(&agent);
    // Without a crowd the agent waits in the list until build brings it in, and moves in a
    // straight line meanwhile.
    if (crowd_) {
        joinCrowd(agent);
    }
}

void Navigation::removeAgent(NavMeshAgent& agent) {
    leaveCrowd(agent);
    std::erase(agents_, &agent);
    agent.navigation_ = nullptr;
}

// Leaves the index at -1 when the agent is too far from the mesh or the crowd is full. Callers may
// try again at any time, since an agent already in the crowd is left alone.
void Navigation::joinCrowd(NavMeshAgent& agent) {
    if (!crowd_ || agent.crowdIndex_ >= 0) {
        return;
    }
    const auto onMesh = mesh_->nearest(agent.transform().position(), kReach);
    if (!onMesh) {
        // setDestination tries to join again on each call while the agent is outside, so the flag
        // keeps this to one line for each agent.
        if (!agent.warned_) {
            agent.warned_ = true;
            Log::error("navigation agent on \"{}\": not on the navigation mesh; it moves in a straight line",
                       agent.gameObject().id());
        }
        return;
    }
    const float at[3] = {onMesh->position.x, onMesh->position.y, onMesh->position.z};
    const dtCrowdAgentParams params = paramsOf(agent, mesh_->settings());
    agent.crowdIndex_ = crowd_->addAgent(at, &params);
    // A new crowd slot has no target, so a destination from before is requested afresh. The index
    // is already set here, so setDestination does not come back to join again.
    if (agent.crowdIndex_ >= 0 && agent.hasPath_) {
        setDestination(agent, agent.destination_);
    }
}

// The index is cleared even without a crowd, which lets callers use this in any state.
void Navigation::leaveCrowd(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) {
        crowd_->removeAgent(agent.crowdIndex_);
    }
    agent.crowdIndex_ = -1;
}

// Outside the crowd nothing needs doing, as joinCrowd reads the agent's values anew.
void Navigation::agentChanged(NavMeshAgent& agent) {
    if (crowd_ && agent.crowdIndex_ >= 0) {
        const dtCrowdAgentParams params = paramsOf(agent, mesh_->settings());
        crowd_->updateAgentParameters(agent.crowdIndex_, &params);
    }
}

bool Navigation::setDestination(NavMeshAgent& agent, Vector3 destination) {
    ensureMesh();
    if (!destination.isFinite()) {
        Log::error("navigation agent on \"{}\": destination refused: not a finite number",
                   agent.gameObject().id());
        return false;
    }
    // The agent may have come within reach of the mesh since the last try.
    if (agent.crowdIndex_ < 0) {
        joinCrowd(agent);
    }
    // Still outside, so there is no mesh to hold the destination against: any finite point is
    // taken as it is.
    if (agent.crowdIndex_ < 0) {
        agent.destination_ = destination;
        agent.hasPath_ = true;
        agent.arrived_ = false;
        return true;
    }
    const auto target = mesh_->nearest(destination, kReach);
    if (!target) {
        Log::error(
            "navigation agent on \"{}\": destination ({}, {}, {}) refused: it is off the navigation mesh",
            agent.gameObject().id(), destination.x, destination.y, destination.z);
        return false;
    }
    const float at[3] = {target->position.x, target->position.y, target->position.z};
    crowd_->requestMoveTarget(agent.crowdIndex_, target->polygon, at);
    // Keeps the point on the mesh, not the one asked for, so that the distance left can shrink to
    // zero.
    agent.destination_ = target->position;
    agent.hasPath_ = true;
    agent.arrived_ = false;
    return true;
}

void Navigation::stop(NavMeshAgent& agent) {
    agent.hasPath_ = false;
    agent.arrived_ = false;
    agent.straightVelocity_ = Vector3::zero();
    if (crowd_ && agent.crowdIndex_ >= 0) {
        // Dropping the target alone would let the walker coast to a halt under its acceleration.
        // Clearing its actual, desired and adjusted velocities makes it stand at once.
        crowd_->resetMoveTarget(agent.crowdIndex_);
        const float still[3] = {0, 0, 0};
        dtCrowdAgent* walker = crowd_->getEditableAgent(agent.crowdIndex_);
        dtVcopy(walker->vel, still);
        dtVcopy(walker->dvel, still);
        dtVcopy(walker->nvel, still);
    }
}

bool Navigation::warp(NavMeshAgent& agent, Vector3 position) {
    ensureMesh();
    if (!position.isFinite()) {
        Log::error("navigation agent on \"{}\": warp refused: not a finite number", agent.gameObject().id());
        return false;
    }
    stop(agent);
    if (crowd_) {
        const auto onMesh = mesh_->nearest(position, kReach);
        if (!onMesh) {
            Log::error(
                "navigation agent on \"{}\": warp to ({}, {}, {}) refused: it is off the navigation mesh",
                agent.gameObject().id(), position.x, position.y, position.z);
            return false;
        }
        // The crowd keeps its own position for each walker and update copies it to the object, so
        // moving the object alone would be undone on the next frame. Leaving and joining again
        // starts the walker at the new point; stop has already cleared the way, so no old
        // destination is taken up.
        leaveCrowd(agent);
        agent.transform().setPosition(onMesh->position);
        joinCrowd(agent);
        return true;
    }
    agent.transform().setPosition(position);
    return true;
}

float Navigation::remainingDistance(const NavMeshAgent& agent) const {
    if (!agent.hasPath_) {
        return 0;
    }
    const Vector3 here = agent.transform().position();
    // An arrived agent has had its crowd target reset and so has no route to measure; the direct
    // distance stands in for it.
    if (!crowd_ || agent.crowdIndex_ < 0 || agent.arrived_) {
        return distance(here, agent.destination_);
    }
    const dtCrowdAgent* walker = crowd_->getAgent(agent.crowdIndex_);
    // No corners are known yet, for instance while the route is still being searched for.
    if (walker->ncorners == 0) {
        return distance(here, agent.destination_);
    }
    // Through the corners the crowd knows of, then straight on to the destination if they stop short of it.
    float left = 0;
    // Measures along the route rather than through walls: from (0, 0, 0) by a corner at (3, 0, 0)
    // to the end at (3, 0, 4) is 3 + 4 = 7, though the direct line is 5.
    Vector3 from = fromDetour(walker->npos);
    for (int i = 0; i < walker->ncorners; ++i) {
        const Vector3 corner = fromDetour(&walker->cornerVerts[static_cast<std::ptrdiff_t>(i) * 3]);
        left += distance(from, corner);
        from = corner;
    }
    if ((walker->cornerFlags[walker->ncorners - 1] & DT_STRAIGHTPATH_END) == 0) {
        left += distance(from, agent.destination_);
    }
    return left;
}

Vector3 Navigation::velocity(const NavMeshAgent& agent) const {
    if (crowd_ && agent.crowdIndex_ >= 0) {
        return fromDetour(crowd_->getAgent(agent.crowdIndex_)->vel);
    }
    return agent.straightVelocity_;
}

// The frame.

void Navigation::face(NavMeshAgent& agent, Vector3 velocity, float seconds) {
    // At a crawl the direction of the velocity is mostly noise, so the agent keeps its heading.
    if (std::hypot(velocity.x, velocity.z) < 0.1f) {
        return;
    }
    Transform& transform = agent.transform();
    // With x before z, a heading of 0 looks along +z and 90 along +x.
    const float wanted = std::atan2(velocity.x, velocity.z) * 180 / std::numbers::pi_v<float>;
    const float current = transform.eulerAngles().y;
    // Takes the shorter way round, from -180 to 180: from 350 to 10 the difference of -340 becomes
    // 20. At 120 degrees per second and a frame of 0.02 seconds the step is 2.4, so the agent
    // turns to 352.4. Pitch and roll are set to 0.
    const float turn = std::remainder(wanted - current, 360.0f);
    const float step = agent.angularSpeed() * seconds;
    transform.setEulerAngles({0, current + std::clamp(turn, -step, step), 0});
}

void Navigation::moveStraight(NavMeshAgent& agent, float seconds) {
    Transform& transform = agent.transform();
    const Vector3 here = transform.position();
    Vector3 wanted;
    if (agent.hasPath_ && distance(here, agent.destination_) > agent.stoppingDistance()) {
        wanted = (agent.destination_ - here).normalized() * agent.speed();
    } else if (agent.hasPath_) {
        agent.arrived_ = true;
    }
    // The velocity moves towards the wanted one by no more than the acceleration allows. At 8 and
    // a frame of 0.02 seconds that is 0.16, so reaching a speed of 3.5 from rest takes 22 frames.
    // The last, smaller change is added whole, so it lands on the wanted velocity without swinging
    // around it.
    const Vector3 change = wanted - agent.straightVelocity_;
    const float most = agent.acceleration() * seconds;
    agent.straightVelocity_ += change.length() > most ? change.normalized() * most : change;
    if (agent.straightVelocity_ == Vector3::zero()) {
        return;
    }
    Vector3 next = here + agent.straightVelocity_ * seconds;
    // Never past the destination.
    if (agent.hasPath_ && (next - here).length() > distance(here, agent.destination_)) {
        // With 0.05 left, a step of 3.5 * 0.02 = 0.07 would overshoot, so the agent is put on the
        // spot and halted. The next frame finds no distance left and marks it arrived.
        next = agent.destination_;
        agent.straightVelocity_ = Vector3::zero();
    }
    transform.setPosition(next);
    face(agent, agent.straightVelocity_, seconds);
}

void Navigation::update(float seconds) {
    ensureMesh();
    if (seconds <= 0 || agents_.empty()) {
        return;
    }
    // The whole crowd moves before the loop below reads it, so all objects take their places from
    // the same step.
    if (crowd_) {
        crowd_->update(seconds, nullptr);
    }
    for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0) {
            moveStraight(*agent, seconds);
            continue;
        }
        // An index of 0 or more implies a crowd, since every agent leaves before it is freed.
        const dtCrowdAgent* walker = crowd_->getAgent(agent->crowdIndex_);
        agent->transform().setPosition(fromDetour(walker->npos));
        face(*agent, fromDetour(walker->vel), seconds);
        // The target turns valid only once a route is found; before that the distance would be the
        // direct line, which could end the walk too early. The larger limit counts, so a stopping
        // distance of 0 still ends within 0.05. Resetting the target lets the walker come to rest,
        // while hasPath_ stays set.
        if (agent->hasPath_ && !agent->arrived_ && walker->targetState == DT_CROWDAGENT_TARGET_VALID &&
            remainingDistance(*agent) <= std::max(agent->stoppingDistance(), kArrival)) {
            agent->arrived_ = true;
            crowd_->resetMoveTarget(agent->crowdIndex_);
        }
    }
}

}  // namespace platform
