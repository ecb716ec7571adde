/*
 * Drives a rocket forward, breaks its warhead at the first collision and gives the object back to
 * the pool. The warhead is looked up in start, which also takes one grenade from the data store;
 * the collision then damages that warhead, recycles the rocket and makes the explosion template.
 * The struck_ flag, cleared on enabling, lets only the first contact through.
 */
#include "missions/rocket.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/ObjectPool.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Data_Store.h"

using namespace platform;

void rocket::start() {
    ExplosiveObjectComponent = gameObject().getComponent<ExplosiveObject>();
    Runtime::world().destroy(gameObject(), waitTime);
    invoke("recycled", waitTime);
    Data_Store::Instance.call(&Data_Store::ConsumeGernades, 1);
}

void rocket::update() {
    // Looked up each frame; a rocket without a rigid body is simply not driven.
    if (auto* body = gameObject().getComponent<Rigidbody>()) {
        body->addRelativeForce({0, 0, speed});
    }
}

void rocket::onCollisionEnter(const Collision& collision) {
    // One blast per rocket, however many contacts its last step had.
    if (struck_) {
        return;
    }
    struck_ = true;
    if (ExplosiveObject* warhead = ExplosiveObjectComponent.get()) {
        // One more than the hit points left, so a single call exceeds them: 100 hit points give a
        // damage of 101.
        warhead->ApplyDamage(warhead->hitPoints + 1);
    }
    recycled();
    const GameObject* hit = collision.gameObject.get();
    // The struck object may be gone, in which case an empty name is logged.
    Log::log(" gameobject name=={}", hit != nullptr ? hit->name() : std::string());
    Runtime::templates().instantiate(explosion, transform().position(), Quaternion::identity());
}

void rocket::recycled() {
    if (ObjectPool* pool = ObjectPool::current()) {
        pool->recycle(kPoolSlot, gameObject());
    } else {
        // Not from a pool: it is spent all the same.
        Runtime::world().destroy(gameObject());
    }
}

REGISTER_TYPE(rocket) {
    type.field("speed", &rocket::speed)
        .field("explosion", &rocket::explosion)
        .field("waitTime", &rocket::waitTime)
        .field("ExplosiveObjectComponent", &rocket::ExplosiveObjectComponent)
        .operation("recycled", &rocket::recycled);
}
