#pragma once

#include <functional>
#include <string>

namespace platform {

// The simulated services of the phone (ad networks, consent): each adds itself once, from a static
// initialiser, and the engine then starts it afresh with every new engine and polls it once a frame, at the
// input step, so that what they deliver (callbacks whose latency is over, queued main-thread actions) lands
// at the top of a frame, never inside the call that caused it.
class PlatformServices {
  public:
    struct Service {
        std::string name;
        std::function<void()> reset;
        std::function<void()> poll;
    };

    // Returns true, so that a static initialiser can hold the result.
    static bool add(Service service);

    // Driven by the engine only.
    static void resetAll();
    static void pollAll();
};

}  // namespace platform
