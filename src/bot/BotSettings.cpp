/*
 * Reads the bot's settings file and returns them only when every check has passed. The checks run
 * from the file through its keys to the single values, and the first that fails writes why and
 * ends the reading, so a caller gets complete settings or none.
 */
#include "bot/BotSettings.h"

#include <fstream>
#include <set>

std::optional<BotSettings> BotSettings::read(const std::filesystem::path& file, std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = file.string() + " cannot be read";
        return std::nullopt;
    }
    // With exceptions turned off, broken JSON gives a discarded value, which is not an object and
    // so fails the same check.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (!document.is_object()) {
        why = file.string() + " is not a JSON object";
        return std::nullopt;
    }
    // Checked both ways: a misspelt key is reported as unknown, and a key left out as missing. The
    // defaults in the struct therefore never stand in for a key absent from the file.
    static const std::set<std::string> kKeys{"clock",           "frameSeconds",    "levelSecondsLimit",
                                             "runSecondsLimit", "retriesPerLevel", "playScene",
                                             "screens",         "fighter"};
    for (const auto& [key, value] : document.items()) {
        if (kKeys.count(key) == 0) {
            why = file.string() + ": unknown setting \"" + key + "\"";
            return std::nullopt;
        }
    }
    // The lookups below rely on this: operator[] on a const document must not be given a missing
    // key.
    for (const auto& key : kKeys) {
        if (!document.contains(key)) {
            why = file.string() + ": \"" + key + "\" is missing";
            return std::nullopt;
        }
    }
    BotSettings settings;
    const auto clock = document["clock"].is_string()
                           ? platform::LocalDateTime::parse(document["clock"].get<std::string>())
                           : std::nullopt;
    if (!clock) {
        why = file.string() + ": \"clock\" wants a moment such as \"2027-01-01T10:00\"";
        return std::nullopt;
    }
    settings.clock = *clock;
    const auto positive = [&](const char* key, double& into) {
        const nlohmann::json& value = document[key];
        if (!value.is_number() || !(value.get<double>() > 0)) {
            why = file.string() + ": \"" + key + "\" wants a number above 0";
            return false;
        }
        into = value.get<double>();
        return true;
    };
    // Stops at the first value refused, so why names that one.
    if (!positive("frameSeconds", settings.frameSeconds) ||
        !positive("levelSecondsLimit", settings.levelSecondsLimit) ||
        !positive("runSecondsLimit", settings.runSecondsLimit)) {
        return std::nullopt;
    }
    const nlohmann::json& retries = document["retriesPerLevel"];
    // A number written as 1.0 is refused, since it is parsed as floating point; 0 means no replay.
    if (!retries.is_number_integer() || retries.get<int>() < 0) {
        why = file.string() + ": \"retriesPerLevel\" wants a whole number from 0";
        return std::nullopt;
    }
    settings.retriesPerLevel = retries.get<int>();
    if (!document["playScene"].is_string() || document["playScene"].get<std::string>().empty()) {
        why = file.string() + ": \"playScene\" wants a scene's name";
        return std::nullopt;
    }
    settings.playScene = document["playScene"].get<std::string>();
    if (!document["screens"].is_object() || !document["fighter"].is_object()) {
        why = file.string() + ": \"screens\" and \"fighter\" want objects";
        return std::nullopt;
    }
    settings.screens = document["screens"];
    settings.fighter = document["fighter"];
    return settings;
}
