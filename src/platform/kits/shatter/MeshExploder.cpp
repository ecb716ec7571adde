#include "platform/kits/shatter/MeshExploder.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(MeshExploder) {}

void MeshExploder::shatter(GameObject& object) {
    object.setActive(false);
}

MeshExploder* MeshExploder::current() {
    return nullptr;
}

}  // namespace platform
