#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "bot/AutoplayRange.h"

namespace platform {
class Engine;
}
class DemoBot;

// A run of the demo bot from boot: its settings read, the phone's clock set, the bot added to the engine's
// input and the first scene loaded; then frame after frame of simulated time until the bot is done.
class Autoplay {
  public:
    // Nothing, with why, when the bot's settings cannot be used or there is no scene to start in.
    [[nodiscard]] static std::unique_ptr<Autoplay> start(platform::Engine& engine,
                                                         const std::filesystem::path& assetDirectory,
                                                         const AutoplayRange& range, std::ostream& out,
                                                         std::string& why);

    // One frame; false once the run is over (the summary is written then).
    bool step();
    // Headless: frames back to back, as fast as they run, until the run is over. The exit code.
    int runToEnd();
    [[nodiscard]] int exitCode() const;
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    [[nodiscard]] DemoBot& bot() { return bot_; }

  private:
    Autoplay(platform::Engine& engine, DemoBot& bot, double frameSeconds, double runSecondsLimit)
        : engine_(engine), bot_(bot), frameSeconds_(frameSeconds), runSecondsLimit_(runSecondsLimit) {}

    platform::Engine& engine_;
    DemoBot& bot_;  // one of the engine's input sources, which owns it
    double frameSeconds_;
    double runSecondsLimit_;
};
