#include "platform/kits/shooter/ObjectPool.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(ObjectPool) {}

Ref<GameObject> ObjectPool::spawn(int /*slot*/, Vector3 /*position*/, Quaternion /*rotation*/) {
    return {};
}

void ObjectPool::recycle(int /*slot*/, Ref<GameObject> object) {
    if (GameObject* taken = object.get()) {
        taken->setActive(false);
    }
}

ObjectPool* ObjectPool::current() {
    return nullptr;
}

}  // namespace platform
