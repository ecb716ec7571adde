/*
 * Runs the coroutines of behaviours out of a table of reusable slots, each addressed by an index
 * and a generation. start() fills a slot and runs the body at once up to its first wait; a wait
 * parks the handle on one of two lists, from which resumeFrame() or resumeEndOfFrame() takes it up
 * again. A finished or stopped task goes through release(), which raises the generation, so that
 * handles still on a list or held by callers go stale by themselves. References into the table
 * must not be kept across a resume.
 */
#include "platform/core/TaskScheduler.h"

#include <cassert>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace platform {

TaskScheduler::TaskScheduler() : slots_(1), conditions_(1) {}

TaskScheduler::~TaskScheduler() {
    for (Slot& entry : slots_) {
        if (entry.coroutine) {
            entry.coroutine.destroy();
        }
    }
}

// The generation tells a reused slot from the task the handle was made for: once the task {5, 1}
// is released, slot 5 stands at generation 2 and the old handle yields nullptr.
TaskScheduler::Slot* TaskScheduler::slot(TaskHandle handle) {
    if (handle.index == 0 || handle.index >= slots_.size()) {
        return nullptr;
    }
    Slot& entry = slots_[handle.index];
    return entry.generation == handle.generation && entry.coroutine ? &entry : nullptr;
}

const TaskScheduler::Slot* TaskScheduler::slot(TaskHandle handle) const {
    return const_cast<TaskScheduler*>(this)->slot(handle);
}

TaskHandle TaskScheduler::start(Behaviour& owner, Task task, std::string_view name) {
    if (!task.valid()) {
        return {};
    }
    if (!owner.gameObject().activeInHierarchy()) {
        Log::error("task: {} cannot start a task on the inactive object \"{}\"", owner.typeName(),
                   owner.gameObject().name());
        return {};
    }
    std::uint32_t index = 0;
    if (free_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Grows together with slots_, since both are read with the same index.
        conditions_.emplace_back();
    } else {
        index = free_.back();
        free_.pop_back();
    }
    Slot& entry = slots_[index];
    entry.coroutine = task.release();
    entry.owner = &owner;
    entry.name = name;
    entry.wait = Wait::None;
    const TaskHandle handle{index, entry.generation};
    entry.coroutine.promise().handle = handle;
    link(index);
    resume(handle);
    // The body may have ended or stopped itself during that first run; the caller then gets an
    // empty handle.
    return slot(handle) != nullptr ? handle : TaskHandle{};
}

void TaskScheduler::resume(TaskHandle handle) {
    Slot* entry = slot(handle);
    // A coroutine may only be resumed while suspended, so a call from inside its own run is
    // ignored.
    if (entry == nullptr || entry->resuming) {
        return;
    }
    if (entry->wait == Wait::Until) {
        conditions_[handle.index] = nullptr;
    }
    // Cleared before the body runs, since its next wait sets these again through park().
    entry->wait = Wait::None;
    entry->resuming = true;
    Task::Handle coroutine = entry->coroutine;
    coroutine.resume();
    // The body may have started tasks of its own, so the slot table may have moved.
    Slot& after = slots_[handle.index];
    after.resuming = false;
    if (coroutine.done() || after.stopRequested) {
        release(handle.index);
    }
}

void TaskScheduler::release(std::uint32_t index) {
    Slot& entry = slots_[index];
    if (entry.resuming) {
        // A task that stops itself is destroyed once it has suspended.
        entry.stopRequested = true;
        return;
    }
    Task::Handle coroutine = std::exchange(entry.coroutine, {});
    // Reads entry.owner, so it has to come before the owner is cleared.
    unlink(index);
    entry.owner = nullptr;
    entry.name = {};
    conditions_[index] = nullptr;
    entry.wait = Wait::None;
    entry.stopRequested = false;
    ++entry.generation;
    // After 4294967295 the counter wraps, and 0 is skipped.
    if (entry.generation == 0) {
        entry.generation = 1;
    }
    free_.push_back(index);
    // Comes last because destructors in the coroutine's frame may call back into the scheduler,
    // which by now finds the slot unlinked, free and under a new generation.
    coroutine.destroy();
}

void TaskScheduler::stop(TaskHandle handle) {
    if (slot(handle) != nullptr) {
        release(handle.index);
    }
}

void TaskScheduler::stopAll(const Behaviour& owner) {
    // From the head again after each stop: a stopped task's destructors may stop others of the owner's.
    for (std::uint32_t index = owner.firstTask_; index != 0;) {
        if (slots_[index].stopRequested) {
            index = slots_[index].nextOfOwner;  // stopping itself: it goes once it has suspended
            continue;
        }
        // Unlinks the slot or, if its task is running, marks it, so that the next pass steps over
        // it and the loop ends.
        release(index);
        index = owner.firstTask_;
    }
}

