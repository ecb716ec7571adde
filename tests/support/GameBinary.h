#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"

namespace platform::testing {

// The game binary run whole, as a player or a script starts it, with what it wrote and how it ended.
struct GameRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `binary` with the arguments (each quoted for the shell), its output and errors kept in `scratch`.
inline GameRun runGame(const std::string& binary, const std::vector<std::string>& arguments,
                       const std::filesystem::path& scratch, const std::string& environment = "") {
    std::string command = environment.empty() ? "" : "env " + environment + " ";
    command += "'" + binary + "'";
    for (const std::string& argument : arguments) {
        command += " '" + argument + "'";
    }
    command += " >'" + (scratch / "out").string() + "' 2>'" + (scratch / "err").string() + "'";
    GameRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = readFile(scratch / "out");
    run.err = readFile(scratch / "err");
    return run;
}

// The game's assets copied to `into`, with the bot's settings changed as `edit` says (limits of time, say).
inline void copyAssets(const std::filesystem::path& into, const nlohmann::json& botEdits) {
    std::filesystem::copy(STRIKEFORCE_ASSET_DIR, into, std::filesystem::copy_options::recursive);
    const std::filesystem::path settings = into / "data" / "bot.json";
    nlohmann::json bot = nlohmann::json::parse(readFile(settings));
    bot.merge_patch(botEdits);
    std::ofstream(settings) << bot.dump(2) << '\n';
}

// What a data directory's store holds, key by key.
inline std::vector<PreferenceStore::Entry> storeContents(const std::filesystem::path& dataDirectory) {
    PreferenceStore store;
    EXPECT_TRUE(store.open(dataDirectory / "prefs.db")) << dataDirectory;
    return store.contents();
}

}  // namespace platform::testing
