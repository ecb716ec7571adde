/*
 * Static front for the world that PhysicsWorld::current returns; it holds no state of its own.
 * Queries are checked first, so that a ray or sphere with unusable numbers costs one error line
 * and gives an empty result without reaching the world. The other calls pass their arguments on as
 * they are and leave the range checks on layers to the world.
 */
#include "platform/physics/Physics.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

bool validRay(Vector3 origin, Vector3 direction, float maxDistance) {
    // An infinite length passes, since it is the default and means no limit; only NaN is refused.
    // The direction need not be of unit length, but below 1e-6 it counts as zero.
    if (!origin.isFinite() || !direction.isFinite() || direction.length() < 1e-6f ||
        std::isnan(maxDistance)) {
        Log::error(
            "physics: ray cast refused: the origin, direction or length is not a finite number, or the "
            "direction is zero");
        return false;
    }
    return true;
}

}  // namespace

PhysicsWorld& Physics::world() {
    return PhysicsWorld::current();
}

std::optional<RaycastHit> Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask) {
    if (!validRay(origin, direction, maxDistance)) {
        return std::nullopt;
    }
    return world().raycast(origin, direction, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask) {
    if (!validRay(origin, direction, maxDistance)) {
        return {};
    }
    return world().raycastAll(origin, direction, maxDistance, layerMask);
}

std::vector<Ref<Collider>> Physics::overlapSphere(Vector3 centre, float radius, int layerMask) {
    // A radius of 0 passes and asks about a single point.
    if (!centre.isFinite() || !std::isfinite(radius) || radius < 0) {
        Log::error(
            "physics: overlap sphere refused: the centre or radius is not a finite number, or the radius is "
            "negative");
        return {};
    }
    return world().overlapSphere(centre, radius, layerMask);
}

Vector3 Physics::gravity() {
    return world().gravity();
}

void Physics::setGravity(Vector3 gravity) {
    world().setGravity(gravity);
}

void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    world().ignoreLayerCollision(a, b, ignore);
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    return !world().layersCollide(a, b);
}

void Physics::syncTransforms() {
    world().syncTransforms();
}

}  // namespace platform
