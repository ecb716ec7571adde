#include "platform/sdk/SdkCallQueue.h"

#include <algorithm>
#include <utility>

#include "platform/core/Time.h"

namespace platform {

void SdkCallQueue::post(std::function<void()> call, double delaySeconds) {
    pending_.push_back({Time::realtimeSinceStartup() + std::max(0.0, delaySeconds), Time::frameCount(),
                        nextOrder_++, std::move(call)});
}

void SdkCallQueue::poll() {
    // A hair of slack: real time adds up in frame-sized steps, and 0.5 s of 1/60 s frames may fall just
    // short.
    const double now = Time::realtimeSinceStartup() + 1e-9;
    const std::uint64_t frame = Time::frameCount();
    std::vector<Pending> due;
    auto notDue = [&](const Pending& pending) { return pending.postedOnFrame >= frame || pending.due > now; };
    auto split = std::stable_partition(pending_.begin(), pending_.end(), notDue);
    std::move(split, pending_.end(), std::back_inserter(due));
    pending_.erase(split, pending_.end());
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& pending : due) {
        pending.call();
    }
}

}  // namespace platform
