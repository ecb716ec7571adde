/*
 * Hands a scene's gravity and ignored layer pairs to the current world when the component awakes,
 * and registers the fields of both types by name.
 */
#include "platform/physics/PhysicsSettings.h"

#include "platform/core/TypeRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

void PhysicsSettings::awake() {
    PhysicsWorld& world = PhysicsWorld::current();
    world.setGravity(gravity);
    std::vector<std::pair<int, int>> pairs;
    for (const LayerPair& pair : ignoredLayers) {
        pairs.emplace_back(pair.first, pair.second);
    }
    // Replaces the whole layer matrix, so pairs ignored earlier and not listed here meet again.
    world.setIgnoredLayers(pairs);
}

REGISTER_TYPE(LayerPair) {
    type.field("first", &LayerPair::first).field("second", &LayerPair::second);
}

REGISTER_TYPE(PhysicsSettings) {
    type.field("gravity", &PhysicsSettings::gravity).field("ignoredLayers", &PhysicsSettings::ignoredLayers);
}

}  // namespace platform
