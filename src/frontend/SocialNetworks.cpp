#include "frontend/SocialNetworks.h"

#include "platform/core/TypeRegistry.h"

using namespace platform;

void SocialNetworks::ShareURL(const std::string& title, const std::string& url) {
    // The bridge says why in its own line when the plugin is not there.
    shareClass = PluginClass::forName(ShareClass::kClassName);
    if (!shareClass) {
        return;
    }
    instance = shareClass->getStatic("instance");
    instance.call("ShareOnClick", title + "\n" + url);
}

REGISTER_TYPE(SocialNetworks) {
    type.staticOperation("ShareURL", &SocialNetworks::ShareURL);
}
