/*
 * Turns the words that follow `input` into calls on a ConsoleInputSource and wraps the outcome in
 * a Console::Answer. Without words it only reads the source and lists what is held. Otherwise the
 * first word picks the branch, and the number of words must match exactly. Names are unescaped on
 * the way in and escaped again when listed.
 */
#include "platform/console/InputCommand.h"

#include "platform/core/ValueTypes.h"
#include "platform/input/ConsoleInputSource.h"

namespace platform {
namespace {

constexpr const char* kUsage =
    "usage: input, input axis NAME VALUE, input button NAME down|up|tap, input pointer X Y, or input clear";

// A name is written as the console reads it back: quoted when it would not stay one word.
std::string word(const std::string& name) {
    const std::string escaped = values::escape(name);
    // A bare name must survive both word splitting and the NAME=VALUE form, so `Fire` stays as it
    // is while `Move X` becomes `"Move X"`. An empty name is quoted too, as it would otherwise
    // vanish from the list.
    if (!name.empty() && escaped == name && name.find_first_of(" \"=#[]") == std::string::npos) {
        return name;
    }
    std::string quoted = "\"";
    for (const char c : escaped) {
        quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    }
    return quoted + "\"";
}

Console::Answer held(const ConsoleInputSource& source) {
    std::string text;
    auto add = [&text](const std::string& item) { text += (text.empty() ? "" : " ") + item; };
    for (const std::string& name : source.heldButtons()) {
        add(word(name));
    }
    for (const auto& [name, value] : source.axes()) {
        add(word(name) + "=" + floatType()->format(&value));
    }
    return Console::value(text.empty() ? "none" : text);
}

}  // namespace

Console::Answer InputCommand::run(ConsoleInputSource& source, std::span<const std::string> words) {
    if (words.empty()) {
        return held(source);
    }
    const std::string& what = words[0];
    if (what == "clear" && words.size() == 1) {
        source.clear();
        return Console::ok();
    }
    if (what == "axis" && words.size() == 3) {
        float value = 0;
        std::string why;
        // The number is parsed before the source is touched, so a bad value leaves the axis as it
        // was.
        if (!floatType()->parse(words[2], &value, why)) {
            return Console::error("input axis " + words[1] + ": " + why);
        }
        // Names are read like string values, escapes included.
        if (!source.setAxis(values::unescape(words[1]), value)) {
            return Console::error("input axis: the name is empty");
        }
        return Console::ok();
    }
    if (what == "button" && words.size() == 3) {
        const std::string name = values::unescape(words[1]);
        const std::string& phase = words[2];
        if (phase != "down" && phase != "up" && phase != "tap") {
            return Console::error("input button " + name + ": expected down, up or tap, got \"" + phase +
                                  "\"");
        }
        // The phase was checked above, so whatever is neither down nor up here is a tap.
        const bool taken = phase == "down" ? source.press(name)
                           : phase == "up" ? source.release(name)
                                           : source.tap(name);
        if (!taken) {
            return Console::error("input button: the name is empty");
        }
        return Console::ok();
    }
    if (what == "pointer" && words.size() == 3) {
        Vector2 at;
        std::string why;
        // Parsing stops at the first bad coordinate, so `why` speaks of that one, and the pointer
        // moves only when both are read.
        if (!floatType()->parse(words[1], &at.x, why) || !floatType()->parse(words[2], &at.y, why)) {
            return Console::error("input pointer: " + why);
        }
        if (!source.placePointer(at)) {
            return Console::error("input pointer: the point is not on any screen");
        }
        return Console::ok();
    }
    // Also reached by a known word with the wrong count, such as `input clear now`.
    return Console::error(kUsage);
}

}  // namespace platform
