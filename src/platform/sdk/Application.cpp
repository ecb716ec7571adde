/*
 * Connects the simulated platform setting to the engine: a service registered during static
 * initialization supplies the hook that puts it back to Android, platformNamed turns a typed word
 * into a value, and the registrations at the end give scripts the enum's names and a getter.
 */
#include "platform/sdk/Application.h"

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

// Every engine starts on an Android phone again.
const bool registered = PlatformServices::add(
    {"runtime platform", [] { Application::setPlatform(RuntimePlatform::Android); }, nullptr});

}  // namespace

// The match is exact and case-sensitive: "iphone" is known, "iPhone" is not. These words are
// separate from the script names below, so a new platform needs an entry in both.
std::optional<RuntimePlatform> Application::platformNamed(std::string_view word) {
    if (word == "android") {
        return RuntimePlatform::Android;
    }
    if (word == "iphone") {
        return RuntimePlatform::IPhonePlayer;
    }
    if (word == "other") {
        return RuntimePlatform::Other;
    }
    return std::nullopt;
}

REGISTER_ENUM(RuntimePlatform, {{"Android", RuntimePlatform::Android},
                                {"IPhonePlayer", RuntimePlatform::IPhonePlayer},
                                {"Other", RuntimePlatform::Other}});

// For scripts: `get Application.platform`.
REGISTER_TYPE(Application) {
    type.staticProperty("platform", &Application::platform);
}

}  // namespace platform
