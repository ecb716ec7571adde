// The game: a window when one can be opened, or headless on simulated time, driven by the console.
#include <CLI/CLI.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

struct Options {
    bool headless = false;
    std::string dataDirectory;
    std::optional<std::uint64_t> seed;
    std::string script;
    std::string log;
    std::string assets = STRIKEFORCE_ASSET_DIR;
};

int runConsole(platform::Engine& engine, const Options& options) {
    platform::Console console(engine);
    if (options.script.empty()) {
        return console.run(std::cin, std::cout);
    }
    std::ifstream script(options.script);
    if (!script) {
        std::cout << "error: cannot read the script " << options.script << '\n';
        return 1;
    }
    return console.run(script, std::cout);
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
    CLI11_PARSE(app, argc, argv);

    const auto dataDirectory = platform::DataDirectory::resolve(
        options.dataDirectory.empty() ? std::nullopt
                                      : std::optional<std::filesystem::path>(options.dataDirectory));
    if (!dataDirectory) {
        std::cerr << "strikeforce: no usable data directory, so progress could not be kept; stopping\n";
        return 1;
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
        if (engine.scenes().readBuildSettings() && !engine.scenes().buildOrder().empty()) {
            engine.scenes().loadNow(engine.scenes().buildOrder().front());
        }
        if (!options.headless) {
            std::cerr
                << "strikeforce: this build has no window yet; running headless, reading console commands "
                   "from standard input\n";
        }
        exitCode = runConsole(engine, options);
        platform::PreferenceStore::setCurrent(nullptr);
    }
    platform::Log::closeSink();
    return exitCode;
}
