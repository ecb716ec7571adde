#pragma once

#include <optional>
#include <string_view>

namespace platform {

// The kind of device the game believes it runs on. The ad networks take different identifiers on each;
// the simulated device is an Android phone unless `sim platform` says otherwise.
enum class RuntimePlatform { Android, IPhonePlayer, Other };

class Application {
  public:
    [[nodiscard]] static RuntimePlatform platform() { return platform_; }
    static void setPlatform(RuntimePlatform platform) { platform_ = platform; }

    // The console's words for them: "android", "iphone", "other".
    [[nodiscard]] static std::optional<RuntimePlatform> platformNamed(std::string_view word);

  private:
    static inline RuntimePlatform platform_ = RuntimePlatform::Android;
};

}  // namespace platform
