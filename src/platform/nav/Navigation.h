#pragma once

#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMesh.h"

class dtCrowd;

namespace platform {

class NavMeshAgent;
class NavMeshSurface;
class PhysicsWorld;

// The engine's navigation: the mesh of the latest surface, built from the physics world's still colliders,
// and the crowd that walks the agents on it, moved once a frame.
class Navigation {
  public:
    explicit Navigation(PhysicsWorld& physics);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    ~Navigation();

    // The running engine's navigation; the engine sets it while it runs.
    [[nodiscard]] static Navigation& current();
    static void setCurrent(Navigation* navigation) { current_ = navigation; }

    // Moves every agent by a frame's time.
    void update(float seconds);

    void requestBuild(NavMeshSurface& surface);
    void surfaceGone(NavMeshSurface& surface);
    // Builds the requested mesh if it is not built yet.
    void ensureMesh();
    [[nodiscard]] const NavMesh* mesh() const { return mesh_.get(); }

    // For the agents.
    void addAgent(NavMeshAgent& agent);
    void removeAgent(NavMeshAgent& agent);
    bool setDestination(NavMeshAgent& agent, Vector3 destination);
    void stop(NavMeshAgent& agent);
    bool warp(NavMeshAgent& agent, Vector3 position);
    void agentChanged(NavMeshAgent& agent);
    [[nodiscard]] float remainingDistance(const NavMeshAgent& agent) const;
    [[nodiscard]] Vector3 velocity(const NavMeshAgent& agent) const;

    struct FreeCrowd {
        void operator()(dtCrowd* crowd) const;
    };

  private:
    void build(NavMeshSurface& surface);
    void joinCrowd(NavMeshAgent& agent);
    void leaveCrowd(NavMeshAgent& agent);
    void moveStraight(NavMeshAgent& agent, float seconds);
    static void face(NavMeshAgent& agent, Vector3 velocity, float seconds);

    PhysicsWorld& physics_;
    Ref<NavMeshSurface> surface_;
    bool built_ = false;
    std::unique_ptr<NavMesh> mesh_;
    std::unique_ptr<dtCrowd, FreeCrowd> crowd_;
    std::vector<NavMeshAgent*> agents_;  // each removes itself before it goes

    static inline Navigation* current_ = nullptr;
};

}  // namespace platform
