/*
 * Holds the settings and motion of a simulated body and passes them on to its Bullet body while it
 * has one. Enabling registers with the current PhysicsWorld; nothing here assigns world_ or body_,
 * so every method copes with either being unset, and the setters then only store their value. Drag
 * and gravity changes reach the live body through configureBody, while mass and kinematic changes
 * have the world make the body again. Velocities are read from Bullet for a moving body and from
 * the stored fields otherwise, and each kind of push ends in addForce.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

// Bullet keeps (1 - damping)^dt of the velocity per step; drag keeps 1 / (1 + drag * dt).
float damping(float drag) {
    // Setting (1 - damping)^dt equal to 1 / (1 + drag * dt) and solving gives the power of -1 /
    // dt. With drag 1 and a step of 0.02 s, 1.02^-50 is about 0.372, so the damping is about
    // 0.628, and each step keeps 0.372^0.02, about 0.98, which is 1 / 1.02. Drag 0 gives exactly
    // 0.
    const float dt = Time::fixedDeltaTime();
    return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// The world holds plain pointers to its bodies, so one still registered has to leave before its
// memory goes.
Rigidbody::~Rigidbody() {
    if (world_ != nullptr) {
        world_->removeBody(*this);
    }
}

void Rigidbody::onEnable() {
    PhysicsWorld::current().addBody(*this);
}

void Rigidbody::onDisable() {
    if (world_ != nullptr) {
        world_->removeBody(*this);
    }
    // Cleared after the removal, because taking a body out of the world can save its velocity in
    // these fields; the old motion must not return when the body is enabled again.
    velocity_ = Vector3::zero();
    angularVelocity_ = Vector3::zero();
}

// Sets damping and gravity only; mass and kinematic changes go through rebuildBody. It reads
// world_ unchecked, so a body_ may exist only while world_ is set.
void Rigidbody::configureBody() {
    if (!body_) {
        return;
    }
    body_->setDamping(damping(drag_), damping(angularDrag_));
    if (useGravity_ && !kinematic_) {
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(toBullet(world_->gravity()));
    } else {
        // Zero gravity alone would not last: without this flag Bullet hands the world's gravity to
        // the body again when the body is added or the world's gravity changes.
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body_->setGravity(btVector3(0, 0, 0));
    }
}

bool Rigidbody::setMass(float mass) {
    // The finite test also catches NaN, which would pass the comparison with 0.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::error("rigid body on \"{}\": mass {} refused: it must be positive and finite", gameObject().id(),
                   mass);
        return false;
    }
    // Stored before the rebuild, which is given only this object and so has to find the new mass
    // in it.
    mass_ = mass;
    if (world_ != nullptr) {
        world_->rebuildBody(*this);
    }
    return true;
}

bool Rigidbody::setDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::error("rigid body on \"{}\": drag {} refused: it must be 0 or more and finite",
                   gameObject().id(), drag);
        return false;
    }
    drag_ = drag;
    configureBody();
    return true;
}

bool Rigidbody::setAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0) {
        Log::error("rigid body on \"{}\": angular drag {} refused: it must be 0 or more and finite",
                   gameObject().id(), drag);
        return false;
    }
    angularDrag_ = drag;
    configureBody();
    return true;
}

void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    configureBody();
    if (body_) {
        // Bullet does not move a sleeping body, so one at rest would stay hanging after its
        // gravity is switched on.
        body_->activate(true);
    }
}

void Rigidbody::setIsKinematic(bool kinematic) {
    // Setting the same value again must not cost a rebuild.
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    if (world_ != nullptr) {
        world_->rebuildBody(*this);
    }
}

// Bullet changes a moving body's velocity at every step, so the field can be out of date while
// such a body exists. A kinematic body, or one out of the world, reports the stored value.
Vector3 Rigidbody::velocity() const {
    return body_ && !kinematic_ ? fromBullet(body_->getLinearVelocity()) : velocity_;
}

bool Rigidbody::setVelocity(Vector3 velocity) {
    if (!velocity.isFinite()) {
        Log::error("rigid body on \"{}\": velocity refused: not a finite number", gameObject().id());
        return false;
    }
    velocity_ = velocity;
    if (body_ && !kinematic_) {
        body_->setLinearVelocity(toBullet(velocity));
        body_->activate(true);
    }
    return true;
}

Vector3 Rigidbody::angularVelocity() const {
    return body_ && !kinematic_ ? fromBullet(body_->getAngularVelocity()) : angularVelocity_;
}

bool Rigidbody::setAngularVelocity(Vector3 velocity) {
    if (!velocity.isFinite()) {
        Log::error("rigid body on \"{}\": angular velocity refused: not a finite number", gameObject().id());
        return false;
    }
    angularVelocity_ = velocity;
    if (body_ && !kinematic_) {
        body_->setAngularVelocity(toBullet(velocity));
        body_->activate(true);
    }
    return true;
}

// While a Bullet body exists its own pose counts, so a move made on the object shows here only
// once the world has taken it over.
Vector3 Rigidbody::position() const {
    return body_ ? fromBullet(body_->getWorldTransform().getOrigin()) : transform().position();
}

void Rigidbody::addForce(Vector3 force, ForceMode mode) {
    if (!force.isFinite()) {
        Log::error("rigid body on \"{}\": force refused: not a finite number", gameObject().id());
        return;
    }
    if (!body_ || kinematic_) {
        return;
    }
    // Bullet divides by the mass, so the two modes that ignore mass multiply by it first. For mass
    // 2, a push of 10 and a step of 0.02 s, the speed gained is 0.1 for Force, 0.2 for
    // Acceleration, 5 for Impulse and 10 for VelocityChange. Forces add up until the next step;
    // impulses change the velocity at once.
    switch (mode) {
        case ForceMode::Force:
            body_->applyCentralForce(toBullet(force));
            break;
        case ForceMode::Acceleration:
            body_->applyCentralForce(toBullet(force * mass_));
            break;
        case ForceMode::Impulse:
            body_->applyCentralImpulse(toBullet(force));
            break;
        case ForceMode::VelocityChange:
            body_->applyCentralImpulse(toBullet(force * mass_));
            break;
    }
    body_->activate(true);
}

void Rigidbody::addRelativeForce(Vector3 force, ForceMode mode) {
    // Without a body the force stays unturned, which does no harm: addForce still checks that it
    // is finite and then drops it.
    const btQuaternion turn = body_ ? body_->getWorldTransform().getRotation() : btQuaternion::getIdentity();
    addForce(fromBullet(quatRotate(turn, toBullet(force))), mode);
}

void Rigidbody::addExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !centre.isFinite() || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        Log::error("rigid body on \"{}\": explosion refused: not a finite number", gameObject().id());
        return;
    }
    if (!body_ || kinematic_) {
        return;
    }
    // The distance is to the nearest point of the body's bounds, so that a large body near a blast feels it.
    btVector3 low;
    btVector3 high;
    body_->getAabb(low, high);
    // Clamping the centre into the bounds gives their nearest point. A centre inside them is its
    // own nearest point, so the distance is 0 and the blast has full strength.
    const Vector3 nearest{std::clamp(centre.x, low.x(), high.x()), std::clamp(centre.y, low.y(), high.y()),
                          std::clamp(centre.z, low.z(), high.z())};
    const float distance = (nearest - centre).length();
    if (radius > 0 && distance > radius) {
        return;
    }
    // With force 100, radius 5 and distance 2 the strength is 100 * (1 - 2 / 5) = 60. A radius of
    // 0 or less skips the falloff, which also avoids dividing by 0.
    const float strength = radius > 0 ? force * (1 - distance / radius) : force;
    // Lowering the starting point tilts the push upwards: a body 3 to the side of the centre, with
    // a modifier of 4, is pushed along 0.6 sideways and 0.8 up. The length is dropped here, as
    // distance already counts in the strength.
    Vector3 direction = (position() - (centre - Vector3::up() * upwardsModifier)).normalized();
    // A body exactly at the lowered point has no direction to be pushed in, so it goes straight
    // up.
    if (direction == Vector3::zero()) {
        direction = Vector3::up();
    }
    addForce(direction * strength, mode);
}

// Binds the names to the same setters that code calls, so a value set by name meets the same
// checks and updates the live body.
REGISTER_TYPE(Rigidbody) {
    type.property("mass", &Rigidbody::mass, &Rigidbody::setMass)
        .property("drag", &Rigidbody::drag, &Rigidbody::setDrag)
        .property("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
        .property("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
        .property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setIsKinematic)
        .property("velocity", &Rigidbody::velocity, &Rigidbody::setVelocity)
        .property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::setAngularVelocity)
        .property("enabled", &Rigidbody::enabled, &Rigidbody::setEnabled);
}

}  // namespace platform
