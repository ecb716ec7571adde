/*
 * Registers the component with no fields and no operations.
 */
#include "frontend/rotatenew.h"

#include "platform/core/TypeRegistry.h"

REGISTER_TYPE(rotatenew) {}
