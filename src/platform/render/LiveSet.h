#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace platform {

// The components of one kind that are live (enabled on an active object), kept as they come and go, so
// the view finds what to draw without walking every object each frame. T keeps its slot in liveSlot_.
template <class T>
class LiveSet {
  public:
    void add(T& item) {
        if (item.liveSlot_ >= 0) {
            return;
        }
        item.liveSlot_ = static_cast<std::ptrdiff_t>(items_.size());
        items_.push_back(&item);
    }

    void remove(T& item) {
        if (item.liveSlot_ < 0) {
            return;
        }
        T* last = items_.back();
        items_[static_cast<std::size_t>(item.liveSlot_)] = last;
        last->liveSlot_ = item.liveSlot_;
        items_.pop_back();
        item.liveSlot_ = -1;
    }

    [[nodiscard]] std::span<T* const> items() const { return items_; }

  private:
    std::vector<T*> items_;  // each removes itself before it goes
};

}  // namespace platform
