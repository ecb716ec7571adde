#include "platform/core/Task.h"

#include <exception>

#include "platform/core/TaskScheduler.h"
#include "platform/log/Log.h"

namespace platform {

void Task::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& failure) {
        Log::error("task: stopped by an exception: {}", failure.what());
    } catch (...) {
        Log::error("task: stopped by an exception");
    }
}

void NextFrame::await_suspend(Task::Handle coroutine) const {
    TaskScheduler::current().waitNextFrame(coroutine.promise().handle);
}

void EndOfFrame::await_suspend(Task::Handle coroutine) const {
    TaskScheduler::current().waitEndOfFrame(coroutine.promise().handle);
}

void WaitForSeconds::await_suspend(Task::Handle coroutine) const {
    TaskScheduler::current().waitScaled(coroutine.promise().handle, seconds);
}

void WaitForRealSeconds::await_suspend(Task::Handle coroutine) const {
    TaskScheduler::current().waitReal(coroutine.promise().handle, seconds);
}

void WaitUntil::await_suspend(Task::Handle coroutine) {
    TaskScheduler::current().waitUntil(coroutine.promise().handle, std::move(condition));
}

}  // namespace platform
