/*
 * Reaches the share plugin in three checked steps: a class by name, an object from its static
 * field, then a method of that object. Each step logs one error on a wrong name and returns an
 * empty or false result, so the caller can stop there.
 */
#include "platform/sdk/SharePlugin.h"

#include "platform/core/ValueTypes.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace platform {

std::optional<PluginClass> PluginClass::forName(std::string_view name) {
    if (name != ShareClass::kClassName) {
        Log::error("plugins: no class {} on this device", name);
        return std::nullopt;
    }
    return PluginClass(std::string(name));
}

PluginObject PluginClass::getStatic(std::string_view field) const {
    if (field != "instance") {
        Log::error("plugins: {} has no static field {}", name_, field);
        return {};
    }
    return PluginObject(name_);
}

bool PluginObject::call(std::string_view method, const std::string& argument) const {
    // A failed getStatic hands back an object without a class name, which ends here.
    if (!valid()) {
        Log::error("plugins: {} called on no object", method);
        return false;
    }
    if (method != "ShareOnClick") {
        Log::error("plugins: {} has no method {}", className_, method);
        return false;
    }
    ShareClass::ShareOnClick(argument);
    return true;
}

void ShareClass::ShareOnClick(const std::string& text) {
    Device::recordSharedText(text);
    // Calling an empty std::function would throw.
    if (clipboard_) {
        clipboard_(text);
    }
    Log::log("share: {}", values::escape(text));
}

}  // namespace platform
