#include "frontend/openlink.h"

#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"

using namespace platform;

void openlink::openlinkMethod(const std::string& URL) {
    // The device refuses, with its own line, an address it must not open.
    Device::openUrl(URL);
}

REGISTER_TYPE(openlink) {
    type.operation("openlinkMethod", &openlink::openlinkMethod);
}
