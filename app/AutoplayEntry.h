#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace platform {
class Engine;
}

// The demo bot as the binary starts it, apart from main() so that a build without the game (the engine's
// fixture) can leave it out.
namespace autoplay {

// Whether the range given to --autoplay can be played; why not, when it cannot.
[[nodiscard]] bool rangeIsValid(const std::string& range, std::string& why);
// Plays the range from boot, headless, as fast as frames run; the exit code.
int run(platform::Engine& engine, const std::filesystem::path& assetDirectory, const std::string& range,
        std::ostream& out);

}  // namespace autoplay
