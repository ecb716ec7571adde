/*
 * Builds each frame's input in one shared state, then announces it.
 */
#include "platform/input/InputSampler.h"

namespace platform {

void InputSampler::sample() {
    state_.beginFrame();
    for (const auto& source : sources_) {
        source->feed(state_);
    }
    if (sampledListener_) {
        sampledListener_(state_);
    }
    // A second loop, so later sources' changes are already in.
    for (const auto& source : sources_) {
        source->afterSample();
    }
}

}  // namespace platform
