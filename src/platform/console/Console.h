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
class WindowCommands;

// The automation console: one command a line, one answer a line ("ok", a value, or "error: why"). Tests,
// benchmarks and acceptance scripts drive the headless game through it, by the names of its types.
class Console {
  public:
    struct Answer {
        std::string text;
        bool failed = false;
        bool quit = false;
    };

    // How much one `frames` or `wait` command may run: past these a count is refused rather than run for
    // hours or overflowed.
    struct Limits {
        long long frames = 10'000'000;
        double seconds = 86'400;  // a day of simulated time, for `wait` and for one frame's DT
    };

    explicit Console(Engine& engine);
    Console(Engine& engine, Limits limits);

    // The scene the game starts in, loaded when the first command that needs the running game arrives: the
    // `sim` and `pref set` settings before it are in place when its objects are created.
    void startInScene(std::string scene) { startScene_ = std::move(scene); }
    // The window's commands, in window mode; nothing headless.
    void setWindow(WindowCommands* window) { window_ = window; }
    // Asked after every command: true ends the run as `quit` would (the window was closed, say).
    void setEndCheck(std::function<bool()> ended) { ended_ = std::move(ended); }

    // Runs one line; nothing for blank lines and comments.
    std::optional<Answer> execute(std::string_view line);
    // Reads commands until the end of the input or `quit`, answering each at once. The exit code: 0 when no
    // command failed, 1 otherwise.
    int run(std::istream& in, std::ostream& out);

    static Answer ok() { return {"ok"}; }
    static Answer value(std::string text) { return {std::move(text)}; }
    static Answer error(std::string_view why);

    // Splits a command line into words; double quotes and brackets keep spaces. Escapes (\" \\ \n \r \t
    // \xNN) stay in the word as written: each value reads them back once, as answers print them.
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
    Answer screenshot(std::span<const std::string> words);
    Answer click(std::span<const std::string> words);
    Answer key(std::span<const std::string> words);
    Answer mouse(std::span<const std::string> words);
    Answer screenRect(std::span<const std::string> words);

    // "Type" or "Type@OBJECT": the type and the instance a path starts from.
    std::optional<Target> resolveTarget(std::string_view head, std::string& why);
    // "Type.field[2].name": where the value is.
    std::optional<Location> resolvePath(std::string_view path, std::string& why);

    // Loads the start scene, once, unless the command is a setting that must come before it.
    void startIfNeeded(std::string_view command, std::span<const std::string> words);

    Engine& engine_;
    Limits limits_;
    std::optional<std::string> startScene_;
    WindowCommands* window_ = nullptr;
    std::function<bool()> ended_;
};

}  // namespace platform