void TaskScheduler::stopNamed(const Behaviour& owner, std::string_view name) {
    // Unnamed tasks hold an empty name, so an empty argument would match them.
    if (name.empty()) {
        return;
    }
    for (std::uint32_t index = owner.firstTask_; index != 0;) {
        const Slot& entry = slots_[index];
        if (entry.stopRequested || entry.name != name) {
            index = entry.nextOfOwner;
            continue;
        }
        release(index);
        index = owner.firstTask_;
    }
}

// Puts the slot at the head of its owner's list, where 0 means no neighbour. With firstTask_ at 4,
// linking 7 makes 7 point on to 4, 4 back to 7, and firstTask_ 7.
void TaskScheduler::link(std::uint32_t index) {
    Slot& entry = slots_[index];
    entry.previousOfOwner = 0;
    entry.nextOfOwner = entry.owner->firstTask_;
    if (entry.nextOfOwner != 0) {
        slots_[entry.nextOfOwner].previousOfOwner = index;
    }
    entry.owner->firstTask_ = index;
}

void TaskScheduler::unlink(std::uint32_t index) {
    Slot& entry = slots_[index];
    if (entry.owner == nullptr) {
        return;
    }
    if (entry.previousOfOwner != 0) {
        slots_[entry.previousOfOwner].nextOfOwner = entry.nextOfOwner;
    } else {
        entry.owner->firstTask_ = entry.nextOfOwner;
    }
    if (entry.nextOfOwner != 0) {
        slots_[entry.nextOfOwner].previousOfOwner = entry.previousOfOwner;
    }
    entry.nextOfOwner = 0;
    entry.previousOfOwner = 0;
}

bool TaskScheduler::running(TaskHandle handle) const {
    const Slot* entry = slot(handle);
    return entry != nullptr && !entry->stopRequested;
}

void TaskScheduler::park(TaskHandle handle, Wait wait, double until) {
    Slot* entry = slot(handle);
    if (entry == nullptr) {
        return;
    }
    entry->wait = wait;
    entry->until = until;
    // A task that waits during frame 10 is not due before frame 11, even if it waits for zero
    // seconds.
    entry->earliestFrame = Time::frameCount() + 1;
    (wait == Wait::EndOfFrame ? endOfFrame_ : waiting_).push_back(handle);
}

void TaskScheduler::waitNextFrame(TaskHandle handle) {
    park(handle, Wait::NextFrame, 0);
}
void TaskScheduler::waitEndOfFrame(TaskHandle handle) {
    park(handle, Wait::EndOfFrame, 0);
}
void TaskScheduler::waitScaled(TaskHandle handle, double seconds) {
    // The deadline is absolute: 1.5 seconds asked for at time 10 are over at the first check with
    // time() at 11.5 or later.
    park(handle, Wait::Scaled, Time::time() + seconds);
}
void TaskScheduler::waitReal(TaskHandle handle, double seconds) {
    park(handle, Wait::Real, Time::realtimeSinceStartup() + seconds);
}
void TaskScheduler::waitUntil(TaskHandle handle, std::function<bool()> condition) {
    park(handle, Wait::Until, 0);
    // park() ignores a stale handle, and so must this, or the condition would land on whichever
    // task now has the slot.
    if (slot(handle) != nullptr) {
        conditions_[handle.index] = std::move(condition);
    }
}

bool TaskScheduler::due(std::uint32_t index) const {
    const Slot& entry = slots_[index];
    if (Time::frameCount() < entry.earliestFrame) {
        return false;
    }
    switch (entry.wait) {
        case Wait::NextFrame:
            return true;
        case Wait::Scaled:
            return Time::time() >= entry.until;
        case Wait::Real:
            return Time::realtimeSinceStartup() >= entry.until;
        case Wait::Until: {
            // A copy, since the condition may start tasks and so move the slot table under it.
            const std::function<bool()> condition = conditions_[index];
            // An empty condition counts as met.
            return !condition || condition();
        }
        case Wait::EndOfFrame:
        case Wait::None:
            return false;
    }
    return false;
}

// Swapping the list out first means that waits made during the pass go to the new waiting_ and are
// not visited until the next one. Handles not yet due are put back, stale ones are dropped, and
// the swapped buffers keep their capacity from frame to frame.
void TaskScheduler::resumeFrame() {
    scratch_.clear();
    std::swap(scratch_, waiting_);
    for (const TaskHandle handle : scratch_) {
        const Slot* entry = slot(handle);
        if (entry == nullptr || entry->stopRequested) {
            continue;
        }
        if (due(handle.index)) {
            resume(handle);
        } else {
            waiting_.push_back(handle);
        }
    }
}

// Needs no due() check: whatever is on this list runs on the next pass, and a task that waits for
// the end of frame again goes on the fresh list.
void TaskScheduler::resumeEndOfFrame() {
    scratch_.clear();
    std::swap(scratch_, endOfFrame_);
    for (const TaskHandle handle : scratch_) {
        resume(handle);
    }
}

}  // namespace platform
