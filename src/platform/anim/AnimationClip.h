#pragma once

#include <string>

namespace platform {

// One clip of a clip-based animation: what it is called and how long it runs, in seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
};

}  // namespace platform
