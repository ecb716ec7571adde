/*
 * Registers a clip's name and length as fields of its type.
 */
#include "platform/anim/AnimationClip.h"

#include "platform/core/TypeRegistry.h"

namespace platform {

REGISTER_TYPE(AnimationClip) {
    type.field("name", &AnimationClip::name).field("length", &AnimationClip::length);
}

}  // namespace platform
