#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/device/LocalDateTime.h"

// The demo bot's tunables, from assets/data/bot.json, checked whole when read. The screens' and the fighter's
// own sections are handed to them to check.
struct BotSettings {
    // The phone's local clock when the run starts, so that a run does not hang on the day it is made.
    platform::LocalDateTime clock;
    // Each frame's length in game seconds.
    double frameSeconds = 1.0 / 60;
    // A level not over after this much game time is given up, and a whole run after its limit.
    double levelSecondsLimit = 900;
    double runSecondsLimit = 14400;
    // A lost level is played again this many times before the run ends.
    int retriesPerLevel = 1;
    // The scene in which levels are played.
    std::string playScene = "gameplay";
    nlohmann::json screens = nlohmann::json::object();
    nlohmann::json fighter = nlohmann::json::object();

    // Std::nullopt, with why, when the file cannot be used.
    [[nodiscard]] static std::optional<BotSettings> read(const std::filesystem::path& file, std::string& why);
};
