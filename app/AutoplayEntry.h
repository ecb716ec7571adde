#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <string>

namespace platform {
class Engine;
class ReplayedRun;
class WindowSession;
}  // namespace platform

// The demo bot as the binary starts it, apart from main() so that a build without the game (the engine's
// fixture) can leave it out.
namespace autoplay {

struct Options {
    std::filesystem::path assets;
    std::uint64_t seed = 0;
    std::filesystem::path record;  // where the run's input is written; empty for none
    // The window that shows the run, paced to real time; headless (as fast as frames run) without one.
    platform::WindowSession* window = nullptr;
    // The screen the game lays out for when headless, which a window showing the run keeps.
    int screenWidth = 1;
    int screenHeight = 1;
};

// Whether the range given to --autoplay can be played; why not, when it cannot.
[[nodiscard]] bool rangeIsValid(const std::string& range, std::string& why);
// Plays the range from boot; the exit code.
int run(platform::Engine& engine, const std::string& range, const Options& options, std::ostream& out);
// Plays a recording of a bot's run again, the bot only watching and reporting; the exit code: the run's own
// when it ended as recorded, 3 when it did not, 2 when it cannot start.
int replay(platform::Engine& engine, platform::ReplayedRun& replayed, const Options& options,
           std::ostream& out);

}  // namespace autoplay
