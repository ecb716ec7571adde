#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace platform::testing {

// Writes down every contact call its object hears, as "enter other", "exit other" or "hit other".
class ContactRecorder : public Behaviour, public CollisionListener {
  public:
    std::vector<std::string> heard;
    Vector3 lastPoint;
    Vector3 lastNormal;

    void onTriggerEnter(Collider& other) override { heard.push_back("enter " + other.gameObject().name()); }
    void onTriggerExit(Collider& other) override { heard.push_back("exit " + other.gameObject().name()); }
    void onCollisionEnter(const Collision& collision) override {
        heard.push_back("hit " + collision.gameObject.get()->name());
        lastPoint = collision.point;
        lastNormal = collision.normal;
    }
};

// Objects with colliders made in code, in a running engine whose frames of 0.02 s take one fixed step each.
class PhysicsFixture : public EngineFixture {
  protected:
    GameObject& box(const std::string& name, Vector3 position, Vector3 size = Vector3::one(), int layer = 0) {
        GameObject& object = world().create(name);
        object.setLayer(layer);
        object.transform().setPosition(position);
        object.addComponent<BoxCollider>().setSize(size);
        return object;
    }

    GameObject& ball(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0) {
        GameObject& object = world().create(name);
        object.setLayer(layer);
        object.transform().setPosition(position);
        object.addComponent<SphereCollider>().setRadius(radius);
        return object;
    }

    // A flat square of ground, 2 * half wide, its top at y = 0.
    GameObject& ground(float half = 50) { return box("ground", {0, -0.5f, 0}, {2 * half, 1, 2 * half}); }

    static std::vector<std::string> names(const std::vector<Ref<Collider>>& colliders) {
        std::vector<std::string> found;
        for (const Ref<Collider>& collider : colliders) {
            found.push_back(collider.get()->gameObject().name());
        }
        return found;
    }
};

}  // namespace platform::testing
