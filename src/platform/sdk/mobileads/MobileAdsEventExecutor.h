#pragma once

#include <functional>

namespace platform::mobileads {

// Actions queued from SDK callbacks run on the main thread at the top of the next frame, in the order
// queued; never inside the call that queued them.
class MobileAdsEventExecutor {
  public:
    static void executeInUpdate(std::function<void()> action);
};

}  // namespace platform::mobileads
