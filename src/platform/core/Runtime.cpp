/*
 * Keeps one static set of pointers to the engine's parts, filled by attach and emptied by detach,
 * and hands them out as references between the two calls.
 */
#include "platform/core/Runtime.h"

#include <cassert>

namespace platform {

Runtime::Parts Runtime::parts_;

void Runtime::attach(const Parts& parts) {
    assert(!running() && "one engine at a time");
    // Only the pointers are copied, so the parts must stay alive until detach.
    parts_ = parts;
}

void Runtime::detach() {
    // Nulls world as well, which is what running() tests.
    parts_ = Parts{};
}

World& Runtime::world() {
    assert(running() && "no engine is running");
    return *parts_.world;
}

TaskScheduler& Runtime::tasks() {
    assert(running() && "no engine is running");
    return *parts_.tasks;
}

DelayedCalls& Runtime::delayedCalls() {
    assert(running() && "no engine is running");
    return *parts_.delayedCalls;
}

SceneManager& Runtime::scenes() {
    assert(running() && "no engine is running");
    return *parts_.scenes;
}

Templates& Runtime::templates() {
    assert(running() && "no engine is running");
    return *parts_.templates;
}

Random& Runtime::random() {
    assert(running() && "no engine is running");
    return *parts_.random;
}

}  // namespace platform
