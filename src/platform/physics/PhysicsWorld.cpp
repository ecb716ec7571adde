/*
 * Keeps a Bullet world in step with the game's transforms, reports contacts to listeners and
 * answers ray and sphere queries. Solid colliders that can join a registered body become children
 * of its compound shape; the others stand in the world as static objects. A step takes the
 * transforms, simulates, writes moving bodies back, then compares the contacts with those of the
 * step before and calls the listeners. Serials order contacts and settle ties, and the placed
 * values remember what was last exchanged with a transform, which tells a move from outside from
 * the simulation's own.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/CollisionListener.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

// What a Bullet collision object carries, in its user index; its user pointer is the collider or the body.
constexpr int kStandingCollider = 1;
constexpr int kBody = 2;

// Solid contacts count a little before the surfaces meet, as Bullet keeps them; triggers only on overlap.
constexpr float kContactReach = 0.01f;
// A ray with no length limit still needs an end for the broadphase.
constexpr float kFarthestRay = 1e6f;

// Shapes are built for sizes, so a mirrored scale of (-2, 1, 1) counts as (2, 1, 1).
Vector3 absolute(Vector3 v) {
    return {std::abs(v.x), std::abs(v.y), std::abs(v.z)};
}

// An object that is already awake is not listed again; step empties the list and puts them all
// back to sleep.
void wakeStill(btCollisionObject& object, std::vector<btCollisionObject*>& wakened) {
    if (object.getActivationState() != ACTIVE_TAG) {
        object.setActivationState(ACTIVE_TAG);
        wakened.push_back(&object);
    }
}

}  // namespace

// Decides which pairs of collision objects Bullet looks at: layers that meet, never two parts of one object,
// triggers with anything, and solid pairs only where a moving body can feel them.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const PhysicsWorld& world) : world_(world) {}

    // Bullet asks this when two bounds begin to overlap and keeps a pair that was accepted, so a
    // change of layers reaches existing pairs only through refilterAll.
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override {
        return world_.wantsPair(*static_cast<const btCollisionObject*>(first->m_clientObject),
                                *static_cast<const btCollisionObject*>(second->m_clientObject));
    }

  private:
    const PhysicsWorld& world_;
};

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<PairFilter>(*this)) {
    // Bit b of row a is set when layers a and b meet; at the start every pair does.
    layerMasks_.fill(~0u);
    makeBulletWorld();
}

// The new world starts with Bullet's defaults, so the gravity and the pair filter are given to it
// again. Registered objects are not carried over, which is why this runs only while both lists are
// empty.
void PhysicsWorld::makeBulletWorld() {
    // Each part goes before what it was built on.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    configuration_.reset();
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(configuration_.get());
    // raycast and raycastAll cast the broadphase to this type to walk its trees, so another kind
    // cannot simply take its place.
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       configuration_.get());
    world_->setGravity(toBullet(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Still colliders get their bounds refreshed when they move, not every step.
    world_->setForceUpdateAllAabbs(false);
}

// removeCollider and removeBody end with this. The fresh Bullet world carries nothing over from
// the old one, such as the layout of its trees, while gravity_, the layer masks and the serial
// counter stay.
void PhysicsWorld::restartIfEmpty() {
    if (colliders_.empty() && bodies_.empty()) {
        makeBulletWorld();
    }
}

PhysicsWorld& PhysicsWorld::current() {
    assert(current_ != nullptr && "no engine is running");
    return *current_;
}

// Colliders and bodies own their Bullet objects and may outlive the world, so each object is taken
// out of it here and its owner loses the pointer back.
PhysicsWorld::~PhysicsWorld() {
    // Whatever is left unregisters itself from nothing: the world goes first.
    for (Collider* collider : colliders_) {
        if (collider->object_) {
            world_->removeCollisionObject(collider->object_.get());
        }
        collider->world_ = nullptr;
        collider->body_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        world_->removeRigidBody(body->body_.get());
        body->world_ = nullptr;
        body->colliders_.clear();
    }
}

// Layers and gravity.

bool PhysicsWorld::layersCollide(int a, int b) const {
    // The range is checked before the shift, which is undefined for 32 and more. A layer out of
    // range meets nothing.
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        return false;
    }
    return (layerMasks_[a] & (1u << b)) != 0;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
        Log::error("physics: layers {} and {} refused: layers are 0 to 31", a, b);
        return;
    }
    // Nothing changes, so the costly refilterAll is spared.
    if (layersCollide(a, b) == !ignore) {
        return;
    }
    // Both rows change together, so the matrix stays symmetric and layersCollide can read just one
    // of them. Ignoring 2 and 5 clears bit 5 in row 2 (0xFFFFFFDF) and bit 2 in row 5
    // (0xFFFFFFFB).
    if (ignore) {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    refilterAll();
}

// Builds the matrix from scratch with all layers meeting, so pairs ignored before are forgotten
// unless they are listed again. A pair out of range is reported and skipped, and the rest still
// count.
void PhysicsWorld::setIgnoredLayers(const std::vector<std::pair<int, int>>& ignored) {
    std::array<std::uint32_t, kLayers> masks{};
    masks.fill(~0u);
    for (const auto& [a, b] : ignored) {
        if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) {
            Log::error("physics: layers {} and {} refused: layers are 0 to 31", a, b);
            continue;
        }
        masks[a] &= ~(1u << b);
        masks[b] &= ~(1u << a);
    }
    if (masks != layerMasks_) {
        layerMasks_ = masks;
        refilterAll();
    }
}

void PhysicsWorld::setGravity(Vector3 gravity) {
    if (!gravity.isFinite()) {
        Log::error("physics: gravity refused: not a finite number");
        return;
    }
    gravity_ = gravity;
    world_->setGravity(toBullet(gravity));
    // Bullet hands a new world gravity only to bodies that are awake, so every body is configured
    // again.
    for (Rigidbody* body : bodies_) {
        body->configureBody();
    }
}

// The layers compared are those last placed, not the live ones: a sync that sees a new layer
// renews the placed value and the pairs together.
bool PhysicsWorld::wantsPair(const btCollisionObject& first, const btCollisionObject& second) const {
    auto describe = [](const btCollisionObject& object, const GameObject*& owner, int& layer, bool& trigger,
                       bool& moving) {
        if (object.getUserIndex() == kBody) {
            const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
            owner = &body->gameObject();
            layer = body->placedLayer_;
            trigger = false;
            moving = !body->kinematic_;
        } else {
            const auto* collider = static_cast<const Collider*>(object.getUserPointer());
            owner = &collider->gameObject();
            layer = collider->placedLayer_;
            trigger = collider->isTrigger_;
            moving = false;
        }
    };
    const GameObject* ownerA = nullptr;
    const GameObject* ownerB = nullptr;
    int layerA = 0;
    int layerB = 0;
    bool triggerA = false;
    bool triggerB = false;
    bool movingA = false;
    bool movingB = false;
    describe(first, ownerA, layerA, triggerA, movingA);
    describe(second, ownerB, layerB, triggerB, movingB);
    if (ownerA == ownerB || !layersCollide(layerA, layerB)) {
        return false;
    }
    // Two still solids, or a still solid and a kinematic body, make no pair, and so no contact and
    // no onCollisionEnter either.
    return triggerA || triggerB || movingA || movingB;
}

// Registration.

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    // Serials only grow and share one counter with the bodies. They order contacts and break ties
    // in queries, so that results do not hang on memory addresses.
    collider.serial_ = nextSerial_++;
    colliders_.push_back(&collider);
    attach(collider);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.world_ != this) {
        return;
    }
    // Its contacts end with it, unannounced: the other side hears nothing of a collider that is gone.
    std::erase_if(contacts_, [&collider](const Contact& contact) {
        return contact.first == collider.serial_ || contact.second == collider.serial_;
    });
    detach(collider);
    // The list must be up to date before restartIfEmpty looks at it.
    std::erase(colliders_, &collider);
    collider.world_ = nullptr;
    restartIfEmpty();
}

// Takes new settings by going out and in again. The serial and the entries in contacts_ stay, so a
// contact that is found again in the next step is not announced a second time.
void PhysicsWorld::rebuildCollider(Collider& collider) {
    detach(collider);
    attach(collider);
}

void PhysicsWorld::attach(Collider& collider) {
    // A late one waits in unbuilt_ with no shape and no object, so neither queries nor contacts
    // meet it before syncTransforms builds it.
    if (collider.buildsLate()) {
        unbuilt_.push_back(&collider);
    } else {
        attachNow(collider);
    }
}

void PhysicsWorld::attachNow(Collider& collider) {
    Transform& transform = collider.transform();
    collider.builtScale_ = absolute(transform.lossyScale());
    // The centre takes the signed scale, unlike the shape, so a mirrored object carries the
    // collider's offset over to its other side.
    collider.scaledCenter_ = collider.center_.scaled(transform.lossyScale());
    collider.place(transform.position(), transform.rotation());
    collider.placedLayer_ = collider.gameObject().layer();
    collider.shape_ = collider.makeShape(collider.builtScale_);
    if (!collider.shape_) {
        return;  // said why; it stays registered, out of the simulation, until its settings change
    }
    Rigidbody* body = collider.gameObject().getComponent<Rigidbody>();
    // A body that is not registered yet is passed over: the collider stands alone and addBody
    // takes it in later. Triggers stay out of bodies because Bullet switches contact response for
    // a whole object, not for one child of a compound.
    if (body != nullptr && body->world_ == this && !collider.isTrigger_ && collider.canJoinBody()) {
        collider.body_ = body;
        body->colliders_.push_back(&collider);
        rebuildBody(*body);
    } else {
        placeStanding(collider);
    }
}

// Undoes attach in whatever state the collider is: waiting in unbuilt_, part of a body, standing,
// or without a shape, when there is nothing to take out.
void PhysicsWorld::detach(Collider& collider) {
    std::erase(unbuilt_, &collider);
    if (Rigidbody* body = collider.body_) {
        collider.body_ = nullptr;
        std::erase(body->colliders_, &collider);
        rebuildBody(*body);
    } else {
        unplaceStanding(collider);
    }
    // The shape goes last, because the body's old compound or the standing object points at it
    // until the calls above have dropped them.
    collider.shape_.reset();
}

void PhysicsWorld::placeStanding(Collider& collider) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape_.get());
    object->setWorldTransform(toBullet(collider.worldPosition(), collider.worldRotation()));
    // Without contact response a trigger still gets contact points, which currentContacts reads,
    // but it pushes nothing.
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                              (collider.isTrigger_ ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object->setUserPointer(&collider);
    object->setUserIndex(kStandingCollider);
    // Still colliders rest; the steps in which they are placed or moved wake them, so that what they now
    // overlap is found.
    object->setActivationState(ISLAND_SLEEPING);
    // Both masks let everything through; the pair filter set in makeBulletWorld decides alone.
    world_->addCollisionObject(object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    wakeStill(*object, wakened_);
    // Only the ownership moves. The object keeps its address, so the pointers held by Bullet and
    // wakened_ stay good.
    collider.object_ = std::move(object);
}

// Bodies resting on the collider are woken while its bounds are still in the broadphase; asleep,
// they would hang in the air where it was. It leaves wakened_ as well, since step would otherwise
// touch a destroyed object.
void PhysicsWorld::unplaceStanding(Collider& collider) {
    if (collider.object_) {
        std::erase(wakened_, collider.object_.get());
        wakeAround(*collider.object_);
        world_->removeCollisionObject(collider.object_.get());
        collider.object_.reset();
    }
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.world_ != nullptr) {
        return;
    }
    body.world_ = this;
    body.serial_ = nextSerial_++;
    bodies_.push_back(&body);
    Transform& transform = body.transform();
    // rebuildBody places the Bullet body from these values, so they are taken before it runs.
    body.placedPosition_ = transform.position();
    body.placedRotation_ = transform.rotation();
    body.placedLayer_ = body.gameObject().layer();
    // Solid colliders that were registered first stand alone by now and move into the body with
    // the shape they have. One still in unbuilt_ has no object yet and joins later, in attachNow.
    for (Collider* collider : body.gameObject().getComponents<Collider>()) {
        if (collider->world_ == this && collider->object_ && !collider->isTrigger_ &&
            collider->canJoinBody()) {
            unplaceStanding(*collider);
            collider->body_ = &body;
            body.colliders_.push_back(collider);
        }
    }
    rebuildBody(body);
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (body.world_ != this) {
        return;
    }
    // The Bullet body has to go before the compound shape it uses.
    takeOut(body);
    body.shape_.reset();
    // Its colliders stay where the body left them, standing on their own.
    for (Collider* collider : body.colliders_) {
        collider->body_ = nullptr;
        collider->place(collider->transform().position(), collider->transform().rotation());
        placeStanding(*collider);
    }
    body.colliders_.clear();
    std::erase(bodies_, &body);
    body.world_ = nullptr;
    restartIfEmpty();
}

// Saves the velocities before the Bullet body is destroyed, so that rebuildBody can hand them to
// the next one. A second call finds no body and leaves the saved values alone, which syncBody
// relies on when it takes the body out ahead of rebuildBody.
void PhysicsWorld::takeOut(Rigidbody& body) {
    if (body.body_) {
        body.velocity_ = fromBullet(body.body_->getLinearVelocity());
        body.angularVelocity_ = fromBullet(body.body_->getAngularVelocity());
        wakeAround(*body.body_);
        world_->removeRigidBody(body.body_.get());
        body.body_.reset();
    }
}

// Makes the Bullet body anew from the colliders, the placed pose and the saved velocities. It runs
// when a collider joins or leaves, when the scale or layer changes, and when the pairs must be
// asked for again.
void PhysicsWorld::rebuildBody(Rigidbody& body) {
    takeOut(body);
    body.shape_ = std::make_unique<btCompoundShape>(false);
    for (std::size_t i = 0; i < body.colliders_.size(); ++i) {
        Collider& collider = *body.colliders_[i];
        // The compound's origin is the object's own position, and Bullet takes that as the centre
        // of mass, wherever the colliders sit.
        body.shape_->addChildShape(btTransform(btQuaternion::getIdentity(), toBullet(collider.scaledCenter_)),
                                   collider.shape_.get());
        // The child's number is its place in colliders_, which lets colliderOf turn the index in a
        // contact point back into a collider.
        collider.childIndex_ = static_cast<int>(i);
    }
    btCollisionShape* shape = body.shape_.get();
    if (body.colliders_.empty()) {
        if (!body.empty_) {
            body.empty_ = std::make_unique<btEmptyShape>();
        }
        shape = body.empty_.get();
    }
    // Bullet takes zero mass to mean a body that forces and contacts do not move, which a
    // kinematic one has to be.
    const float mass = body.kinematic_ ? 0.0f : body.mass_;
    btVector3 inertia(0, 0, 0);
    if (!body.kinematic_) {
        if (body.colliders_.empty()) {
            // A solid ball has 2/5 of mass times radius squared: for a radius of 0.5 that is 0.4 *
            // 0.25 = 0.1, so a mass of 10 gives 1 on each axis. With zero inertia Bullet would not
            // let the body turn at all.
            inertia = btVector3(1, 1, 1) * (0.1f * mass);  // a ball of half a unit
        } else {
            body.shape_->calculateLocalInertia(mass, inertia);
        }
    }
    // No motion state is given, so the pose is set by hand below and read back by hand in
    // writeBack.
    body.body_ = std::make_unique<btRigidBody>(
        btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, shape, inertia));
    body.body_->setWorldTransform(toBullet(body.placedPosition_, body.placedRotation_));
    body.body_->setInterpolationWorldTransform(body.body_->getWorldTransform());
    body.body_->setUserPointer(&body);
    body.body_->setUserIndex(kBody);
    if (body.kinematic_) {
        body.body_->setCollisionFlags(body.body_->getCollisionFlags() |
                                      btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet puts a body of zero mass to sleep when it is added. This state holds against
        // that, so it is set before addRigidBody.
        body.body_->setActivationState(DISABLE_DEACTIVATION);
    }
    world_->addRigidBody(body.body_.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Comes after addRigidBody, which sets the world's gravity on a moving body and would
    // overwrite one given earlier.
    body.configureBody();
    // Gives back what takeOut saved, so that a rebuild in mid-flight does not stop the body.
    if (!body.kinematic_) {
        body.body_->setLinearVelocity(toBullet(body.velocity_));
        body.body_->setAngularVelocity(toBullet(body.angularVelocity_));
    }
    for (Collider* collider : body.colliders_) {
        collider->place(body.placedPosition_, body.placedRotation_);
    }
}

// Bullet keeps the pairs it has accepted, so every object is taken out and put in again to have
// the filter asked anew. The colliders' shapes are kept. Colliders inside a body have no object of
// their own and come along with it.
void PhysicsWorld::refilterAll() {
    for (Collider* collider : colliders_) {
        if (collider->object_) {
            unplaceStanding(*collider);
            placeStanding(*collider);
        }
    }
    for (Rigidbody* body : bodies_) {
        rebuildBody(*body);
    }
}

// The step.

void PhysicsWorld::syncTransforms() {
    // The late ones are built first, so that a mesh filled in since the last sync is in place for
    // the step or query that follows.
    for (Collider* collider : std::exchange(unbuilt_, {})) {
        attachNow(*collider);
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        // Colliders inside a body have no object here; syncBody moves them with it.
        if (colliders_[i]->object_) {
            syncStanding(*colliders_[i]);
        }
    }
    for (Rigidbody* body : bodies_) {
        syncBody(*body);
    }
}

void PhysicsWorld::syncStanding(Collider& collider) {
    const Transform& transform = collider.transform();
    // The shape was made for builtScale_ and the pairs were chosen for placedLayer_, so a change
    // of either needs a rebuild and not just a move.
    if (absolute(transform.lossyScale()) != collider.builtScale_ ||
        collider.gameObject().layer() != collider.placedLayer_) {
        rebuildCollider(collider);
        return;
    }
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // A collider that has not moved costs no broadphase update and wakes nothing.
    if (position == collider.placedPosition_ && rotation == collider.placedRotation_) {
        return;
    }
    // Wakes what rested on it at the old place. The second call, made once the bounds are renewed,
    // wakes what it has moved into: a platform going from x = 0 to x = 5 wakes sleepers at both
    // ends.
    wakeAround(*collider.object_);
    collider.place(position, rotation);
    collider.object_->setWorldTransform(toBullet(collider.worldPosition(), rotation));
    // Has to be done by hand, since makeBulletWorld turns off the refresh of still objects' bounds
    // in each step.
    world_->updateSingleAabb(collider.object_.get());
    wakeAround(*collider.object_);
    // Bullet does not test a pair in which both sides sleep, so a still collider moved into a
    // still trigger is found only if one of them is awake for the step.
    wakeStill(*collider.object_, wakened_);
}

void PhysicsWorld::syncBody(Rigidbody& body) {
    const Transform& transform = body.transform();
    bool reshaped = body.gameObject().layer() != body.placedLayer_;
    const Vector3 scale = absolute(transform.lossyScale());
    // All colliders of a body sit on one object and share its scale, so the first one answers for
    // the rest. A body without colliders has nothing to rescale.
    if (!body.colliders_.empty() && scale != body.colliders_.front()->builtScale_) {
        // Out of the world before its shapes go, then made again with the new ones.
        takeOut(body);
        for (Collider* collider : body.colliders_) {
            collider->builtScale_ = scale;
            collider->scaledCenter_ = collider->center_.scaled(transform.lossyScale());
            collider->shape_ = collider->makeShape(scale);
        }
        reshaped = true;
    }
    const Vector3 position = transform.position();
    const Quaternion rotation = transform.rotation();
    // writeBack stores what the transform holds after a step, so the simulation's own motion does
    // not count as a move; a change made from outside does.
    const bool moved = position != body.placedPosition_ || rotation != body.placedRotation_;
    if (body.kinematic_ && body.body_) {
        // Moved by its object: the velocity it had on the way is what it pushes others with.
        body.body_->setLinearVelocity(toBullet((position - body.placedPosition_) / Time::fixedDeltaTime()));
    }
    if (!moved && !reshaped) {
        return;
    }
    // Stored first, because rebuildBody places the new Bullet body from these.
    body.placedPosition_ = position;
    body.placedRotation_ = rotation;
    body.placedLayer_ = body.gameObject().layer();
    if (reshaped) {
        rebuildBody(body);
        return;
    }
    body.body_->setWorldTransform(toBullet(position, rotation));
    body.body_->setInterpolationWorldTransform(body.body_->getWorldTransform());
    // A sleeping body that is set down in mid-air would otherwise stay there.
    body.body_->activate(true);
    world_->updateSingleAabb(body.body_.get());
    for (Collider* collider : body.colliders_) {
        collider->place(position, rotation);
    }
}

void PhysicsWorld::writeBack(Rigidbody& body) {
    // A kinematic body is moved by its object, so nothing flows back to the transform.
    if (body.kinematic_) {
        return;
    }
    btRigidBody& bullet = *body.body_;
    const btTransform& where = bullet.getWorldTransform();
    Vector3 position = fromBullet(where.getOrigin());
    const btQuaternion turn = where.getRotation();
    Quaternion rotation{turn.x(), turn.y(), turn.z(), turn.w()};
    // One NaN written to the transform would spread to whatever reads it. The transform is left as
    // it was, and the Bullet body returns, without velocity, to the pose last exchanged with it.
    if (!position.isFinite() || !std::isfinite(rotation.w) || !std::isfinite(rotation.x) ||
        !std::isfinite(rotation.y) || !std::isfinite(rotation.z)) {
        Log::error("rigid body on \"{}\": the simulation lost it (not a finite position); put back at rest",
                   body.gameObject().id());
        bullet.setWorldTransform(toBullet(body.placedPosition_, body.placedRotation_));
        bullet.setLinearVelocity(btVector3(0, 0, 0));
        bullet.setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    // A body at rest leaves its transform untouched.
    if (position == body.placedPosition_ && rotation == body.placedRotation_) {
        return;
    }
    Transform& transform = body.transform();
    transform.setPosition(position);
    transform.setRotation(rotation);
    // What the transform holds after going through its parent, so that the next step does not see a move.
    body.placedPosition_ = transform.position();
    body.placedRotation_ = transform.rotation();
    for (Collider* collider : body.colliders_) {
        collider->place(position, rotation);
    }
}

// The order matters. Moves made by game code go in before the simulation and results come out
// after it. Listeners run last, when the loops over bodies_ and wakened_ are done, because they
// may add, remove or destroy colliders and bodies.
void PhysicsWorld::step(float seconds) {
    syncTransforms();
    // With zero substeps allowed, Bullet advances once by exactly the time given, instead of
    // saving up a remainder and interpolating.
    world_->stepSimulation(seconds, 0, seconds);
    for (Rigidbody* body : bodies_) {
        writeBack(*body);
    }
    // Still objects are awake for this one step only. Bullet leaves the contact points of a
    // sleeping pair as they are, so an overlap between two still colliders goes on showing up in
    // currentContacts.
    for (btCollisionObject* object : wakened_) {
        object->setActivationState(ISLAND_SLEEPING);
    }
    wakened_.clear();
    deliver(currentContacts());
}

// A standing collider is found whatever the index. For a body the index names the child; without a
// usable one, a body with a single collider still gives a clear answer, while any other gives null
// and currentContacts drops the contact.
Collider* PhysicsWorld::colliderOf(const btCollisionObject& object, int childIndex) const {
    if (object.getUserIndex() == kStandingCollider) {
        return static_cast<Collider*>(object.getUserPointer());
    }
    const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    if (childIndex >= 0 && childIndex < static_cast<int>(body->colliders_.size())) {
        return body->colliders_[childIndex];
    }
    return body->colliders_.size() == 1 ? body->colliders_.front() : nullptr;
}

std::vector<PhysicsWorld::Contact> PhysicsWorld::currentContacts() const {
    std::vector<Contact> touching;
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const btManifoldPoint* deepest = nullptr;
        for (int j = 0; j < manifold->getNumContacts(); ++j) {
            const btManifoldPoint& point = manifold->getContactPoint(j);
            // Distance is negative where shapes overlap, so the smallest is the deepest: -0.02
            // wins over 0.005.
            if (deepest == nullptr || point.getDistance() < deepest->getDistance()) {
                deepest = &point;
            }
        }
        if (deepest == nullptr) {
            continue;
        }
        Collider* a = colliderOf(*manifold->getBody0(), deepest->m_index0);
        Collider* b = colliderOf(*manifold->getBody1(), deepest->m_index1);
        if (a == nullptr || b == nullptr || a == b) {
            continue;
        }
        const bool trigger = a->isTrigger_ || b->isTrigger_;
        // At a gap of 0.005 two solids count as touching but a trigger does not; at 0.02 neither
        // does.
        if (deepest->getDistance() > (trigger ? 0.0f : kContactReach)) {
            continue;
        }
        Contact contact;
        contact.trigger = trigger;
        contact.point = fromBullet((deepest->getPositionWorldOnA() + deepest->getPositionWorldOnB()) * 0.5f);
        contact.normal = fromBullet(deepest->m_normalWorldOnB);  // Bullet's points from b towards a
        // The lower serial goes first, so a pair reads the same whichever way round Bullet lists
        // it: 7 and 3 become 3 and 7. The normal is turned with the swap and still points towards
        // a.
        if (a->serial_ > b->serial_) {
            std::swap(a, b);
            contact.normal = -contact.normal;
        }
        contact.first = a->serial_;
        contact.second = b->serial_;
        contact.a = a;
        contact.b = b;
        touching.push_back(contact);
    }
    // deliver walks two such lists side by side and needs them sorted. Sorting also puts repeats
    // of a pair next to each other, where unique can drop them.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end(),
                               [](const Contact& x, const Contact& y) {
                                   return x.first == y.first && x.second == y.second;
                               }),
                   touching.end());
    return touching;
}

// Finds what began and what ended by walking the sorted contacts of the last step and of this one
// together. With (1, 2) and (3, 4) before and (3, 4) and (5, 6) now, (1, 2) has ended, (3, 4) goes
// on in silence and (5, 6) has begun. The calls are collected first and made afterwards.
void PhysicsWorld::deliver(std::vector<Contact> now) {
    enum class Kind { TriggerEnter, TriggerExit, CollisionEnter };
    struct Call {
        Kind kind;
        Ref<Collider> self;
        Ref<Collider> other;
        Vector3 point;
        Vector3 normal;  // towards self
    };
    std::vector<Call> calls;
    // Both sides hear of a contact, each with the normal turned towards itself.
    auto announce = [&calls](Kind kind, const Contact& contact) {
        calls.push_back({kind, contact.a, contact.b, contact.point, contact.normal});
        calls.push_back({kind, contact.b, contact.a, contact.point, -contact.normal});
    };
    auto old = contacts_.begin();
    auto fresh = now.begin();
    while (old != contacts_.end() || fresh != now.end()) {
        if (fresh == now.end() || (old != contacts_.end() && *old < *fresh)) {
            // Only triggers announce an end; a solid contact ends without a call.
            if (old->trigger) {
                announce(Kind::TriggerExit, *old);
            }
            ++old;
        } else if (old == contacts_.end() || *fresh < *old) {
            announce(fresh->trigger ? Kind::TriggerEnter : Kind::CollisionEnter, *fresh);
            ++fresh;
        } else {
            ++old;
            ++fresh;
        }
    }
    // Stored before any listener runs, so that a removeCollider made from within one clears the
    // collider out of the list that the next step compares with.
    contacts_ = std::move(now);

    for (const Call& call : calls) {
        Collider* self = call.self.get();
        Collider* other = call.other.get();
        // A listener of an earlier call may have destroyed either side.
        if (self == nullptr || other == nullptr) {
            continue;
        }
        // Gathered before the calls, since a listener may add or remove components on the object
        // whose list is being read.
        std::vector<Ref<Behaviour>> listeners;
        for (const auto& component : self->gameObject().components()) {
            if (dynamic_cast<CollisionListener*>(component.get()) != nullptr) {
                listeners.emplace_back(*component);
            }
        }
        for (const Ref<Behaviour>& reference : listeners) {
            Behaviour* behaviour = reference.get();
            // A listener may have deactivated, disabled or destroyed either side.
            if (behaviour == nullptr || !behaviour->isActiveAndEnabled() || call.other.get() == nullptr) {
                continue;
            }
            auto* listener = dynamic_cast<CollisionListener*>(behaviour);
            switch (call.kind) {
                case Kind::TriggerEnter:
                    listener->onTriggerEnter(*other);
                    break;
                case Kind::TriggerExit:
                    listener->onTriggerExit(*other);
                    break;
                case Kind::CollisionEnter:
                    listener->onCollisionEnter(Collision{
                        other, other->gameObject(), other->attachedRigidbody(), call.point, call.normal});
                    break;
            }
        }
    }
}

// Queries.

namespace {

// Visits the colliders of the collision objects a broadphase query met.
template <class Visit>
void forEachCollider(const btCollisionObject& object, Visit&& visit) {
    if (object.getUserIndex() == kStandingCollider) {
        visit(*static_cast<Collider*>(object.getUserPointer()));
    } else {
        // A query meets a body by the bounds of the whole compound, so each child is visited and
        // has to be tested on its own.
        for (Collider* collider : static_cast<Rigidbody*>(object.getUserPointer())->colliders()) {
            visit(*collider);
        }
    }
}

// Physics::kDefaultRaycastLayers has bit 2 clear, so for a collider on layer 2 the test 1u << 2 =
// 4 gives zero and it is left out. The live layer is read here, not the placed one.
bool onMask(const Collider& collider, int layerMask) {
    return (static_cast<unsigned>(layerMask) & (1u << collider.gameObject().layer())) != 0;
}

template <class Visit>
class BoxCandidates final : public btBroadphaseAabbCallback {
  public:
    explicit BoxCandidates(Visit visit) : visit_(std::move(visit)) {}

    bool process(const btBroadphaseProxy* proxy) override {
        visit_(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

  private:
    Visit visit_;
};

// How far along a ray it enters a box, if within [0, limit]; infinity when it does not. The inverse direction
// holds a huge number for a direction along an axis, so that no infinity meets a zero.
[[gnu::always_inline]] inline float rayEntry(const btDbvtVolume& box, const btVector3& origin,
                                             const btVector3& inverse, float limit) {
    // Distances along the ray to the two faces on each axis. From the origin along +x, a box from
    // 2 to 4 in x and -1 to 1 in y and z gives 2 and 4 in x and hugely negative and positive
    // numbers on the other axes. The ray enters at 2 and leaves at 4; with a limit of 1 the result
    // is infinity.
    const btVector3 toLow = (box.Mins() - origin) * inverse;
    const btVector3 toHigh = (box.Maxs() - origin) * inverse;
    // A ray running towards negative values meets the high face first, so the two distances are
    // sorted on each axis.
    btVector3 near = toLow;
    near.setMin(toHigh);
    btVector3 far = toLow;
    far.setMax(toHigh);
    // Starting from 0 lets an origin inside the box enter at once and drops a box that lies wholly
    // behind.
    const float enter = std::max({0.0f, near.x(), near.y(), near.z()});
    const float leave = std::min({limit, far.x(), far.y(), far.z()});
    return enter <= leave ? enter : std::numeric_limits<float>::infinity();
}

// Walks the broadphase's trees along a ray, nearer boxes first, visiting the collision objects whose bounds
// it enters before the limit. The limit may shrink as the visits find hits, which prunes the rest of the
// walk.
template <class Visit>
void walkRay(btDbvtBroadphase& broadphase, std::vector<std::pair<const btDbvtNode*, float>>& stack,
             Vector3 origin, Vector3 unit, const float& limit, Visit&& visit) {
    auto inverse = [](float v) { return v == 0 ? BT_LARGE_FLOAT : 1.0f / v; };
    const btVector3 inverseDirection(inverse(unit.x), inverse(unit.y), inverse(unit.z));
    const btVector3 from(origin.x, origin.y, origin.z);
    // Bullet keeps one tree for objects that moved lately and one for settled ones, and a ray has
    // to go through both.
    for (const btDbvt& tree : broadphase.m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        // The stack belongs to the caller and is reused from walk to walk, so a visit must not
        // start another walk on it.
        stack.clear();
        stack.emplace_back(tree.m_root, rayEntry(tree.m_root->volume, from, inverseDirection, limit));
        while (!stack.empty()) {
            const auto [node, entry] = stack.back();
            stack.pop_back();
            // The limit may have shrunk since the push. An entry equal to it is still visited, so
            // that hits at the same distance can be settled by serial.
            if (entry > limit) {
                continue;
            }
            if (node->isleaf()) {
                const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
                visit(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
                continue;
            }
            const float first = rayEntry(node->childs[0]->volume, from, inverseDirection, limit);
            const float second = rayEntry(node->childs[1]->volume, from, inverseDirection, limit);
            const bool firstNearer = first <= second;
            // The farther goes down first, so that the nearer comes off the stack first.
            const auto push = [&stack, &limit](const btDbvtNode* child, float at) {
                // Also drops boxes the ray misses, whose entry is infinity.
                if (at <= limit) {
                    stack.emplace_back(child, at);
                }
            };
            push(firstNearer ? node->childs[1] : node->childs[0], firstNearer ? second : first);
            push(firstNearer ? node->childs[0] : node->childs[1], firstNearer ? first : second);
        }
    }
}

}  // namespace

// Wakes the moving bodies near an object that is about to leave or has moved. It searches the
// bounds the broadphase holds, so a caller that has moved the object renews them first.
void PhysicsWorld::wakeAround(const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    BoxCandidates sleepers([&object](const btCollisionObject& other) {
        if (&other != &object && other.getUserIndex() == kBody && !other.isStaticOrKinematicObject()) {
            static_cast<const Rigidbody*>(other.getUserPointer())->body_->activate(true);
        }
    });
    // A body can rest with a small gap under it, so the box is widened by the distance at which
    // solids still count as touching.
    const btVector3 reach(kContactReach, kContactReach, kContactReach);
    broadphase_->aabbTest(proxy->m_aabbMin - reach, proxy->m_aabbMax + reach, sleepers);
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                 int layerMask) {
    std::vector<std::pair<std::uint64_t, RaycastHit>> found;
    // With a unit direction, distances along the ray are in world units: a direction of (0, 0, 5)
    // reaches no farther than (0, 0, 1).
    const Vector3 unit = direction.normalized();
    const float reach = std::min(maxDistance, kFarthestRay);
    // Written this way round so that NaN ends here as well as a length of 0 or less.
    if (!(reach > 0)) {
        return {};
    }
    // Every hit counts here, so the limit stays fixed, unlike in raycast.
    walkRay(
        static_cast<btDbvtBroadphase&>(*broadphase_), rayStack_, origin, unit, reach,
        [&](const btCollisionObject& object) {
            forEachCollider(object, [&](Collider& collider) {
                if (!onMask(collider, layerMask)) {
                    return;
                }
                if (auto hit = collider.raycast(origin, unit, reach)) {
                    found.push_back({collider.serial_,
                                     RaycastHit{collider, collider.gameObject(), collider.attachedRigidbody(),
                                                origin + unit * hit->distance, hit->normal, hit->distance}});
                }
            });
        });
    // Hits at equal distances are ordered by serial, so the result does not depend on how the
    // trees were walked.
    std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
        return x.second.distance != y.second.distance ? x.second.distance < y.second.distance
                                                      : x.first < y.first;
    });
    std::vector<RaycastHit> hits;
    hits.reserve(found.size());
    for (auto& [serial, hit] : found) {
        hits.push_back(hit);
    }
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                int layerMask) {
    const Vector3 unit = direction.normalized();
    // walkRay holds a reference to this variable, so a hit that shortens it takes effect on the
    // boxes still waiting.
    float limit = std::min(maxDistance, kFarthestRay);
    if (!(limit > 0)) {
        return std::nullopt;
    }
    Collider* nearest = nullptr;
    ShapeHit best;
    // Each hit shortens the ray, so that the walk skips whatever lies beyond it.
    walkRay(static_cast<btDbvtBroadphase&>(*broadphase_), rayStack_, origin, unit, limit,
            [&](const btCollisionObject& object) {
                forEachCollider(object, [&](Collider& collider) {
                    if (!onMask(collider, layerMask)) {
                        return;
                    }
                    if (auto hit = collider.raycast(origin, unit, limit)) {
                        // A first hit at 8 sets the limit to 8: boxes entered at 9 are then
                        // skipped, one entered at 8 is still tested, and of two hits at 8 the
                        // lower serial wins.
                        if (nearest == nullptr || hit->distance < best.distance ||
                            (hit->distance == best.distance && collider.serial_ < nearest->serial_)) {
                            nearest = &collider;
                            best = *hit;
                            limit = hit->distance;
                        }
                    }
                });
            });
    if (nearest == nullptr) {
        return std::nullopt;
    }
    return RaycastHit{
        nearest,     nearest->gameObject(), nearest->attachedRigidbody(), origin + unit * best.distance,
        best.normal, best.distance};
}

std::vector<Ref<Collider>> PhysicsWorld::overlapSphere(Vector3 centre, float radius, int layerMask) {
    std::vector<Collider*> found;
    // The broadphase compares boxes only, so each candidate is then tested against the sphere
    // itself. With a radius of 1 a corner of the search box lies about 1.73 from the centre, well
    // outside.
    BoxCandidates candidates([&](const btCollisionObject& object) {
        forEachCollider(object, [&](Collider& collider) {
            if (onMask(collider, layerMask) && collider.overlapsSphere(centre, radius)) {
                found.push_back(&collider);
            }
        });
    });
    const btVector3 reach(radius, radius, radius);
    broadphase_->aabbTest(toBullet(centre) - reach, toBullet(centre) + reach, candidates);
    // The order in which the trees give up their objects can change as things move; sorting by
    // serial gives the caller the order of registration.
    std::sort(found.begin(), found.end(),
              [](const Collider* x, const Collider* y) { return x->serial_ < y->serial_; });
    return {found.begin(), found.end()};
}

}  // namespace platform
