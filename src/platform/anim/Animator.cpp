/*
 * Registers Animator's enabled property and its parameter operations with the type registry, so
 * that they can be reached by name. The string given as an operation's first argument names the
 * parameter to set, reset or read.
 */
#include "platform/anim/Animator.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(Animator) {
    type.property("enabled", &Animator::enabled, &Animator::setEnabled)
        .operation("setInteger", &Animator::setInteger)
        .operation("getInteger", &Animator::getInteger)
        .operation("setFloat", &Animator::setFloat)
        .operation("getFloat", &Animator::getFloat)
        .operation("setBool", &Animator::setBool)
        .operation("getBool", &Animator::getBool)
        .operation("setTrigger", &Animator::setTrigger)
        .operation("resetTrigger", &Animator::resetTrigger)
        .operation("isTriggerSet", &Animator::isTriggerSet);
}

}  // namespace platform
