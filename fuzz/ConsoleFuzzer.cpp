// Feeds arbitrary lines to the console on a headless engine: every line gets at most one answer, each on one
// line, and nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/console/Console.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A small world of the engine's own components, and a store, in a folder of the fuzzer's own.
struct Stage {
    std::filesystem::path root;
    std::unique_ptr<platform::PreferenceStore> store;
    std::unique_ptr<platform::Engine> engine;

    Stage() {
        // In memory where there is such a folder: every stored preference is synced to disk.
        std::error_code missing;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", missing)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "strikeforce-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        root = pattern;
        std::filesystem::create_directories(root / "assets" / "scenes");
        std::ofstream(root / "assets" / "scenes" / "scenes.json") << R"({"buildOrder": ["depot", "yard"]})";
        std::ofstream(root / "assets" / "scenes" / "depot.json") << R"({"objects": [
            {"id": "panel", "name": "Panel", "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]}},
            {"id": "caption", "parent": "panel", "components": [{"type": "Text", "text": "Coins:\tten"}]},
            {"id": "pay", "components": [{"type": "Button"}, {"type": "BoxCollider"}]},
            {"id": "switch", "active": false, "components": [{"type": "Toggle"}]}
        ]})";
        std::ofstream(root / "assets" / "scenes" / "yard.json") << R"({"objects": [{"id": "gate"}]})";
        store = std::make_unique<platform::PreferenceStore>();
        store->open(root / "prefs.db");
        platform::PreferenceStore::setCurrent(store.get());
        engine = std::make_unique<platform::Engine>(root / "assets", 1);
        engine->scenes().readBuildSettings();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage() {
        engine.reset();
        platform::PreferenceStore::setCurrent(nullptr);
        store.reset();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

bool printable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    platform::Log::setCapturing(true);
    platform::Log::capture().clear();
    stage.engine->scenes().loadNow("depot");

    // The console scripts of the tests are the seeds: of their "COMMAND => ANSWER" lines only the command is
    // fed. A few frames a command keep each run short.
    std::string script;
    std::size_t lines = 0;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    for (std::string line; std::getline(in, line); ++lines) {
        script += line.substr(0, line.find(" => ")) + '\n';
    }
    platform::Console console(*stage.engine, platform::Console::Limits{120, 2});
    std::istringstream commands(script);
    std::ostringstream out;
    const int exitCode = console.run(commands, out);

    const std::string answers = out.str();
    std::size_t answerLines = 0;
    for (const char c : answers) {
        if (c == '\n') {
            ++answerLines;
        } else if (!printable(c)) {
            std::abort();  // an answer broke its line
        }
    }
    if (answerLines > lines || (exitCode != 0 && exitCode != 1) ||
        (!answers.empty() && answers.back() != '\n')) {
        std::abort();
    }
    return 0;
}
