#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/InputState.h"

namespace platform {

// The engine's input: its sources, and the state of the frame they feed at the frame's input step. Adding a
// source (the window's, say) is all it takes for the game to read it.
class InputSampler {
  public:
    // The running engine's, or nothing between engines.
    [[nodiscard]] static InputSampler* current() { return current_; }
    static void setCurrent(InputSampler* sampler) { current_ = sampler; }

    // Sources feed each frame in the order they were added.
    template <class Source>
    Source& addSource(std::unique_ptr<Source> source) {
        Source& added = *source;
        sources_.push_back(std::move(source));
        return added;
    }
    // The first source of that type, if any.
    template <class Source>
    [[nodiscard]] Source* find() const {
        for (const auto& source : sources_) {
            if (auto* found = dynamic_cast<Source*>(source.get())) {
                return found;
            }
        }
        return nullptr;
    }

    // The frame's input step: the last frame's state carries over, every source feeds it, then the sources
    // that also deliver to objects do so.
    void sample();
    // Told of the frame's state once every source has fed it, before anything reads it (a recording).
    void setSampledListener(std::function<void(const InputState&)> listener) {
        sampledListener_ = std::move(listener);
    }

    [[nodiscard]] const InputState& state() const { return state_; }

  private:
    static inline InputSampler* current_ = nullptr;

    std::vector<std::unique_ptr<InputSource>> sources_;
    InputState state_;
    std::function<void(const InputState&)> sampledListener_;
};

}  // namespace platform
