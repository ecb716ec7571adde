/*
 * Hands out objects by slot number, reusing a switched-off one before making another from the
 * slot's template. One list, kept_, holds the objects of all slots, and being inactive is what
 * marks an object as free, so recycle() mainly has to switch it off. Callers reach the pool
 * through current(), which relies on the shared reference that awake() sets and onDestroy()
 * clears.
 */
#include "platform/kits/shooter/ObjectPool.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

REGISTER_TYPE(ObjectPoolSlot) {
    type.field("slot", &ObjectPoolSlot::slot).field("template", &ObjectPoolSlot::templateName);
}

REGISTER_TYPE(ObjectPool) {
    type.field("slots", &ObjectPool::slots).operation("madeCount", &ObjectPool::madeCount);
}

void ObjectPool::awake() {
    current_ = this;
}

void ObjectPool::onDestroy() {
    // A newer pool may have taken the reference over in its own awake(); the older one must not
    // clear it then.
    if (current_.get() == this) {
        current_ = nullptr;
    }
}

const ObjectPoolSlot* ObjectPool::find(int slot) const {
    const auto found =
        std::find_if(slots.begin(), slots.end(), [slot](const ObjectPoolSlot& s) { return s.slot == slot; });
    // The pointer leads into slots and holds only until that vector is changed.
    return found == slots.end() ? nullptr : &*found;
}

Ref<GameObject> ObjectPool::spawn(int slot, Vector3 position, Quaternion rotation) {
    const ObjectPoolSlot* entry = find(slot);
    if (entry == nullptr) {
        Log::error("ObjectPool: no slot {} on \"{}\"", slot, gameObject().name());
        return {};
    }
    // Objects destroyed elsewhere (a scene change, a timed removal) simply drop out.
    std::erase_if(kept_, [](const Kept& k) { return k.object.empty(); });
    for (const Kept& k : kept_) {
        GameObject* object = k.object.get();
        // Anything that switches a kept object off makes it free, not just recycle(). One marked
        // for destruction is passed over because it would vanish after being handed out.
        if (k.slot == slot && !object->activeSelf() && !object->markedForDestruction()) {
            // Placed and brought to rest before it is activated, so code that runs on activation
            // sees the new position and no speed left from the last use.
            object->transform().setPosition(position);
            object->transform().setRotation(rotation);
            if (auto* body = object->getComponent<Rigidbody>()) {
                body->setVelocity(Vector3::zero());
                body->setAngularVelocity(Vector3::zero());
            }
            object->setActive(true);
            return *object;
        }
    }
    GameObject* made = Engine::current().templates().instantiate(entry->templateName, position, rotation);
    if (made == nullptr) {
        return {};  // the template said why
    }
    kept_.push_back({slot, *made});
    return *made;
}

void ObjectPool::recycle(int slot, Ref<GameObject> object) {
    GameObject* taken = object.get();
    if (taken == nullptr) {
        return;
    }
    if (find(slot) == nullptr) {
        Log::error("ObjectPool: no slot {} to take \"{}\" back; it is put away all the same", slot,
                   taken->name());
    } else if (std::none_of(kept_.begin(), kept_.end(), [&](const Kept& k) { return k.object == object; })) {
        // An object the pool did not make is adopted by the slot. One already in the list stays
        // under its first slot, whatever number is passed now.
        kept_.push_back({slot, object});
    }
    taken->setActive(false);
}

int ObjectPool::madeCount(int slot) const {
    // Adopted objects count and destroyed ones do not: three made, one destroyed and one adopted
    // give 3. The empty check is needed because only spawn() prunes the list.
    return static_cast<int>(std::count_if(
        kept_.begin(), kept_.end(), [slot](const Kept& k) { return k.slot == slot && !k.object.empty(); }));
}

ObjectPool* ObjectPool::current() {
    if (ObjectPool* pool = current_.get()) {
        return pool;
    }
    // The pool found here is not stored, so the search is repeated on each call until a pool's
    // awake() sets the reference.
    return Engine::running() ? Engine::current().world().findObjectOfType<ObjectPool>() : nullptr;
}

}  // namespace platform
