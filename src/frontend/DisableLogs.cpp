/*
 * Flips the global log switch at start; nothing here turns it back.
 */
#include "frontend/DisableLogs.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

void DisableLogs::start() {
    platform::Log::setEnabled(false);
}

REGISTER_TYPE(DisableLogs) {}
