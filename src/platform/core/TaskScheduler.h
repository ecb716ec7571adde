#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Task.h"

namespace platform {

class Behaviour;

// Runs the timed tasks of every behaviour: starts them, resumes them when their wait is over, and stops them
// when asked or when their behaviour's object is deactivated or destroyed.
class TaskScheduler {
  public:
    TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    TaskHandle start(Behaviour& owner, Task task, std::string_view name = {});
    void stop(TaskHandle handle);
    void stopAll(const Behaviour& owner);
    void stopNamed(const Behaviour& owner, std::string_view name);
    [[nodiscard]] bool running(TaskHandle handle) const;
    [[nodiscard]] std::size_t count() const { return slots_.size() - 1 - free_.size(); }

    // Frame steps.
    void resumeFrame();
    void resumeEndOfFrame();

    // Called by the waits.
    void waitNextFrame(TaskHandle handle);
    void waitEndOfFrame(TaskHandle handle);
    void waitScaled(TaskHandle handle, double seconds);
    void waitReal(TaskHandle handle, double seconds);
    void waitUntil(TaskHandle handle, std::function<bool()> condition);

  private:
    enum class Wait : std::uint8_t { None, NextFrame, EndOfFrame, Scaled, Real, Until };

    // Kept to one cache line: resuming ten thousand tasks a frame walks them all.
    struct Slot {
        Task::Handle coroutine;
        Behaviour* owner = nullptr;  // tasks end before their behaviour does
        std::string_view name;       // names come from the type registry, which outlives every task
        double until = 0;
        std::uint64_t earliestFrame = 0;
        std::uint32_t generation = 1;
        // The owner's tasks form a list through their slots, so that stopping them all visits only them.
        std::uint32_t nextOfOwner = 0;
        std::uint32_t previousOfOwner = 0;
        Wait wait = Wait::None;
        bool resuming = false;
        bool stopRequested = false;
    };

    Slot* slot(TaskHandle handle);
    [[nodiscard]] const Slot* slot(TaskHandle handle) const;
    [[nodiscard]] bool due(std::uint32_t index) const;
    void resume(TaskHandle handle);
    void release(std::uint32_t index);
    void park(TaskHandle handle, Wait wait, double until);
    void link(std::uint32_t index);
    void unlink(std::uint32_t index);

    std::vector<Slot> slots_;                        // slot 0 stays empty, so a default handle never runs
    std::vector<std::function<bool()>> conditions_;  // beside the slots, for the few tasks that wait until
    std::vector<std::uint32_t> free_;
    std::vector<TaskHandle> waiting_;
    std::vector<TaskHandle> endOfFrame_;
    std::vector<TaskHandle> scratch_;
};

}  // namespace platform
