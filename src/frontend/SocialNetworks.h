#pragma once

#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/sdk/SharePlugin.h"

// Sharing through the phone's share plugin.
class SocialNetworks : public platform::Behaviour {
  public:
    static inline std::optional<platform::PluginClass> shareClass;
    static inline platform::PluginObject instance;

    // Hands the plugin the title and the address on two lines.
    static void ShareURL(const std::string& title, const std::string& url);
};
