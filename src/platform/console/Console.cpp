#include "platform/console/Console.h"

#include <any>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>

#include "platform/console/InputCommand.h"
#include "platform/console/WindowCommands.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/SimControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerDrag.h"
#include "platform/ui/UiLayout.h"

namespace platform {
namespace {

// The length of a frame in seconds, used by wait and by frames when no DT is given.
constexpr double kDefaultFrame = 1.0 / 60.0;

// Puts exactly one space between words whatever the line had, so log count a   b looks for "a b".
// Text whose spacing matters has to be quoted, which makes it a single word.
std::string joined(std::span<const std::string> words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i == 0 ? "" : " ") + words[i];
    }
    return text;
}

// from_chars stops at the first character it can't use and still reports success, so the end
// pointer is compared too: "12" passes, "12x" does not. Numbers too large for long long fail
// through ec. The count may be written even when false is returned, so it is only meaningful on
// true.
bool parseCount(std::string_view text, long long& count) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, count);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && count >= 0;
}

// from_chars also reads "inf" and "nan" as numbers, hence the isfinite test. Zero passes here; a
// caller that needs a positive length, as frames does, tests that itself.
bool parseSeconds(std::string_view text, double& seconds) {
    const char* end = text.data() + text.size();
    auto result = std::from_chars(text.data(), end, seconds);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(seconds) &&
           seconds >= 0;
}

// Values escape what they print; this catches the rest (an object id from a file, say), so that a driver
// always reads one answer a line.
std::string oneLine(std::string_view text) {
    std::string out;
    for (const char c : text) {
        // Plain char may be signed, and then the bytes of non-ASCII UTF-8 text would be negative,
        // compare below 0x20 and be escaped. As unsigned they are 0x80 or more and pass through
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7f ? values::escape(std::string_view(&c, 1)) : std::string(1, c);
    }
    return out;
}

// A path after the type: names, ".name" and "[index]".
struct Step {
    // A step is one or the other: with index set it is "[n]" and the name is empty, otherwise it
    // is ".name".
    std::string name;
    std::optional<std::size_t> index;
};

