/*
 * Keeps a list of operations to invoke later by name on a behaviour, and runs those whose time and
 * frame have come. Adding checks the operation up front and appends an entry. Cancelling only
 * marks entries; runDue is the one place that removes them, at its start.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"
#include "platform/core/TypeInfo.h"
#include "platform/log/Log.h"

namespace platform {

void DelayedCalls::add(Behaviour& owner, std::string_view operation, float delay, float repeatRate) {
    const TypeInfo* type = owner.type();
    const OperationInfo* target = type != nullptr ? type->operation(operation) : nullptr;
    if (target == nullptr || !target->parameters.empty()) {
        Log::error("delayed call: {} has no operation \"{}\" without arguments", owner.typeName(), operation);
        return;
    }
    // A negative rate means a single call, so the rate has to be finite only when it is 0 or more.
    if (!std::isfinite(delay) || (repeatRate >= 0 && !std::isfinite(repeatRate))) {
        Log::error("delayed call: {}.{} refused: the delay is not a finite number", owner.typeName(),
                   operation);
        return;
    }
    // A negative delay counts as 0. The next frame is the earliest, so a call with delay 0 added
    // in frame 10 runs in frame 11 at the soonest, even when an operation invoked by runDue adds
    // it.
    calls_.push_back(Call{owner, std::string(operation), Time::time() + std::max(delay, 0.0f), repeatRate,
                          nextSerial_++, Time::frameCount() + 1, false});
}

void DelayedCalls::cancel(const Behaviour& owner, std::string_view operation) {
    for (Call& call : calls_) {
        if (call.owner.get() == &owner && call.operation == operation) {
            // The entry stays in the list, and in count(), until the next runDue.
            call.cancelled = true;
        }
    }
}

void DelayedCalls::cancelAll(const Behaviour& owner) {
    for (Call& call : calls_) {
        if (call.owner.get() == &owner) {
            call.cancelled = true;
        }
    }
}

bool DelayedCalls::pending(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& call) {
        return !call.cancelled && call.owner.get() == &owner && call.operation == operation;
    });
}

void DelayedCalls::runDue() {
    std::erase_if(calls_, [](const Call& call) { return call.cancelled || call.owner.empty(); });
    std::vector<std::pair<double, std::uint64_t>> due;  // (when, serial): earliest first, then oldest
    for (const Call& call : calls_) {
        if (Time::time() >= call.due && Time::frameCount() >= call.earliestFrame) {
            due.emplace_back(call.due, call.serial);
        }
    }
    // Pairs compare by time, then by serial, so two calls due at 5.0 run in the order they were
    // added.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const std::uint64_t serial = entry.second;
        // Looked up again each time: a call may add or cancel others.
        auto call = std::find_if(calls_.begin(), calls_.end(),
                                 [serial](const Call& c) { return c.serial == serial; });
        if (call == calls_.end() || call->cancelled) {
            continue;
        }
        Behaviour* owner = call->owner.get();
        if (owner == nullptr) {
            call->cancelled = true;
            continue;
        }
        // Copied, because the invoked operation may add a call and so move the entries in memory.
        const std::string operation = call->operation;
        // The entry is updated before the invoke, so the operation can still cancel its own
        // repeat. The next time counts from the planned one: with a rate of 0.5, a call due at 2.0
        // but run at 2.1 is next due at 2.5. Repeats missed in a long frame are made up one per
        // frame.
        if (call->repeatRate >= 0) {
            // A repeat rate of 0 repeats every frame.
            call->due += call->repeatRate;
            call->earliestFrame = Time::frameCount() + 1;
        } else {
            // Marked before the invoke, so pending() no longer counts this entry while the
            // operation runs.
            call->cancelled = true;
        }
        if (const OperationInfo* target = owner->type()->operation(operation)) {
            target->invoke(owner->type()->cast(*owner), {});
        }
    }
}

}  // namespace platform
