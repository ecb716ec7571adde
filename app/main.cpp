// The game: a window when one can be opened, or headless on simulated time, driven by the console.
#include <CLI/CLI.hpp>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "AutoplayEntry.h"
#include "platform/console/Console.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordedRun.h"
#include "platform/engine/ReplayedRun.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/window/KeyMap.h"
#include "platform/window/WindowInput.h"
#include "platform/window/WindowSession.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDirectory;
    std::optional<std::uint64_t> seed;
    std::string script;
    std::string log;
    std::string assets = STRIKEFORCE_ASSET_DIR;
    std::string size;
    bool fullscreen = false;
    std::optional<std::string> autoplay;  // the levels' range, once --autoplay is given
    std::string record;
    std::string replay;
};

// Start-up failures (no data directory, no scene to start in, no script to read, a recording that cannot be
// replayed) exit with this code, apart from the 1 of a command that failed.
constexpr int kCannotStart = 2;
// A replay whose run did not end as the recording's did.
constexpr int kNotAsRecorded = 3;

// "1280x720": both sides from 1 to 16384 pixels.
bool parseSize(const std::string& text, int& width, int& height) {
    const std::size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const auto side = [](std::string_view digits, int& value) {
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return !digits.empty() && result.ec == std::errc() && result.ptr == digits.data() + digits.size() &&
               value >= 1 && value <= 16384;
    };
    const std::string_view all(text);
    int w = 0;
    int h = 0;
    // Both or neither: a bad size leaves the default whole.
    if (!side(all.substr(0, cross), w) || !side(all.substr(cross + 1), h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

// A recording of a run about to start, when one is asked for; false when it cannot be made (said on
// standard error).
bool prepareRecording(const Options& options, std::uint64_t seed, bool keyClicks,
                      std::unique_ptr<platform::RecordedRun>& recording) {
    if (options.record.empty()) {
        return true;
    }
    std::string why;
    recording =
        platform::RecordedRun::prepare({options.record, options.assets, seed, "player", "", keyClicks}, why);
    if (!recording) {
        std::cerr << "strikeforce: --record: " << why << '\n';
    }
    return recording != nullptr;
}

bool startRecording(platform::RecordedRun* recording, platform::Engine& engine) {
    std::string why;
    if (recording != nullptr && !recording->start(engine, why)) {
        std::cerr << "strikeforce: --record: " << why << '\n';
        return false;
    }
    return true;
}

bool finishRecording(platform::RecordedRun* recording) {
    std::string why;
    if (recording != nullptr && !recording->finish(true, "", why)) {
        std::cerr << "strikeforce: --record: " << why << '\n';
        return false;
    }
    return true;
}

// Commands from the script, else from standard input; in a window the script drives it as it would headless,
// and each frame it runs is drawn (and recorded, when asked: its input only, as a player's would be).
int runConsole(platform::Engine& engine, const Options& options, platform::WindowSession* window,
               std::uint64_t seed) {
    std::unique_ptr<platform::RecordedRun> recording;
    if (!prepareRecording(options, seed, true, recording)) {
        return kCannotStart;
    }
    platform::Console console(engine);
    console.startInScene(engine.scenes().buildOrder().front());
    if (!startRecording(recording.get(), engine)) {
        return kCannotStart;
    }
    if (window != nullptr) {
        console.setWindow(window);
        console.setEndCheck([window] { return window->ended(); });
    }
    if (options.script.empty()) {
        const int exitCode = console.run(std::cin, std::cout);
        return finishRecording(recording.get()) ? exitCode : kCannotStart;
    }
    std::error_code error;
    if (std::filesystem::is_directory(options.script, error)) {
        std::cerr << "strikeforce: the script " << options.script << " is a directory\n";
        return kCannotStart;
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cerr << "strikeforce: cannot read the script " << options.script << ": " << std::strerror(errno)
                  << '\n';
        return kCannotStart;
    }
    const int exitCode = console.run(script, std::cout);
    if (!finishRecording(recording.get())) {
        return kCannotStart;
    }
    // A read that fails part-way ends the run like the end of the file would; say so rather than pass.
    if (script.bad()) {
        std::cerr << "strikeforce: reading the script " << options.script << " failed\n";
        return kCannotStart;
    }
    return exitCode;
}

// The window, or why there is none; the caller goes on headless then.
std::unique_ptr<platform::WindowSession> openWindow(platform::Engine& engine, const Options& options) {
    platform::WindowSession::Options settings;
    settings.window.fullscreen = options.fullscreen;
    if (!options.size.empty() && !parseSize(options.size, settings.window.width, settings.window.height)) {
        std::cerr << "strikeforce: --size wants WIDTHxHEIGHT such as 1280x720, not \"" << options.size
                  << "\"; the window opens at " << settings.window.width << "x" << settings.window.height
                  << '\n';
    }
    settings.keyMap = std::filesystem::path(options.assets) / "data" / "keymap.json";
    settings.fonts = std::filesystem::path(options.assets) / "data" / "fonts.json";
    std::string why;
    auto session = platform::WindowSession::open(engine, settings, why);
    if (!session) {
        const bool simulated = options.autoplay || !options.replay.empty();
        std::cerr << "strikeforce: no window: " << why << "; running headless, "
                  << (simulated                ? "on simulated time"
                      : options.script.empty() ? "reading console commands from standard input"
                                               : "on the script")
                  << '\n';
        platform::Log::error("window: none: {}; running headless", why);
    }
    return session;
}

// What cannot be asked for at once; why not.
bool optionsGoTogether(const Options& options, std::string& why) {
    if (!options.replay.empty() && (!options.record.empty() || options.autoplay || !options.script.empty())) {
        why = "--replay plays what its file holds: it takes no --record, --autoplay or --script";
        return false;
    }
    if (!options.record.empty() && !options.autoplay && options.headless) {
        why = "--record records a run in the window or the bot's (--autoplay), not a headless console's";
        return false;
    }
    return true;
}

// A recorded run played again: in the window paced to its frames' lengths, or headless as fast as they run.
int replayPlayer(platform::Engine& engine, platform::ReplayedRun& replayed, const Options& options,
                 platform::WindowSession* window) {
    if (window != nullptr) {
        window->watchOnly(replayed.header().screenWidth, replayed.header().screenHeight,
                          replayed.header().keyClicks);
    } else if (replayed.header().keyClicks) {
        // The recording's window clicked screen buttons for the key map's buttons; headless, a window's
        // input that hears nothing does the same from the replayed snapshot.
        auto clicks = std::make_unique<platform::WindowInput>(
            platform::KeyMap::load(std::filesystem::path(options.assets) / "data" / "keymap.json"));
        clicks->setListening(false);
        engine.input().addSource(std::move(clicks));
    }
    if (!engine.scenes().loadNow(engine.scenes().buildOrder().front())) {
        std::cerr << "strikeforce: --replay: the first scene could not be loaded\n";
        return kCannotStart;
    }
    replayed.attach(engine);
    if (window != nullptr) {
        window->playFrames([&replayed] { return replayed.nextFrame(); });
        if (replayed.framesGiven() < replayed.ending().frames) {
            std::cerr << "strikeforce: --replay: stopped at frame " << replayed.framesGiven() << " of "
                      << replayed.ending().frames << ": the window was closed\n";
            return 1;
        }
    } else {
        while (const auto seconds = replayed.nextFrame()) {
            engine.runFrame(*seconds);
        }
    }
    if (std::string why; !replayed.endedAsRecorded("", why)) {
        std::cerr << "strikeforce: --replay: the run did not end as recorded: " << why << '\n';
        return kNotAsRecorded;
    }
    std::cerr << "strikeforce: --replay: ended as recorded (" << replayed.ending().frames
              << " frames, the same preferences)\n";
    return 0;
}

// A player's run in the window, its input written down as it goes when asked.
int playInWindow(platform::Engine& engine, const Options& options, std::uint64_t seed,
                 platform::WindowSession& window) {
    std::unique_ptr<platform::RecordedRun> recording;
    if (!prepareRecording(options, seed, true, recording)) {
        return kCannotStart;
    }
    // A scene that cannot be loaded has said why in the log; the window stays, empty.
    engine.scenes().loadNow(engine.scenes().buildOrder().front());
    if (!startRecording(recording.get(), engine)) {
        return kCannotStart;
    }
    window.play();
    return finishRecording(recording.get()) ? 0 : kCannotStart;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app{"Strike Force: a mission-based first-person commando shooter."};
    app.add_flag("--headless", options.headless,
                 "Run without a window, on simulated time, driven by console commands");
    app.add_option("--data-dir", options.dataDirectory,
                   "Where progress and the log are kept (default: $XDG_DATA_HOME/strikeforce or "
                   "~/.local/share/strikeforce)");
    app.add_option("--seed", options.seed, "Seed of the random generator (default: a fresh one each run)");
    app.add_option("--script", options.script,
                   "Read console commands from this file instead of standard input");
    app.add_option("--log", options.log,
                   "Write the log to this file, or to standard error with - (default: "
                   "player.log in the data directory)");
    app.add_option("--assets", options.assets, "The folder of scenes, templates and data")
        ->check(CLI::ExistingDirectory);
    app.add_option("--size", options.size, "The window's size, WIDTHxHEIGHT (default 1280x720)");
    app.add_flag("--fullscreen", options.fullscreen, "Open the window over the whole screen");
    std::string autoplay;
    CLI::Option* autoplayOption =
        app.add_option("--autoplay", autoplay,
                       "Let the demo bot play from boot: all levels, or LEVELS such as 1-3, easy or hard:4-6")
            ->expected(0, 1);
    app.add_option("--record", options.record,
                   "Write the run's input, frame by frame, to this file (a window run or --autoplay)");
    app.add_option("--replay", options.replay,
                   "Play a recorded run again from its file, in the window or with --headless");
    CLI11_PARSE(app, argc, argv);
    if (*autoplayOption) {
        options.autoplay = autoplay.empty() ? "all" : autoplay;
    }
    if (std::string why; options.autoplay && !autoplay::rangeIsValid(*options.autoplay, why)) {
        std::cerr << "strikeforce: --autoplay: " << why << '\n';
        return kCannotStart;
    }
    if (std::string why; !optionsGoTogether(options, why)) {
        std::cerr << "strikeforce: " << why << '\n';
        return kCannotStart;
    }

    const auto dataDirectory = platform::DataDirectory::resolve(
        options.dataDirectory.empty() ? std::nullopt
                                      : std::optional<std::filesystem::path>(options.dataDirectory));
    if (!dataDirectory) {
        // The log is not open yet; the reason is the line the data directory gave.
        std::cerr << "strikeforce: no usable data directory (" << platform::Log::capture().last()
                  << "), so progress could not be kept; stopping\n";
        return kCannotStart;
    }
    if (options.log == "-") {
        platform::Log::openStandardError();
    } else if (!platform::Log::openFile(options.log.empty() ? *dataDirectory / "player.log"
                                                            : std::filesystem::path(options.log))) {
        platform::Log::openStandardError();
    }

    // A recording is checked whole, and its seed known, before anything starts.
    std::unique_ptr<platform::ReplayedRun> replayed;
    if (!options.replay.empty()) {
        std::string why;
        replayed = platform::ReplayedRun::open(options.replay, options.assets, why);
        if (!replayed) {
            std::cerr << "strikeforce: --replay: " << why << '\n';
            platform::Log::error("replay: {}", why);
            platform::Log::closeSink();
            return kCannotStart;
        }
        if (options.seed && *options.seed != replayed->header().seed) {
            std::cerr << "strikeforce: --replay: " << options.replay << " was recorded with seed "
                      << replayed->header().seed << ", not the --seed " << *options.seed << " given\n";
            platform::Log::closeSink();
            return kCannotStart;
        }
    }

    int exitCode = 0;
    {
        platform::PreferenceStore store;
        store.open(*dataDirectory / "prefs.db");
        platform::PreferenceStore::setCurrent(&store);

        const std::uint64_t seed = replayed       ? replayed->header().seed
                                   : options.seed ? *options.seed
                                                  : std::random_device{}();
        platform::Engine engine(options.assets, seed);
        // What the game lays out for headless; a window that only shows a run keeps it.
        const int headlessWidth = platform::Screen::width();
        const int headlessHeight = platform::Screen::height();
        if (!engine.scenes().readBuildSettings()) {
            std::cerr << "strikeforce: " << platform::Log::capture().last() << "; no scene to start in\n";
            exitCode = kCannotStart;
        } else if (engine.scenes().buildOrder().empty()) {
            std::cerr << "strikeforce: the build order in " << options.assets
                      << "/scenes/scenes.json is empty; no scene to start in\n";
            exitCode = kCannotStart;
        } else {
            std::string why;
            if (replayed && !replayed->prepare(store, why)) {
                std::cerr << "strikeforce: --replay: " << why << '\n';
                exitCode = kCannotStart;
            }
            // A window unless told otherwise; without a display (or a GL context) the game goes on headless.
            std::unique_ptr<platform::WindowSession> window =
                options.headless || exitCode != 0 ? nullptr : openWindow(engine, options);
            const autoplay::Options bot{options.assets, seed,          options.record,
                                        window.get(),   headlessWidth, headlessHeight};
            if (exitCode != 0) {
                // The replay could not start; said above.
            } else if (replayed && replayed->header().run == "bot") {
                exitCode = autoplay::replay(engine, *replayed, bot, std::cout);
            } else if (replayed) {
                exitCode = replayPlayer(engine, *replayed, options, window.get());
            } else if (options.autoplay) {
                exitCode = autoplay::run(engine, *options.autoplay, bot, std::cout);
            } else if (!window && !options.record.empty()) {
                std::cerr << "strikeforce: --record: there is no window to record the run in\n";
                exitCode = kCannotStart;
            } else if (window && options.script.empty()) {
                exitCode = playInWindow(engine, options, seed, *window);
            } else {
                exitCode = runConsole(engine, options, window.get(), seed);
            }
        }
        platform::PreferenceStore::setCurrent(nullptr);
    }
    platform::Log::closeSink();
    return exitCode;
}
