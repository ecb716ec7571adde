/*
 * Connects the waits to the runtime's scheduler, passing the handle kept in the promise, which
 * must therefore be set before the body first runs.
 */
#include "platform/core/Task.h"

#include <exception>

#include "platform/core/Runtime.h"
#include "platform/core/TaskScheduler.h"
#include "platform/log/Log.h"

namespace platform {

// Returning normally takes the coroutine to its final suspend, so the exception never reaches
// whoever resumed it.
void Task::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type.
        throw;
    } catch (const std::exception& failure) {
        Log::error("task: stopped by an exception: {}", failure.what());
    } catch (...) {
        Log::error("task: stopped by an exception");
    }
}

void NextFrame::await_suspend(Task::Handle coroutine) const {
    Runtime::tasks().waitNextFrame(coroutine.promise().handle);
}

void EndOfFrame::await_suspend(Task::Handle coroutine) const {
    Runtime::tasks().waitEndOfFrame(coroutine.promise().handle);
}

void WaitForSeconds::await_suspend(Task::Handle coroutine) const {
    Runtime::tasks().waitScaled(coroutine.promise().handle, seconds);
}

void WaitForRealSeconds::await_suspend(Task::Handle coroutine) const {
    Runtime::tasks().waitReal(coroutine.promise().handle, seconds);
}

void WaitUntil::await_suspend(Task::Handle coroutine) {
    // Moving the condition out changes the awaiter, so this function cannot be const.
    Runtime::tasks().waitUntil(coroutine.promise().handle, std::move(condition));
}

}  // namespace platform
