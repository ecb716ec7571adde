#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "bot/AutoplayRange.h"

namespace platform {
class Engine;
}
class DemoBot;

// A run of the demo bot from boot: its settings read, the phone's clock set, the bot added to the engine's
// input and the first scene loaded; then frame after frame of simulated time until the bot is done. Whoever
// runs the frames (headless as fast as they go, or a window at real time) asks it for each one's length.
class Autoplay {
  public:
    // Nothing, with why, when the bot's settings cannot be used or there is no scene to start in. A bot that
    // does not act only watches the run (a replay of one of its own) and reports and ends it as it would.
    [[nodiscard]] static std::unique_ptr<Autoplay> start(platform::Engine& engine,
                                                         const std::filesystem::path& assetDirectory,
                                                         const AutoplayRange& range, std::ostream& out,
                                                         std::string& why, bool acting = true);

    // The next frame's length; nothing when the run is over (the summary is written then) or the frames'
    // lengths have run out.
    [[nodiscard]] std::optional<double> nextFrame();
    // One frame; false once there is none to run.
    bool step();
    // Headless: frames back to back, as fast as they run, until the run is over. The exit code.
    int runToEnd();
    // Ends the run where it is (its window was closed): the level in play is given up, the summary written.
    void stop();
    [[nodiscard]] bool finished() const;
    [[nodiscard]] int exitCode() const;
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    [[nodiscard]] DemoBot& bot() { return bot_; }

    // Where the frames' lengths come from (a replay); by default every frame is the bot's own length.
    void setFrameLengths(std::function<std::optional<double>()> lengths) { lengths_ = std::move(lengths); }

  private:
    Autoplay(platform::Engine& engine, DemoBot& bot, double frameSeconds, double runSecondsLimit)
        : engine_(engine), bot_(bot), frameSeconds_(frameSeconds), runSecondsLimit_(runSecondsLimit) {}

    platform::Engine& engine_;
    DemoBot& bot_;  // one of the engine's input sources, which owns it
    double frameSeconds_;
    double runSecondsLimit_;
    std::function<std::optional<double>()> lengths_;
};
