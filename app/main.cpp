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
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferenceStore.h"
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
};

// Start-up failures (no data directory, no scene to start in, no script to read) exit with this code, apart
// from the 1 of a command that failed.
constexpr int kCannotStart = 2;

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

// Commands from the script, else from standard input; in a window the script drives it as it would headless,
// and each frame it runs is drawn.
int runConsole(platform::Engine& engine, const Options& options, platform::WindowSession* window) {
    platform::Console console(engine);
    console.startInScene(engine.scenes().buildOrder().front());
    if (window != nullptr) {
        console.setWindow(window);
        console.setEndCheck([window] { return window->ended(); });
    }
    if (options.script.empty()) {
        return console.run(std::cin, std::cout);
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
        std::cerr << "strikeforce: no window: " << why << "; running headless, "
                  << (options.script.empty() ? "reading console commands from standard input"
                                             : "on the script")
                  << '\n';
        platform::Log::error("window: none: {}; running headless", why);
    }
    return session;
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
    CLI11_PARSE(app, argc, argv);
    if (*autoplayOption) {
        options.autoplay = autoplay.empty() ? "all" : autoplay;
    }
    if (std::string why; options.autoplay && !autoplay::rangeIsValid(*options.autoplay, why)) {
        std::cerr << "strikeforce: --autoplay: " << why << '\n';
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

    int exitCode = 0;
    {
        platform::PreferenceStore store;
        store.open(*dataDirectory / "prefs.db");
        platform::PreferenceStore::setCurrent(&store);

        const std::uint64_t seed = options.seed ? *options.seed : std::random_device{}();
        platform::Engine engine(options.assets, seed);
        if (!engine.scenes().readBuildSettings()) {
            std::cerr << "strikeforce: " << platform::Log::capture().last() << "; no scene to start in\n";
            exitCode = kCannotStart;
        } else if (engine.scenes().buildOrder().empty()) {
            std::cerr << "strikeforce: the build order in " << options.assets
                      << "/scenes/scenes.json is empty; no scene to start in\n";
            exitCode = kCannotStart;
        } else {
            // A window unless told otherwise; without a display (or a GL context) the game goes on headless.
            std::unique_ptr<platform::WindowSession> window =
                options.headless || options.autoplay ? nullptr : openWindow(engine, options);
            if (options.autoplay) {
                exitCode = autoplay::run(engine, options.assets, *options.autoplay, std::cout);
            } else if (window && options.script.empty()) {
                // A scene that cannot be loaded has said why in the log; the window stays, empty.
                engine.scenes().loadNow(engine.scenes().buildOrder().front());
                window->play();
            } else {
                exitCode = runConsole(engine, options, window.get());
            }
        }
        platform::PreferenceStore::setCurrent(nullptr);
    }
    platform::Log::closeSink();
    return exitCode;
}
