#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Location.h"

namespace platform {

class Behaviour;
class Engine;
class GameObject;
class TypeInfo;

// The automation console: one command a line, one answer a line ("ok", a value, or "error: why"). Tests,
// benchmarks and acceptance scripts drive the headless game through it, by the names of its types.
class Console {
  public:
    struct Answer {
        std::string text;
        bool failed = false;
        bool quit = false;
    };

    explicit Console(Engine& engine);

    // Runs one line; nothing for blank lines and comments.
    std::optional<Answer> execute(std::string_view line);
    // Reads commands until the end of the input or `quit`, answering each at once. The exit code: 0 when no
    // command failed, 1 otherwise.
    int run(std::istream& in, std::ostream& out);

    static Answer ok() { return {"ok"}; }
    static Answer value(std::string text) { return {std::move(text)}; }
    static Answer error(std::string_view why);

    // Splits a command line into words; double quotes and brackets keep spaces, and \" \\ \n \t are read
    // as in answers.
    static bool splitWords(std::string_view line, std::vector<std::string>& words, std::string& why);

  private:
    struct Target {
        const TypeInfo* type = nullptr;
        Behaviour* behaviour = nullptr;  // the instance the path is walked from, if any ...
        void* instance = nullptr;        // ... as its own type
        GameObject* object = nullptr;    // the object it is on
    };

    Answer load(std::span<const std::string> words);
    Answer frames(std::span<const std::string> words);
    Answer wait(std::span<const std::string> words);
    Answer call(std::span<const std::string> words);
    Answer get(std::span<const std::string> words);
    Answer set(std::span<const std::string> words);
    Answer pref(std::span<const std::string> words);
    Answer press(std::span<const std::string> words);
    Answer drag(std::span<const std::string> words);
    Answer scene(std::span<const std::string> words);
    Answer active(std::span<const std::string> words);
    Answer log(std::span<const std::string> words);
    Answer sim(std::span<const std::string> words);

    // "Type" or "Type@OBJECT": the type and the instance a path starts from.
    std::optional<Target> resolveTarget(std::string_view head, std::string& why);
    // "Type.field[2].name": where the value is.
    std::optional<Location> resolvePath(std::string_view path, std::string& why);

    Engine& engine_;
};

}  // namespace platform
