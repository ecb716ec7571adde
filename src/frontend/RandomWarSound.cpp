/*
 * Registers the type with no fields or operations to expose.
 */
#include "frontend/RandomWarSound.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(RandomWarSound) {}
