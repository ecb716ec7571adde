/*
 * Passes a behaviour's requests on to the world, the task scheduler and the delayed calls of the
 * running game. Apart from stopping by handle, tasks and calls are filed under the behaviour
 * itself, so that stopping or cancelling by name reaches only its own.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/DelayedCalls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

Transform& Behaviour::transform() const {
    return owner_->transform();
}

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    // Set before the world is told, so that enabledChanged finds the new value; without an owner
    // or world only the flag changes.
    enabled_ = enabled;
    if (World* world = owner_ != nullptr ? owner_->world() : nullptr) {
        world->enabledChanged(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return live_;
}

std::string_view Behaviour::typeName() const {
    return type_ != nullptr ? std::string_view(type_->name) : "behaviour";
}

TaskHandle Behaviour::startTask(Task task) {
    return Runtime::tasks().start(*this, std::move(task));
}

TaskHandle Behaviour::startTask(std::string_view name) {
    const TaskInfo* task = type_ != nullptr ? type_->task(name) : nullptr;
    // The task is made below with an empty argument list, so one that takes parameters is refused
    // and the handle comes back empty.
    if (task == nullptr || !task->parameters.empty()) {
        Log::error("task: {} has no task \"{}\" without arguments", typeName(), name);
        return {};
    }
    return Runtime::tasks().start(*this, task->make(type_->cast(*this), {}), task->name);
}

void Behaviour::stopTask(TaskHandle handle) {
    Runtime::tasks().stop(handle);
}

void Behaviour::stopTask(std::string_view name) {
    Runtime::tasks().stopNamed(*this, name);
}

void Behaviour::stopAllTasks() {
    Runtime::tasks().stopAll(*this);
}

void Behaviour::invoke(std::string_view operation, float delay) {
    Runtime::delayedCalls().add(*this, operation, delay, -1);
}

void Behaviour::invokeRepeating(std::string_view operation, float delay, float rate) {
    // A negative rate becomes 0, so that -1 can't turn a repeating call into the single one that
    // invoke() asks for.
    Runtime::delayedCalls().add(*this, operation, delay, rate < 0 ? 0 : rate);
}

void Behaviour::cancelInvoke(std::string_view operation) {
    Runtime::delayedCalls().cancel(*this, operation);
}

void Behaviour::cancelInvoke() {
    Runtime::delayedCalls().cancelAll(*this);
}

bool Behaviour::isInvoking(std::string_view operation) const {
    return Runtime::delayedCalls().pending(*this, operation);
}

}  // namespace platform
