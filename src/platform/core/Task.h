#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/TaskFramePool.h"

namespace platform {

// Identifies a running task; it reads as not running once the task has ended or been stopped.
struct TaskHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    constexpr bool operator==(const TaskHandle&) const = default;
};

// A timed task: a coroutine that a behaviour starts and that suspends on the waits below. Until it is
// started it has not run at all; starting it runs its body at once up to its first wait.
class Task {
  public:
    struct promise_type {
        TaskHandle handle;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

#if !defined(__SANITIZE_ADDRESS__)
        // From the pool, for locality; the sanitized build keeps the general allocator, which catches a frame
        // used after it is freed.
        static void* operator new(std::size_t size) {
            return TaskFramePool::allocate(size);
        }
        static void operator delete(void* frame, std::size_t size) noexcept {
            TaskFramePool::release(frame, size);
        }
#endif
    };

    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : coroutine_(std::exchange(other.coroutine_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            reset();
            coroutine_ = std::exchange(other.coroutine_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        reset();
    }

    [[nodiscard]] bool valid() const {
        return static_cast<bool>(coroutine_);
    }
    // Hands the coroutine to the scheduler, which owns it from then on.
    Handle release() {
        return std::exchange(coroutine_, {});
    }

  private:
    explicit Task(Handle coroutine) : coroutine_(coroutine) {}
    void reset() {
        if (coroutine_) {
            coroutine_.destroy();
            coroutine_ = {};
        }
    }

    Handle coroutine_;
};

// The waits. Each lasts at least until the next frame, except EndOfFrame, which ends with the current one.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle coroutine) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle coroutine) const;
    void await_resume() const noexcept {}
};

// Scaled seconds: held while the time scale is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle coroutine) const;
    void await_resume() const noexcept {}
};

// Real seconds: go on whatever the time scale.
struct WaitForRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle coroutine) const;
    void await_resume() const noexcept {}
};

// Until the condition holds, checked once a frame.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle coroutine);
    void await_resume() const noexcept {}
};

}  // namespace platform