// Cuts ".items[2].x" into the name items, the index 2 and the name x. The path must begin with '.'
// or '['; an empty path succeeds with no steps. Steps are appended as they are read, so after a
// failure the vector may hold the ones before the bad part.
bool splitSteps(std::string_view path, std::vector<Step>& steps, std::string& why) {
    std::size_t at = 0;
    while (at < path.size()) {
        if (path[at] == '.') {
            ++at;
            const std::size_t end = path.find_first_of(".[", at);
            // The name runs to the next '.' or '[' or, with neither, to the end of the path. That
            // delimiter isn't consumed, because the next turn of the loop uses it to tell which
            // kind of step follows.
            const std::string_view name = path.substr(at, end == std::string_view::npos ? end : end - at);
            if (name.empty()) {
                why = "empty name in \"" + std::string(path) + "\"";
                return false;
            }
            steps.push_back({std::string(name), std::nullopt});
            at = end == std::string_view::npos ? path.size() : end;
        } else if (path[at] == '[') {
            const std::size_t close = path.find(']', at);
            std::size_t index = 0;
            const char* begin = path.data() + at + 1;
            // Without a closing bracket the range runs to the end of the path, so from_chars still
            // gets a valid range; the test of close below then refuses the step. As the index is
            // unsigned, "[-1]" fails to parse, and "[2x]" fails because the number ends before the
            // bracket.
            const char* end = path.data() + (close == std::string_view::npos ? path.size() : close);
            auto result = std::from_chars(begin, end, index);
            if (close == std::string_view::npos || result.ec != std::errc() || result.ptr != end ||
                begin == end) {
                why = "bad index in \"" + std::string(path) + "\"";
                return false;
            }
            steps.push_back({"", index});
            at = close + 1;
        } else {
            why = "expected . or [ in \"" + std::string(path) + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace

Console::Console(Engine& engine) : Console(engine, Limits{}) {}

Console::Console(Engine& engine, Limits limits) : engine_(engine), limits_(limits) {}

// The reason often quotes the caller's own words, so it is escaped before it becomes part of the
// answer.
Console::Answer Console::error(std::string_view why) {
    return {"error: " + values::escape(why), true};
}

// Splits set Foo.list [1, 2] # note into three words: set, Foo.list and [1, 2]. Spaces and tabs
// separate words. A blank line or a line with only a comment succeeds with no words, while "" in
// quotes gives one empty word. The only failure is a quote that isn't closed.
bool Console::splitWords(std::string_view line, std::vector<std::string>& words, std::string& why) {
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
            ++at;
        }
        if (at >= line.size()) {
            break;
        }
        // A '#' that starts a word starts a comment; inside a word ("bomb#3") it is part of the word.
        if (line[at] == '#') {
            break;
        }
        std::string word;
        if (line[at] == '"') {
            ++at;
            bool closed = false;
            while (at < line.size()) {
                const char c = line[at++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // An escape stays as written, for the value's own reading; only an escaped quote must not
                // end the word.
                word += c;
                // The character after a backslash is taken along with it, so an escaped backslash
                // can't be mistaken for the start of another escape: in "a\\" the second backslash
                // belongs to the first, and the quote after it closes the word.
                if (c == '\\' && at < line.size()) {
                    word += line[at++];
                }
            }
            if (!closed) {
                why = "unclosed quote";
                return false;
            }
        } else {
            // Spaces inside brackets belong to the word: "[1, 2, 3]" is one value.
            int depth = 0;
            // While depth is above zero a space doesn't end the word, so an opening bracket
            // without its partner takes in the rest of the line. Nested lists work because depth
            // counts each bracket. A quote or '#' met here is an ordinary character and stays in
            // the word.
            while (at < line.size() && (depth > 0 || (line[at] != ' ' && line[at] != '\t'))) {
                depth += line[at] == '[' ? 1 : line[at] == ']' ? -1 : 0;
                word += line[at++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// Gives no answer for a line without words, which run passes over without printing. A line that
// can't be split is answered with an error before the start scene is touched.
std::optional<Console::Answer> Console::execute(std::string_view line) {
    std::vector<std::string> words;
    std::string why;
    if (!splitWords(line, words, why)) {
        return error(why);
    }
    if (words.empty()) {
        return std::nullopt;
    }
    const std::string& command = words[0];
    // A view into words, not a copy: words must stay unchanged until the handler has returned.
    const std::span<const std::string> rest = std::span<const std::string>(words).subspan(1);
    // This comes before the dispatch so that the handlers find the start scene's objects in place.
    // It applies to load, quit and unknown commands as well.
    startIfNeeded(command, rest);
    if (command == "load") {
        return load(rest);
    }
    if (command == "frames") {
        return frames(rest);
    }
    if (command == "wait") {
        return wait(rest);
    }
    if (command == "call") {
        return call(rest);
    }
    if (command == "get") {
        return get(rest);
    }
    if (command == "set") {
        return set(rest);
    }
    if (command == "pref") {
        return pref(rest);
    }
    if (command == "press") {
        return press(rest);
    }
    if (command == "drag") {
        return drag(rest);
    }
    if (command == "scene") {
        return scene(rest);
    }
    if (command == "active") {
        return active(rest);
    }
    if (command == "log") {
        return log(rest);
    }
    if (command == "sim") {
        return sim(rest);
    }
    if (command == "input") {
        return InputCommand::run(engine_.consoleInput(), rest);
    }
    if (command == "screenshot") {
        return screenshot(rest);
    }
    if (command == "click") {
        return click(rest);
    }
    if (command == "key") {
        return key(rest);
    }
    if (command == "mouse") {
        return mouse(rest);
    }
    if (command == "screenrect") {
        return screenRect(rest);
    }
    if (command == "quit") {
        // The flag only marks the answer; run prints it first and then stops reading.
        Answer answer = ok();
        answer.quit = true;
        return answer;
    }
    return error("unknown command \"" + command + "\"");
}

// Loads the start scene once, before the first command that isn't a setting. For example, sim
// clock and pref set leave it waiting, so that they can take effect before the scene's objects
// exist, while pref get and sim app pause bring it in first.
void Console::startIfNeeded(std::string_view command, std::span<const std::string> words) {
    if (!startScene_) {
        return;
    }
    // The simulated device's settings and stored preferences are what the scene's objects read as they are
    // created. The app's pause and resume, the ad and form on screen and the banners are the running game's,
    // so those need it.
    const std::string_view what = words.empty() ? std::string_view() : std::string_view(words[0]);
    // Here words holds what follows the command, so sim consent form arrives as "consent" and
    // "form", which is the size of 2 tested. Any other form of sim consent counts as a setting and
    // doesn't load the scene.
    const bool onScreen =
        what == "app" || what == "ad" || what == "banners" ||
        (what == "consent" && words.size() == 2 &&
         (words[1] == "form" || words[1] == "accept" || words[1] == "decline" || words[1] == "error"));
    const bool setting = (command == "sim" && !onScreen) || (command == "pref" && what == "set");
    if (setting) {
        return;
    }
    // Moving the string out leaves the optional still engaged, so it has to be reset explicitly.
    // Without that, the next command would load a scene again; with it, a failed load isn't tried
    // a second time either.
    const std::string scene = std::move(*startScene_);
    startScene_.reset();
    // A scene that cannot be loaded has said why in the log; the command still runs, without it.
    engine_.scenes().loadNow(scene);
}

// Reads until the input ends, a command asks to quit or ended_ says so. A failed command doesn't
// stop the script, but it makes the result 1 even if all later commands succeed.
int Console::run(std::istream& in, std::ostream& out) {
    bool anyFailed = false;
    std::string line;
    while (std::getline(in, line)) {
        // Scripts written on another system end their lines in CR LF.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const auto answer = execute(line);
        if (!answer) {
            continue;
        }
        // Flushed after each answer, since a driver that waits for the answer before it sends its
        // next line would otherwise wait for text still sitting in a buffer.
        out << oneLine(answer->text) << '\n' << std::flush;
        anyFailed = anyFailed || answer->failed;
        // ended_ is optional and is asked after the command's answer has been written, so the
        // command that ended the game still gets its line.
        if (answer->quit || (ended_ && ended_())) {
            break;
        }
    }
    return anyFailed ? 1 : 0;
}

Console::Answer Console::load(std::span<const std::string> words) {
    if (words.size() != 1) {
        return error("usage: load SCENE");
    }
    if (!engine_.scenes().loadNow(words[0])) {
        return error("scene \"" + words[0] + "\" could not be loaded (see the log)");
    }
    return ok();
}

// Runs N frames of DT seconds each: frames 10 0.1 moves the game on by 1 second, and frames 10
// uses the default length. A count of 0 is accepted and runs nothing.
Console::Answer Console::frames(std::span<const std::string> words) {
    long long count = 0;
    double seconds = kDefaultFrame;
    // The order matters: the tests on the number of words come before words[0] and words[1] are
    // read. A DT of 0 passes parseSeconds and is refused here.
    if (words.empty() || words.size() > 2 || !parseCount(words[0], count) ||
        (words.size() == 2 && (!parseSeconds(words[1], seconds) || seconds <= 0))) {
        return error("usage: frames N [DT] with N a whole number and DT a positive number of seconds");
    }
    // Both limits are inclusive and are checked before the first frame, so a refused command
    // leaves the game where it was.
    if (count > limits_.frames || seconds > limits_.seconds) {
        return error("frames: at most " + std::to_string(limits_.frames) + " frames of at most " +
                     doubleType()->format(&limits_.seconds) + " s each");
    }
    for (long long i = 0; i < count; ++i) {
        engine_.runFrame(seconds);
    }
    return ok();
}

Console::Answer Console::wait(std::span<const std::string> words) {
    double seconds = 0;
    if (words.size() != 1 || !parseSeconds(words[0], seconds)) {
        return error("usage: wait S with S a number of seconds");
    }
    // Checked before the frames are counted, which a huge number would overflow.
    if (seconds > limits_.seconds) {
        return error("wait: at most " + doubleType()->format(&limits_.seconds) + " s");
    }
    // A part of a frame counts as a whole one: 0.02 s is 1.2 frames and runs 2. The small amount
    // taken off keeps rounding error from adding a frame to an exact multiple: 0.05 s is 3 frames
    // even if the division comes out just above 3. A wait of 0 runs none.
    const auto count = static_cast<long long>(std::ceil(seconds / kDefaultFrame - 1e-9));
    for (long long i = 0; i < count; ++i) {
        engine_.runFrame(kDefaultFrame);
    }
    return ok();
}

// Finds what the head of a path stands for, either Type or Type@OBJECT. With an object named, a
// missing object or component is an error. Without one, a type that has no instance still succeeds
// with instance null, because static fields and operations don't need one; callers must test
// instance before using anything else.
std::optional<Console::Target> Console::resolveTarget(std::string_view head, std::string& why) {
    const std::size_t at = head.find('@');
    const std::string_view typeName = head.substr(0, at);
    Target target;
    target.type = TypeRegistry::find(typeName);
    if (target.type == nullptr) {
        why = "unknown type \"" + std::string(typeName) + "\"";
        return std::nullopt;
    }
    // Sets the three pointers together so that they describe the same component. The instance is
    // what the type's own cast returns, and it is this pointer that fields and operations are
    // given.
    auto take = [&target](Behaviour& behaviour) {
        target.behaviour = &behaviour;
        target.instance = target.type->cast(behaviour);
        target.object = &behaviour.gameObject();
    };
    if (at != std::string_view::npos) {
        const std::string_view objectName = head.substr(at + 1);
        GameObject* object = values::findObject(objectName);
        if (object == nullptr) {
            why = "no object \"" + std::string(objectName) + "\"";
            return std::nullopt;
        }
        // For the object type itself the instance is the GameObject. The behaviour stays null, so
        // "enabled" isn't looked up as a behaviour's switch in resolvePath.
        if (target.type->kind == TypeKind::Object) {
            target.object = object;
            target.instance = object;
            return target;
        }
        // The first component that casts to the type wins, so a second one of the same type on the
        // object can't be reached this way. Types without a cast function match nothing.
        for (const auto& component : object->components()) {
            if (target.type->cast && target.type->cast(*component) != nullptr) {
                take(*component);
                return target;
            }
        }
        why = "object \"" + std::string(objectName) + "\" has no " + target.type->name;
        return std::nullopt;
    }
    if (target.type->kind != TypeKind::Behaviour) {
        return target;  // static fields and operations only
    }
    if (Behaviour* instance = target.type->findInstance(engine_.world())) {
        take(*instance);
    }
    return target;
}

std::optional<Location> Console::resolvePath(std::string_view path, std::string& why) {
    // The head is everything up to the first '.' after any "@OBJECT".
    const std::size_t atSign = path.find('@');
    // The search starts at the '@', so a dot in the type name before it doesn't end the head. The
    // object's name ends at the first dot after the '@'.
    const std::size_t dot = path.find('.', atSign == std::string_view::npos ? 0 : atSign);
    if (dot == std::string_view::npos) {
        why = "expected Type.field, got \"" + std::string(path) + "\"";
        return std::nullopt;
    }
    auto target = resolveTarget(path.substr(0, dot), why);
    if (!target) {
        return std::nullopt;
    }
    std::vector<Step> steps;
    // The dot is passed along, since splitSteps expects each name to be introduced by one.
    if (!splitSteps(path.substr(dot), steps, why)) {
        return std::nullopt;
    }
    if (steps.empty() || steps[0].index) {
        why = "expected a field name after the type";
        return std::nullopt;
    }
    const std::string& first = steps[0].name;
    std::optional<Location> at;
    // The type's own fields come first, so a declared field called "enabled" hides the behaviour's
    // switch, and any declared field hides an object property of the same name.
    if (const FieldInfo* field = target->type->field(first)) {
        if (!field->isStatic && target->instance == nullptr) {
            why = "no active " + target->type->name;
            return std::nullopt;
        }
        at = field->locate(target->instance);
    } else if (target->behaviour != nullptr && first == "enabled") {
        at = ObjectProperties::enabledOf(*target->behaviour);
    } else if (target->object != nullptr) {
        at = ObjectProperties::locate(*target->object, first, why);
        if (!at) {
            why = target->type->name + " has no field \"" + first + "\"";
            return std::nullopt;
        }
    } else {
        why = target->type->name + " has no field \"" + first + "\"";
        return std::nullopt;
    }
    for (std::size_t i = 1; i < steps.size(); ++i) {
        // Going deeper needs both a type that knows its parts and an address to find them from. A
        // location that lacks either can only be the last step of a path.
        if (at->type == nullptr || at->value == nullptr) {
            why = "\"" + steps[i - 1].name + "\" has no parts";
            return std::nullopt;
        }
        at = steps[i].index ? at->type->element(at->value, *steps[i].index, why)
                            : at->type->member(at->value, steps[i].name, why);
        if (!at) {
            return std::nullopt;
        }
    }
    return at;
}

Console::Answer Console::get(std::span<const std::string> words) {
    if (words.size() != 1) {
        return error("usage: get Type.field[.property]");
    }
    std::string why;
    auto at = resolvePath(words[0], why);
    if (!at) {
        return error(why);
    }
    return value(at->text());
}

// The value has to be one word, which a quoted text or a bracketed list is after splitWords. Its
// reading is left to the location, which gives the reason when the text doesn't fit.
Console::Answer Console::set(std::span<const std::string> words) {
    if (words.size() != 2) {
        return error("usage: set Type.field VALUE (quote values with spaces)");
    }
    std::string why;
    auto at = resolvePath(words[0], why);
    if (!at) {
        return error(why);
    }
    if (!at->assign(words[1], why)) {
        return error(why);
    }
    return ok();
}

// Calls an operation or starts a task by name. The name, the number of arguments, each argument's
// text and the instance are all checked first, so a refused call has run nothing.
Console::Answer Console::call(std::span<const std::string> words) {
    if (words.empty()) {
        return error("usage: call Type.Operation [ARG...]");
    }
    const std::string_view path = words[0];
    const std::size_t atSign = path.find('@');
    // The same rule as in resolvePath: with an '@' the dot is looked for after it. What follows
    // that dot is taken whole as the operation's name, so a path ending in the dot is refused.
    const std::size_t dot = path.find('.', atSign == std::string_view::npos ? 0 : atSign);
    if (dot == std::string_view::npos || dot + 1 >= path.size()) {
        return error("expected Type.Operation, got \"" + std::string(path) + "\"");
    }
    std::string why;
    auto target = resolveTarget(path.substr(0, dot), why);
    if (!target) {
        return error(why);
    }
    const std::string name(path.substr(dot + 1));
    const std::span<const std::string> texts = words.subspan(1);
    const OperationInfo* operation = target->type->operation(name);
    // Tasks are looked up only when no operation has the name, so an operation hides a task called
    // the same. From here on exactly one of the two pointers is set, or the command fails.
    const TaskInfo* task = operation == nullptr ? target->type->task(name) : nullptr;
    if (operation == nullptr && task == nullptr) {
        return error(target->type->name + " has no operation \"" + name + "\"");
    }
    const auto& parameters = operation != nullptr ? operation->parameters : task->parameters;
    if (texts.size() != parameters.size()) {
        return error(target->type->name + "." + name + " takes " + std::to_string(parameters.size()) +
                     " arguments, not " + std::to_string(texts.size()));
    }
    std::vector<std::any> arguments;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // The parameter's type makes an empty value of itself inside the any, and parse then fills
        // it in place. The address is used only during that parse, so it doesn't matter if the
        // vector moves its elements when it grows.
        arguments.push_back(parameters[i]->make());
        if (!parameters[i]->parse(texts[i], parameters[i]->address(arguments.back()), why)) {
            return error("argument " + std::to_string(i + 1) + ": " + why);
        }
    }
    // A task runs on a behaviour, so it needs an instance in every case; an operation does unless
    // it is static.
    const bool needsInstance = operation == nullptr || !operation->isStatic;
    if (needsInstance && target->instance == nullptr) {
        return error("no active " + target->type->name);
    }
    if (task != nullptr) {
        // The ok that follows says only that the task was started; nothing about how it goes on or
        // ends is reported.
        engine_.tasks().start(*target->behaviour, task->make(target->instance, arguments), task->name);
        return ok();
    }
    // The result is kept in a local because format reads it through an address inside it. An
    // operation without a result type answers a plain ok.
    std::any result = operation->invoke(target->instance, arguments);
    if (operation->result == nullptr) {
        return ok();
    }
    return value(operation->result->format(operation->result->address(result)));
}

Console::Answer Console::pref(std::span<const std::string> words) {
    PreferenceStore* store = PreferenceStore::current();
    if (store == nullptr) {
        return error("no preference store is open");
    }
    // The number of words decides along with the verb: get takes a key and a kind, set takes a
    // value as well. A set without its value therefore ends in the usage error and stores nothing.
    const bool isGet = words.size() == 3 && words[0] == "get";
    const bool isSet = words.size() == 4 && words[0] == "set";
    const std::string kind = words.size() >= 3 ? words[2] : std::string();
    if ((!isGet && !isSet) || (kind != "int" && kind != "float" && kind != "string")) {
        return error("usage: pref get KEY int|float|string, or pref set KEY int|float|string VALUE");
    }
    const std::string& key = words[1];
    std::string why;
    bool saved = false;
    if (kind == "int") {
        if (isGet) {
            const int stored = store->getInt(key, 0);
            return value(intType()->format(&stored));
        }
        int number = 0;
        if (!intType()->parse(words[3], &number, why)) {
            return error(why);
        }
        saved = store->setInt(key, number);
    } else if (kind == "float") {
        if (isGet) {
            const float stored = store->getFloat(key, 0);
            return value(floatType()->format(&stored));
        }
        float number = 0;
        if (!floatType()->parse(words[3], &number, why)) {
            return error(why);
        }
        saved = store->setFloat(key, number);
    } else {
        if (isGet) {
            const std::string stored = store->getString(key, "");
            return value(stringType()->format(&stored));
        }
        // splitWords leaves escapes as they were written, so they are resolved here before the
        // text is stored.
        saved = store->setString(key, values::unescape(words[3]));
    }
    // The store has said why in the log; the answer only says that it was not kept.
    return saved ? ok() : error("\"" + key + "\" was not saved");
}

// Clicks the button directly and at once, without a pointer or a window, so it also works
// headless. The checks go from the object to its Button to its state, so that the answer names the
// first thing that is in the way.
Console::Answer Console::press(std::span<const std::string> words) {
    if (words.size() != 1) {
        return error("usage: press OBJECT");
    }
    GameObject* object = values::findObject(words[0]);
    if (object == nullptr) {
        return error("no object \"" + words[0] + "\"");
    }
    auto* button = object->getComponent<Button>();
    if (button == nullptr) {
        return error("object \"" + words[0] + "\" has no Button");
    }
    if (!object->activeInHierarchy()) {
        return error("object \"" + words[0] + "\" is not active");
    }
    if (!button->click()) {
        return error("the button on \"" + words[0] + "\" is not interactable");
    }
    return ok();
}

// The drag reaches the object's behaviours at the next frame's input step, as the window's pointer would.
Console::Answer Console::drag(std::span<const std::string> words) {
    float dx = 0;
    if (words.size() != 2) {
        return error("usage: drag OBJECT DX");
    }
    GameObject* object = values::findObject(words[0]);
    if (object == nullptr) {
        return error("no object \"" + words[0] + "\"");
    }
    if (!object->activeInHierarchy()) {
        return error("object \"" + words[0] + "\" is not active");
    }
    if (!PointerDrag::hasCollider(*object)) {
        return error("object \"" + words[0] + "\" has no collider");
    }
    const char* end = words[1].data() + words[1].size();
    auto result = std::from_chars(words[1].data(), end, dx);
    // The drag is sent by the last test in this chain, so it goes out only once the whole word has
    // proved to be a finite number. If the drag itself is refused, the answer is the same usage
    // message.
    if (words[1].empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(dx) ||
        !PointerDrag::across(*object, dx)) {
        return error("usage: drag OBJECT DX with DX a number of pixels");
    }
    return ok();
}

Console::Answer Console::scene(std::span<const std::string> words) {
    if (!words.empty()) {
        return error("usage: scene");
    }
    // An empty name stands for no scene; otherwise the answer is the name and the build index, as
    // in "Name 2".
    const SceneInfo& active = engine_.scenes().activeScene();
    if (active.name.empty()) {
        return error("no scene is loaded");
    }
    return value(active.name + " " + std::to_string(active.buildIndex));
}

// Asks the same question that press and drag ask before they act, so a script can find out
// beforehand whether they would refuse the object as inactive.
Console::Answer Console::active(std::span<const std::string> words) {
    if (words.size() != 1) {
        return error("usage: active OBJECT");
    }
    GameObject* object = values::findObject(words[0]);
    if (object == nullptr) {
        return error("no object \"" + words[0] + "\"");
    }
    return value(object->activeInHierarchy() ? "true" : "false");
}

Console::Answer Console::log(std::span<const std::string> words) {
    LogCapture& capture = Log::capture();
    if (words.size() >= 2 && words[0] == "count") {
        // The words are joined before they are unescaped, so an escape can stand in any of them
        // and the text may be given with or without quotes.
        return value(std::to_string(capture.count(values::unescape(joined(words.subspan(1))))));
    }
    if (words.size() == 1 && words[0] == "last") {
        // Escaped because a log message may hold line breaks, and the answer has to fit on one
        // line.
        return value(values::escape(capture.last()));
    }
    if (words.size() == 1 && words[0] == "clear") {
        capture.clear();
        return ok();
    }
    return error("usage: log count TEXT, log last or log clear");
}

// The words online, clock and app are handled here and come first; anything else is looked up in
// the table of controls, so an entry there under one of these three names would not be reached.
Console::Answer Console::sim(std::span<const std::string> words) {
    if (words.empty()) {
        return error("usage: sim WHAT ...");
    }
    if (words[0] == "online") {
        if (words.size() != 2 || (words[1] != "0" && words[1] != "1")) {
            return error("usage: sim online 0|1");
        }
        Device::setInternetReachability(words[1] == "1" ? Reachability::ReachableViaLocalAreaNetwork
                                                        : Reachability::NotReachable);
        return ok();
    }
    if (words[0] == "clock") {
        const auto moment = words.size() == 2 ? LocalDateTime::parse(words[1]) : std::nullopt;
        // The moment is read only when the text gave one, as the test before it ends the condition
        // otherwise. A moment that parses but that the device refuses gets the same answer as one
        // that doesn't parse.
        if (!moment || !Device::setLocalClock(*moment)) {
            return error("usage: sim clock YYYY-MM-DDTHH:MM, a moment that exists");
        }
        return ok();
    }
    if (words[0] == "app") {
        if (words.size() != 2 || (words[1] != "pause" && words[1] != "resume")) {
            return error("usage: sim app pause|resume");
        }
        engine_.world().applicationPause(words[1] == "pause");
        return ok();
    }
    const auto& controls = simControls();
    auto found = controls.find(words[0]);
    if (found == controls.end()) {
        return error("unknown control \"sim " + words[0] + "\"");
    }
    // The control gets only its own arguments, without its name. Whether its text becomes an error
    // or a value depends on its failed flag.
    SimAnswer answer = found->second(words.subspan(1));
    return answer.failed ? error(answer.text) : value(std::move(answer.text));
}

// The window's commands: headless there is no window to take a picture of or to send events to.
Console::Answer Console::screenshot(std::span<const std::string> words) {
    // Tested before the arguments, as in the other window commands, so a headless run gives this
    // reason even when the command is written wrongly.
    if (window_ == nullptr) {
        return error("no window: screenshot needs the game in a window, and this run is headless");
    }
    if (words.size() != 1) {
        return error("usage: screenshot FILE");
    }
    std::string why;
    return window_->screenshot(values::unescape(words[0]), why) ? ok() : error(why);
}

Console::Answer Console::click(std::span<const std::string> words) {
    if (window_ == nullptr) {
        return error("no window: click needs the game in a window, and this run is headless");
    }
    float x = 0;
    float y = 0;
    std::string why;
    // Each number is parsed into its own variable, and the finite tests come last because they
    // read what the parses wrote. The window is thus only ever given finite coordinates.
    if (words.size() != 2 || !floatType()->parse(words[0], &x, why) ||
        !floatType()->parse(words[1], &y, why) || !std::isfinite(x) || !std::isfinite(y)) {
        return error("usage: click X Y, in window pixels from the top left");
    }
    return window_->click(x, y, why) ? ok() : error(why);
}

Console::Answer Console::key(std::span<const std::string> words) {
    if (window_ == nullptr) {
        return error("no window: key needs the game in a window, and this run is headless");
    }
    // With the wrong number of words the action stays empty, matches none of the three and so ends
    // in the usage error below.
    const std::string action = words.size() == 2 ? words[1] : std::string();
    if (action != "down" && action != "up" && action != "tap") {
        return error("usage: key NAME down|up|tap, NAME a key such as W, Escape or \"Left Shift\"");
    }
    std::string why;
    // Tap is what remains: the test above has already let through only down, up and tap.
    const auto kind = action == "down" ? WindowCommands::KeyAction::Down
                      : action == "up" ? WindowCommands::KeyAction::Up
                                       : WindowCommands::KeyAction::Tap;
    return window_->key(values::unescape(words[0]), kind, why) ? ok() : error(why);
}

Console::Answer Console::mouse(std::span<const std::string> words) {
    if (window_ == nullptr) {
        return error("no window: mouse needs the game in a window, and this run is headless");
    }
    float dx = 0;
    float dy = 0;
    std::string why;
    if (words.size() != 2 || !floatType()->parse(words[0], &dx, why) ||
        !floatType()->parse(words[1], &dy, why) || !std::isfinite(dx) || !std::isfinite(dy)) {
        return error("usage: mouse DX DY, the mouse's movement in window pixels, right and down positive");
    }
    return window_->mouse(dx, dy, why) ? ok() : error(why);
}

// Where a widget is drawn on the screen as it is now, so that a script can click it where a player would.
Console::Answer Console::screenRect(std::span<const std::string> words) {
    if (words.size() != 1) {
        return error("usage: screenrect OBJECT");
    }
    const GameObject* object = values::findObject(words[0]);
    if (object == nullptr) {
        return error("no object \"" + words[0] + "\"");
    }
    UiPlacement placement;
    if (!UiLayout::placementOf(*object, Screen::width(), Screen::height(), placement) ||
        !placement.finite()) {
        return error("object \"" + words[0] + "\" is on no screen");
    }
    // A widget's corners needn't line up with the axes, if it is turned for instance, so the box
    // is grown over all of them from the first. Corners (10, 20), (110, 20), (110, 60) and (10,
    // 60) give a min of (10, 20) and a max of (110, 60).
    Vector2 min = placement.corners()[0];
    Vector2 max = min;
    for (const Vector2 corner : placement.corners()) {
        min = {std::min(min.x, corner.x), std::min(min.y, corner.y)};
        max = {std::max(max.x, corner.x), std::max(max.y, corner.y)};
    }
    // The answer is the smallest x and y, then the width and the height: the corners above print
    // as "10 20 100 40".
    const float box[] = {min.x, min.y, max.x - min.x, max.y - min.y};
    std::string text;
    for (const float number : box) {
        text += (text.empty() ? "" : " ") + floatType()->format(&number);
    }
    return value(text);
}

}  // namespace platform
