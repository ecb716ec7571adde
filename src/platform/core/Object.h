#pragma once

#include <cstdint>
#include <vector>

namespace platform {

// Identifies a live object: the slot it holds in the object table and that slot's generation. A slot's
// generation changes when its object goes, so an old id never finds a newer object in the same slot.
struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool operator==(const ObjectId&) const = default;
};

// One entry of the object table.
struct ObjectSlot {
    class Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Base of everything a handle can name: scene objects and their behaviours. Registers itself in the
// object table for its whole life.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] ObjectId objectId() const { return id_; }

    // The live object in a slot, or nullptr once it has gone.
    static Object* find(ObjectId id) {
        if (id.index >= slots_.size()) {
            return nullptr;
        }
        const ObjectSlot& slot = slots_[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }

  private:
    // Slot 0 is never used, so a default ObjectId is always empty.
    static inline std::vector<ObjectSlot> slots_ = std::vector<ObjectSlot>(1);
    static inline std::vector<std::uint32_t> freeSlots_;

    ObjectId id_;
};

}  // namespace platform
