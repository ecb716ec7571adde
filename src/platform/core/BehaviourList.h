#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace platform {

// One of the world's frame lists: the behaviours that a step of the frame visits, in the order they joined.
// Leaving only blanks the entry, so a list can change while it is being walked; blanks go at compaction.
class BehaviourList {
  public:
    explicit BehaviourList(std::size_t slot) : slot_(slot) {}

    void add(Behaviour& behaviour) {
        if (behaviour.listSlots_[slot_] >= 0) {
            return;
        }
        behaviour.listSlots_[slot_] = static_cast<std::int32_t>(entries_.size());
        entries_.push_back(&behaviour);
    }

    void remove(Behaviour& behaviour) {
        const std::int32_t at = behaviour.listSlots_[slot_];
        if (at < 0) {
            return;
        }
        entries_[static_cast<std::size_t>(at)] = nullptr;
        behaviour.listSlots_[slot_] = -1;
        ++blanks_;
    }

    [[nodiscard]] bool contains(const Behaviour& behaviour) const { return behaviour.listSlots_[slot_] >= 0; }

    // Visits every entry, including those added during the walk.
    template <class F>
    void forEach(F&& visit) {
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (Behaviour* behaviour = entries_[i]) {
                visit(*behaviour);
            }
        }
    }

    void compact() {
        if (blanks_ == 0) {
            return;
        }
        std::size_t kept = 0;
        for (Behaviour* behaviour : entries_) {
            if (behaviour != nullptr) {
                behaviour->listSlots_[slot_] = static_cast<std::int32_t>(kept);
                entries_[kept++] = behaviour;
            }
        }
        entries_.resize(kept);
        blanks_ = 0;
    }

    void clear() {
        for (Behaviour* behaviour : entries_) {
            if (behaviour != nullptr) {
                behaviour->listSlots_[slot_] = -1;
            }
        }
        entries_.clear();
        blanks_ = 0;
    }

    [[nodiscard]] std::size_t size() const { return entries_.size() - blanks_; }

  private:
    std::vector<Behaviour*> entries_;  // members leave before they are destroyed
    std::size_t slot_;
    std::size_t blanks_ = 0;
};

}  // namespace platform
