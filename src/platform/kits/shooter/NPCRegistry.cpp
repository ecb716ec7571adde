#include "platform/kits/shooter/NPCRegistry.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(NPCRegistry) {}

bool NPCRegistry::isHostile(const GameObject& /*object*/) {
    return false;
}

bool NPCRegistry::isFriendly(const GameObject& /*object*/) {
    return false;
}

void NPCRegistry::setHuntPlayer(GameObject& /*object*/, bool /*hunt*/) {}

void NPCRegistry::alert(Vector3 /*position*/, float /*radius*/) {}

}  // namespace platform
