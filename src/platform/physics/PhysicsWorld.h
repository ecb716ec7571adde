#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/RaycastHit.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
struct btDbvtNode;
class btOverlapFilterCallback;
class btSequentialImpulseConstraintSolver;

namespace platform {

class Collider;
class Rigidbody;

// The engine's simulation, on Bullet: every collider and rigid body of the live objects, the layer collision
// matrix, the fixed step with its trigger and contact calls, and the queries. Queries see the world as the
// last step (or syncTransforms) left it.
class PhysicsWorld {
  public:
    static constexpr int kLayers = 32;

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    // The running engine's simulation; the engine sets it while it runs.
    [[nodiscard]] static PhysicsWorld& current();
    static void setCurrent(PhysicsWorld* world) { current_ = world; }

    // One fixed step: takes the transforms that others moved, simulates, moves the bodies' objects, then
    // calls the listeners of the triggers entered and left and of the contacts begun.
    void step(float seconds);
    // Takes the transforms that others moved, so that queries see them before the next step.
    void syncTransforms();

    [[nodiscard]] std::optional<RaycastHit> raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                    int layerMask);
    // Every hit along the ray, nearest first.
    [[nodiscard]] std::vector<RaycastHit> raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                     int layerMask);
    [[nodiscard]] std::vector<Ref<Collider>> overlapSphere(Vector3 centre, float radius, int layerMask);

    [[nodiscard]] Vector3 gravity() const { return gravity_; }
    void setGravity(Vector3 gravity);
    [[nodiscard]] bool layersCollide(int a, int b) const;
    void ignoreLayerCollision(int a, int b, bool ignore);
    // Every pair of layers meets but the ones given.
    void setIgnoredLayers(const std::vector<std::pair<int, int>>& ignored);

    // Registration, by the colliders and bodies themselves.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // A collider's settings changed: its shape is built again.
    void rebuildCollider(Collider& collider);
    // A body's mass or kind changed: it is made again, with the velocity it had.
    void rebuildBody(Rigidbody& body);

    [[nodiscard]] std::size_t colliderCount() const { return colliders_.size(); }
    // Every registered collider, in registration order.
    [[nodiscard]] const std::vector<Collider*>& colliders() const { return colliders_; }

  private:
    struct Contact {
        std::uint64_t first = 0;  // the lower serial
        std::uint64_t second = 0;
        Ref<Collider> a;
        Ref<Collider> b;
        bool trigger = false;
        Vector3 point;
        Vector3 normal;  // from b towards a

        bool operator<(const Contact& other) const {
            return first != other.first ? first < other.first : second < other.second;
        }
    };

    friend class PairFilter;

    // Whether Bullet looks at a pair: layers that meet, never two parts of one object, triggers with
    // anything, and solid pairs only where a moving body can feel them.
    [[nodiscard]] bool wantsPair(const btCollisionObject& first, const btCollisionObject& second) const;
    // A fresh Bullet world. Bullet's broadphase and solver keep state between steps that outlasts the objects
    // in them, so a scene loaded again would not play out as it did the first time; once the last collider
    // and body have gone (a scene unloaded), the next scene starts from a new one.
    void makeBulletWorld();
    void restartIfEmpty();
    // Builds the collider's shape and hands it to the body on its object, or stands it on its own; a collider
    // that builds late waits for the next syncTransforms.
    void attach(Collider& collider);
    void attachNow(Collider& collider);
    void detach(Collider& collider);
    // A collider standing on its own: a still collision object that follows its transform.
    void placeStanding(Collider& collider);
    void unplaceStanding(Collider& collider);
    // The Bullet body out of the world, keeping its velocity for when it is made again.
    void takeOut(Rigidbody& body);
    // Every collision object out of the world and in again, so that the broadphase filters its pairs anew.
    void refilterAll();
    void syncStanding(Collider& collider);
    // Wakes the bodies whose bounds meet the object's: Bullet leaves a body asleep when what it rests on or
    // leans against moves or goes.
    void wakeAround(const btCollisionObject& object);
    void syncBody(Rigidbody& body);
    void writeBack(Rigidbody& body);
    [[nodiscard]] std::vector<Contact> currentContacts() const;
    // Calls the listeners of the triggers entered and left and of the contacts begun since the last step.
    void deliver(std::vector<Contact> now);
    [[nodiscard]] Collider* colliderOf(const btCollisionObject& object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> unbuilt_;           // waiting for the next syncTransforms, each removed as it goes
    std::vector<btCollisionObject*> wakened_;  // standing colliders placed or moved since the last step
    std::vector<Contact> contacts_;            // touching after the last step, sorted
    // Kept between ray casts, so that they allocate nothing: tree nodes and where the ray enters them.
    std::vector<std::pair<const btDbvtNode*, float>> rayStack_;
    std::array<std::uint32_t, kLayers> layerMasks_{};
    Vector3 gravity_{0, -9.81f, 0};
    std::uint64_t nextSerial_ = 1;

    static inline PhysicsWorld* current_ = nullptr;
};

}  // namespace platform
