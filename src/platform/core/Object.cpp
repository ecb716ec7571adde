/*
 * Objects take a slot in a shared table when constructed and give it back when destroyed.
 */
#include "platform/core/Object.h"

namespace platform {

Object::Object() {
    if (freeSlots_.empty()) {
        id_.index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        id_.index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    ObjectSlot& slot = slots_[id_.index];
    slot.object = this;
    id_.generation = slot.generation;
}

Object::~Object() {
    ObjectSlot& slot = slots_[id_.index];
    slot.object = nullptr;
    // After the object with index 5, generation 1 goes, the next one in slot 5 gets generation 2,
    // so the old id no longer matches.
    ++slot.generation;
    if (slot.generation == 0) {
        slot.generation = 1;  // generation 0 would match an empty id
    }
    freeSlots_.push_back(id_.index);
}

}  // namespace platform
