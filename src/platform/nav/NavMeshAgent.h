#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace platform {

class Navigation;

// Walks its object to a destination: along the navigation mesh through Detour's crowd, or, where the scene
// has no mesh (or the agent stands off it), in a straight line. Every frame it writes its object's position
// and turns it towards where it is going. It stops once the way left is no longer than the stopping distance.
class NavMeshAgent : public Behaviour {
  public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    void onEnable() override;
    void onDisable() override;

    // Each refused (one error line) unless finite and not negative (the radius: positive).
    [[nodiscard]] float speed() const { return speed_; }
    bool setSpeed(float speed);
    [[nodiscard]] float angularSpeed() const { return angularSpeed_; }  // degrees per second
    bool setAngularSpeed(float speed);
    [[nodiscard]] float acceleration() const { return acceleration_; }
    bool setAcceleration(float acceleration);
    [[nodiscard]] float stoppingDistance() const { return stoppingDistance_; }
    bool setStoppingDistance(float distance);
    [[nodiscard]] float radius() const { return radius_; }
    bool setRadius(float radius);

    // Heads for the point of the mesh nearest the destination. A destination off the mesh, or not finite,
    // is refused with one error line, and the agent goes on as it was.
    bool setDestination(Vector3 destination);
    [[nodiscard]] Vector3 destination() const { return destination_; }
    // Whether it has a way to a destination; it keeps it once there, until stopped.
    [[nodiscard]] bool hasPath() const { return hasPath_; }
    // Along the way still to go; 0 without one.
    [[nodiscard]] float remainingDistance() const;
    [[nodiscard]] Vector3 velocity() const;
    // Drops the way and stands.
    void stop();
    // Puts the agent (and its object) at a point at once, without a way to go.
    bool warp(Vector3 position);
    [[nodiscard]] bool isOnNavMesh() const { return crowdIndex_ >= 0; }

  private:
    friend class Navigation;

    float speed_ = 3.5f;
    float angularSpeed_ = 120;
    float acceleration_ = 8;
    float stoppingDistance_ = 0;
    float radius_ = 0.5f;

    Navigation* navigation_ = nullptr;  // the engine's, which outlives every agent
    Vector3 destination_;
    Vector3 straightVelocity_;  // off the mesh
    int crowdIndex_ = -1;
    bool hasPath_ = false;
    bool arrived_ = false;
    bool warned_ = false;  // that it stands off the mesh
};

}  // namespace platform
