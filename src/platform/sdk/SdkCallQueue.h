#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

// The answers a simulated SDK owes its caller. Each runs at a later frame than the one it was posted in,
// never inside the call that caused it, and not before its delay in real seconds is over; answers due
// together run in the order they were posted.
class SdkCallQueue {
  public:
    void post(std::function<void()> call, double delaySeconds = 0);
    // Runs the answers that are due. Answers posted while they run wait for a later frame.
    void poll();
    void clear() { pending_.clear(); }
    [[nodiscard]] bool empty() const { return pending_.empty(); }

  private:
    struct Pending {
        double due = 0;
        std::uint64_t postedOnFrame = 0;
        std::uint64_t order = 0;
        std::function<void()> call;
    };

    std::vector<Pending> pending_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace platform
