/*
 * Defines the recording's text format in both directions. The line builders turn a header, frames
 * and an ending into text, and parse() takes the same lines back in the same order, checking all
 * of them before it gives out a recording. next() then walks the accepted frame lines again, one
 * frame per call. Names and values are percent-encoded so that spaces, commas, colons and equals
 * signs can only be separators. A change to a builder needs the matching change in the reader, and
 * recordings already made depend on both.
 */
#include "platform/input/InputRecording.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

template <class T>
std::string number(T value) {
    char buffer[64];
    // to_chars does not depend on the locale and gives the shortest text that reads back to the
    // same value, so a replay gets the very number that was recorded.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The whole text as a number, nothing else.
template <class T>
std::optional<T> numberFrom(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12x" fails because reading stops before the end, "+12" because from_chars takes no plus
    // sign, and a number too large for T because of its error code. For floating types "nan" and
    // "inf" are accepted, so callers that need a finite value test for it themselves.
    if (text.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return value;
}

// Empty parts are kept, so there is at least one part even for an empty text, and front() or [0]
// on the result is valid. The line "pref name s " gives four parts, the last one empty, which is
// how an empty string value is read. The parts are views into the text and must not outlive it.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) {
            return parts;
        }
        start = at + 1;
    }
}

// "NAME=VALUE" with the name decoded; false when there is no '=' or the name is not well encoded.
bool nameAndValue(std::string_view text, std::string& name, std::string_view& value) {
    // Encoding turns an '=' inside a name into "%3D", so the first '=' is the separator.
    // "Mouse%20X=0.5" gives the name "Mouse X" and the value "0.5", which is still a view into the
    // text.
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) {
        return false;
    }
    auto decoded = InputRecording::decode(text.substr(0, equals));
    if (!decoded || decoded->empty()) {
        return false;
    }
    name = std::move(*decoded);
    value = text.substr(equals + 1);
    return true;
}

std::optional<Vector2> pointFrom(std::string_view text) {
    const auto parts = split(text, ',');
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto x = numberFrom<float>(parts[0]);
    const auto y = numberFrom<float>(parts[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Vector2{*x, *y};
}

std::string point(Vector2 at) {
    return number(at.x) + "," + number(at.y);
}

// One table serves writing and reading, so the two cannot disagree. The letters are part of the
// format.
constexpr std::pair<TouchPhase, char> kPhases[] = {{TouchPhase::Began, 'b'},
                                                   {TouchPhase::Moved, 'm'},
                                                   {TouchPhase::Stationary, 's'},
                                                   {TouchPhase::Ended, 'e'},
                                                   {TouchPhase::Canceled, 'c'}};

char phaseLetter(TouchPhase phase) {
    for (const auto& [known, letter] : kPhases) {
        if (known == phase) {
            return letter;
        }
    }
    // Reached only for a phase that the table lacks, which is written as stationary.
    return 's';
}

std::optional<TouchPhase> phaseOf(std::string_view letter) {
    for (const auto& [phase, known] : kPhases) {
        if (letter.size() == 1 && letter[0] == known) {
            return phase;
        }
    }
    return std::nullopt;
}

// The letters of the set flags, in a fixed order: a button that went down in this frame and is
// held gives "hd", one that was let go gives "u".
std::string flags(const InputState::ButtonReading& reading) {
    std::string text;
    text += reading.held ? "h" : "";
    text += reading.down ? "d" : "";
    text += reading.up ? "u" : "";
    return text;
}

std::optional<InputState::ButtonReading> readingFrom(std::string_view text) {
    InputState::ButtonReading reading;
    for (const char letter : text) {
        bool* flag = letter == 'h'   ? &reading.held
                     : letter == 'd' ? &reading.down
                     : letter == 'u' ? &reading.up
                                     : nullptr;
        // An unknown letter or a repeated one, such as "hh", refuses the whole text. The order is
        // free: "dh" reads the same as "hd".
        if (flag == nullptr || *flag) {
            return std::nullopt;
        }
        *flag = true;
    }
    if (text.empty()) {
        return std::nullopt;
    }
    return reading;
}

// The exact form that hex() writes. Capital letters are refused because digests are compared as
// text, where "AB" and "ab" would differ.
bool isHex(std::string_view text) {
    return text.size() == 16 &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// One frame's items after the "f"; why not, when one cannot be read.
bool itemsFrom(const std::vector<std::string_view>& words, InputRecording::Frame& frame,
               const std::function<bool(std::string_view)>& knownAct, std::string& why) {
    // The first word is the "f" itself, so a valid line has at least two. Frames without changes
    // are written as "= N" instead.
    if (words.size() < 2) {
        why = "a changed frame that names no change";
        return false;
    }
    for (std::size_t index = 1; index < words.size(); ++index) {
        const std::string_view word = words[index];
        const std::string_view kind = word.substr(0, 2);
        // substr() throws when it starts past the end, so the start is capped for words shorter
        // than two characters, such as the empty one left by a double space. Those match no kind
        // and are refused at the bottom.
        const std::string_view rest = word.substr(std::min<std::size_t>(2, word.size()));
        std::string name;
        std::string_view value;
        if (kind == "u:") {
            const std::size_t equals = rest.find('=');
            // Without an '=' the position is npos and substr() takes the whole rest as the name.
            // The argument is then 0, which is the one value frameLine() leaves out.
            auto decoded = InputRecording::decode(rest.substr(0, equals));
            std::optional<int> argument = equals == std::string_view::npos
                                              ? std::optional<int>(0)
                                              : numberFrom<int>(rest.substr(equals + 1));
            // parse() passes a test for act names. next() passes none, as the names were checked
            // by then.
            if (!decoded || !argument || (knownAct && !knownAct(*decoded))) {
                why = "\"" + std::string(word) + "\" is no act of the user's";
                return false;
            }
            frame.acts.push_back({std::move(*decoded), *argument});
        } else if (kind == "s=") {
            const auto parts = split(rest, ',');
            const auto width = parts.size() == 2 ? numberFrom<int>(parts[0]) : std::nullopt;
            const auto height = parts.size() == 2 ? numberFrom<int>(parts[1]) : std::nullopt;
            // Both numbers must be there and above 0, the same rule as for the header's screen
            // line.
            if (!width || !height || *width <= 0 || *height <= 0) {
                why = "\"" + std::string(word) + "\" is no screen size";
                return false;
            }
            frame.screen = std::pair(*width, *height);
        } else if (kind == "a:") {
            // name and value are filled only when nameAndValue() succeeds, so the number is not
            // read from an empty view left by a failure.
            const auto axis = nameAndValue(rest, name, value) ? numberFrom<float>(value) : std::nullopt;
            if (!axis) {
                why = "\"" + std::string(word) + "\" is no axis";
                return false;
            }
            frame.axes.emplace_back(std::move(name), *axis);
        } else if (kind == "b:") {
            const auto reading = nameAndValue(rest, name, value) ? readingFrom(value) : std::nullopt;
            if (!reading) {
                why = "\"" + std::string(word) + "\" is no button";
                return false;
            }
            frame.buttons.emplace_back(std::move(name), *reading);
        } else if (kind == "p=" || kind == "m=") {
            const auto at = pointFrom(rest);
            if (!at) {
                why = "\"" + std::string(word) + "\" is no point";
                return false;
            }
            (kind == "p=" ? frame.pointer : frame.movement) = *at;
        } else if (kind == "t:") {
            // The finger's number stands before the '=', then phase, x and y: "t:0=b,120,300" is
            // finger 0 beginning at (120, 300). With no '=' the list of parts stays empty and the
            // size tests below refuse the word.
            const std::size_t equals = rest.find('=');
            const auto id = numberFrom<int>(rest.substr(0, equals));
            const auto parts = equals == std::string_view::npos ? std::vector<std::string_view>{}
                                                                : split(rest.substr(equals + 1), ',');
            const auto phase = parts.size() == 3 ? phaseOf(parts[0]) : std::nullopt;
            const auto x = parts.size() == 3 ? numberFrom<float>(parts[1]) : std::nullopt;
            const auto y = parts.size() == 3 ? numberFrom<float>(parts[2]) : std::nullopt;
            if (!id || !phase || !x || !y) {
                why = "\"" + std::string(word) + "\" is no finger";
                return false;
            }
            frame.touches.push_back({*id, {*x, *y}, *phase});
        } else {
            why = "\"" + std::string(word) + "\" is nothing a frame holds";
            return false;
        }
    }
    return true;
}

}  // namespace

// Leaves seconds alone, since the length is not one of the changes; next() sets it separately. The
// vectors are emptied and not replaced, so one Frame can be reused for a whole run.
void InputRecording::Frame::clearChanges() {
    acts.clear();
    screen.reset();
    axes.clear();
    buttons.clear();
    pointer.reset();
    movement.reset();
    touches.clear();
}

// Must cover the same members as clearChanges(). A kind of change missing here would let the
// recorder count a frame as unchanged and lose that change.
bool InputRecording::Frame::unchanged() const {
    return acts.empty() && !screen && axes.empty() && buttons.empty() && !pointer && !movement &&
           touches.empty();
}

std::string InputRecording::encode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Through unsigned char, because a plain char may be negative for bytes from 0x80 up,
        // which would spoil both the comparison and the shift.
        const auto byte = static_cast<unsigned char>(c);
        // Escapes control characters, space, everything from 0x7f up, the separators, and '%'
        // itself so that decoding has one meaning. "a b" becomes "a%20b", and no encoded text can
        // contain a line break.
        if (byte <= 0x20 || byte >= 0x7f || c == '%' || c == '=' || c == ',' || c == ':') {
            encoded += '%';
            encoded += kDigits[byte >> 4];
            encoded += kDigits[byte & 0xf];
        } else {
            encoded += c;
        }
    }
    return encoded;
}

std::optional<std::string> InputRecording::decode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%') {
            decoded += text[at];
            continue;
        }
        unsigned value = 0;
        const char* start = text.data() + at + 1;
        // Needs two hex digits after the '%'. In "%41" the index is 0 and the size 3, so both are
        // there and give 'A'; "%4" is too short, and "%4g" stops reading after one digit.
        // from_chars takes small letters as well as the capitals that encode() writes.
        if (at + 2 >= text.size() || std::from_chars(start, start + 2, value, 16).ptr != start + 2) {
            return std::nullopt;
        }
        decoded += static_cast<char>(value);
        at += 2;
    }
    return decoded;
}

// The order of the lines is the order in which parse() asks for them, so a field cannot be moved
// or added on one side alone. The count ahead of the preferences tells the reader how many lines
// follow, and "frames" marks where the header stops.
std::string InputRecording::headerText(const Header& header) {
    std::string text = std::string(kFormatName) + " " + std::to_string(kVersion) + "\n";
    text += "assets " + header.assets + "\n";
    text += "seed " + std::to_string(header.seed) + "\n";
    text += "clock " + header.clock + "\n";
    text += std::string("online ") + (header.online ? "1" : "0") + "\n";
    text += "screen " + std::to_string(header.screenWidth) + " " + std::to_string(header.screenHeight) + "\n";
    // Only a bot's run has a range. It is encoded so that it stays one word even if it holds
    // spaces, and an empty range still leaves an empty second word for the reader.
    text += header.run == "bot" ? "run bot " + encode(header.range) + "\n" : "run " + header.run + "\n";
    text += std::string("keyclicks ") + (header.keyClicks ? "1" : "0") + "\n";
    text += "preferences " + std::to_string(header.preferences.size()) + "\n";
    for (const Preference& preference : header.preferences) {
        text +=
            "pref " + encode(preference.key) + " " + preference.type + " " + encode(preference.value) + "\n";
    }
    text += "frames\n";
    return text;
}

// Holds for the frames that follow until the next such line, so a steady frame rate costs one
// line.
std::string InputRecording::lengthLine(double seconds) {
    return "d " + number(seconds) + "\n";
}

std::string InputRecording::unchangedLine(std::uint64_t count) {
    return "= " + std::to_string(count) + "\n";
}

// Writes only what is set. An axis "Mouse X" at 0.5 with the pointer at (10, 20) gives "f
// a:Mouse%20X=0.5 p=10,20". The reader takes the items in any order, but acts, axes, buttons and
// touches keep the order they have within their own kind.
std::string InputRecording::frameLine(const Frame& frame) {
    std::string text = "f";
    for (const Act& act : frame.acts) {
        // An argument of 0 is left out, and reading the act back supplies it.
        text += " u:" + encode(act.name) + (act.argument != 0 ? "=" + std::to_string(act.argument) : "");
    }
    if (frame.screen) {
        text += " s=" + std::to_string(frame.screen->first) + "," + std::to_string(frame.screen->second);
    }
    for (const auto& [name, value] : frame.axes) {
        text += " a:" + encode(name) + "=" + number(value);
    }
    for (const auto& [name, reading] : frame.buttons) {
        text += " b:" + encode(name) + "=" + flags(reading);
    }
    if (frame.pointer) {
        text += " p=" + point(*frame.pointer);
    }
    if (frame.movement) {
        text += " m=" + point(*frame.movement);
    }
    for (const Touch& touch : frame.touches) {
        text += " t:" + std::to_string(touch.fingerId) + "=" + phaseLetter(touch.phase) + "," +
                point(touch.position);
    }
    return text + "\n";
}

// Three lines: the count with how the run ended, then the two digests, as in "end 3 done" followed
// by "store" and "report". Both digests must be in the form hex() gives, or parse() refuses the
// file.
std::string InputRecording::endingText(const Ending& ending) {
    return "end " + std::to_string(ending.frames) + (ending.closed ? " closed" : " done") + "\nstore " +
           ending.store + "\nreport " + ending.report + "\n";
}

std::string InputRecording::checkLine(std::uint64_t sum) {
    return "check " + hex(sum) + "\n";
}

// Each byte is mixed in and the product wraps around at 64 bits, which is well defined for
// unsigned numbers. Passing an earlier result as the start continues it, so summing "ab" and then
// "c" equals summing "abc". That lets the recorder add line by line what parse() sums in one go.
std::uint64_t InputRecording::sum(std::string_view bytes, std::uint64_t sum) {
    for (const char c : bytes) {
        // The cast keeps a negative char from being extended to 64 bits, so the sum does not
        // depend on whether char is signed.
        sum ^= static_cast<unsigned char>(c);
        sum *= 1099511628211ull;
    }
    return sum;
}

std::string InputRecording::hex(std::uint64_t value) {
    std::string text(16, '0');
    // Fills the text from the right, taking the lowest four bits each time, and keeps the leading
    // zeros: 255 gives fourteen zeros and "ff".
    for (int digit = 15; digit >= 0; --digit, value >>= 4) {
        text[static_cast<std::size_t>(digit)] = "0123456789abcdef"[value & 0xf];
    }
    return text;
}

std::optional<std::string> InputRecording::assetVersion(const std::filesystem::path& directory,
                                                        std::string& why) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<std::pair<std::string, fs::path>> files;
    // The error_code forms report a failure without throwing, and the loop stops at the first
    // error it sees. A directory that cannot be opened ends it at once, with the error still set
    // for the test below.
    for (auto entry = fs::recursive_directory_iterator(directory, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error)) {
            // The path relative to the directory, with forward slashes, so the version does not
            // depend on where the assets lie or on the platform's separator.
            files.emplace_back(fs::relative(entry->path(), directory, error).generic_string(), entry->path());
        }
    }
    if (error) {
        why = "the assets in " + directory.string() + " cannot be read: " + error.message();
        return std::nullopt;
    }
    // Sorted by path, so that the version does not hang on the order the file system lists them in.
    std::ranges::sort(files);
    std::uint64_t digest = kSumStart;
    for (const auto& [name, path] : files) {
        std::ifstream in(path, std::ios::binary);
        const std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has failed without reaching its end, and must not be
        // counted as an empty asset.
        if (!in && !in.eof()) {
            why = "the asset " + path.string() + " cannot be read";
            return std::nullopt;
        }
        // The name and the size go in ahead of the contents, each closed by a zero byte, so that
        // bytes cannot shift between neighbours unnoticed. A file "a" holding "bc" adds 'a', a
        // zero, '2', a zero, then "bc".
        digest = sum(name + '\0' + std::to_string(contents.size()) + '\0', digest);
        digest = sum(contents, digest);
    }
    return hex(digest);
}

std::optional<InputRecording> InputRecording::parse(std::string text,
                                                    const std::function<bool(std::string_view)>& knownAct,
                                                    Problem& problem, std::string& why) {
    // Set at the start so that each early return below reports damage unless it says otherwise. It
    // becomes None only when the last line has been accepted.
    problem = Problem::Damaged;
    InputRecording recording;
    // Moved into its final owner before any view is taken, because the views below point into this
    // string.
    recording.text_ = std::move(text);
    const std::string_view all(recording.text_);
    std::vector<Line> lines;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = all.find('\n', start);
        // Each line the recorder writes ends in a line break, so a last line without one was cut
        // off while being written.
        if (end == std::string_view::npos) {
            why = "it ends part-way through a line (the run that made it did not finish)";
            return std::nullopt;
        }
        // Lines are kept as offsets and not as views. The recording is moved when it is returned,
        // and moving a short string can change where its characters lie, while offsets stay right.
        lines.push_back({start, end - start});
        start = end + 1;
    }
    const auto lineAt = [&](std::size_t index) {
        return all.substr(lines[index].start, lines[index].length);
    };
    const std::string prefix = std::string(kFormatName) + " ";
    if (lines.empty() || !lineAt(0).starts_with(prefix)) {
        why = "it is not a recording (its first line is not \"" + prefix + "VERSION\")";
        return std::nullopt;
    }
    const auto version = numberFrom<int>(lineAt(0).substr(prefix.size()));
    if (!version) {
        why = "it is not a recording (its first line is not \"" + prefix + "VERSION\")";
        return std::nullopt;
    }
    // Asked before the check sum and the closing lines, since another version may arrange those
    // differently. Such a file is then reported as of another version and not as damaged.
    if (*version != kVersion) {
        problem = Problem::OtherVersion;
        why = "it is of format version " + std::to_string(*version) + "; this game reads version " +
              std::to_string(kVersion);
        return std::nullopt;
    }
    const std::string_view last = lineAt(lines.size() - 1);
    // The last line must be "check " and 16 hex digits; 6 is the length of that keyword with its
    // space. A run that died between two lines leaves whole lines but not this one.
    if (lines.size() < 5 || !last.starts_with("check ") || !isHex(last.substr(6))) {
        why = "it ends before its closing lines (the run that made it did not finish)";
        return std::nullopt;
    }
    // Sums everything before the last line, including the line break just ahead of it. That is the
    // same text the recorder passed through write().
    if (hex(sum(all.substr(0, lines.back().start))) != last.substr(6)) {
        why = "its check sum does not match what it holds";
        return std::nullopt;
    }

    std::size_t at = 1;
    const auto fail = [&](std::string_view what) {
        why = "line " + std::to_string(at + 1) + ": " + std::string(what);
        return std::nullopt;
    };
    // The next line's words after the keyword, or nothing when the next line does not start with it.
    const auto field = [&](std::string_view keyword) -> std::optional<std::vector<std::string_view>> {
        if (at >= lines.size()) {
            return std::nullopt;
        }
        // Gives the words of the current line without moving past it. The callers advance the
        // index themselves once the line is accepted, so a failure still names the right line.
        auto words = split(lineAt(at), ' ');
        if (words.front() != keyword) {
            return std::nullopt;
        }
        words.erase(words.begin());
        return words;
    };
    Header& header = recording.header_;
    auto words = field("assets");
    if (!words || words->size() != 1 || !isHex((*words)[0])) {
        return fail("\"assets VERSION\" expected");
    }
    header.assets = (*words)[0];
    ++at;
    words = field("seed");
    // The number is only read when there is exactly one word, so a missing line, a missing value
    // and an extra word all end in the same refusal.
    const auto seed = words && words->size() == 1 ? numberFrom<std::uint64_t>((*words)[0]) : std::nullopt;
    if (!seed) {
        return fail("\"seed N\" expected");
    }
    header.seed = *seed;
    ++at;
    words = field("clock");
    if (!words || words->size() != 1 || (*words)[0].empty()) {
        return fail("\"clock YYYY-MM-DDTHH:MM:SS\" expected");
    }
    header.clock = (*words)[0];
    ++at;
    words = field("online");
    if (!words || words->size() != 1 || ((*words)[0] != "0" && (*words)[0] != "1")) {
        return fail("\"online 0|1\" expected");
    }
    header.online = (*words)[0] == "1";
    ++at;
    words = field("screen");
    const auto width = words && words->size() == 2 ? numberFrom<int>((*words)[0]) : std::nullopt;
    const auto height = words && words->size() == 2 ? numberFrom<int>((*words)[1]) : std::nullopt;
    if (!width || !height || *width <= 0 || *height <= 0) {
        return fail("\"screen WIDTH HEIGHT\" expected");
    }
    header.screenWidth = *width;
    header.screenHeight = *height;
    ++at;
    words = field("run");
    if (words && words->size() == 1 && (*words)[0] == "player") {
        header.run = "player";
    } else if (auto range =
                   words && words->size() == 2 && (*words)[0] == "bot" ? decode((*words)[1]) : std::nullopt) {
        header.run = "bot";
        header.range = std::move(*range);
    } else {
        return fail("\"run player\" or \"run bot RANGE\" expected");
    }
    ++at;
    words = field("keyclicks");
    if (!words || words->size() != 1 || ((*words)[0] != "0" && (*words)[0] != "1")) {
        return fail("\"keyclicks 0|1\" expected");
    }
    header.keyClicks = (*words)[0] == "1";
    ++at;
    words = field("preferences");
    const auto count = words && words->size() == 1 ? numberFrom<std::size_t>((*words)[0]) : std::nullopt;
    if (!count) {
        return fail("\"preferences N\" expected");
    }
    ++at;
    // The count is not used to reserve memory. If it promises more lines than there are, the next
    // line lacks the "pref" keyword and the loop stops there.
    for (std::size_t index = 0; index < *count; ++index, ++at) {
        words = field("pref");
        auto key = words && words->size() == 3 ? decode((*words)[0]) : std::nullopt;
        auto value = words && words->size() == 3 ? decode((*words)[2]) : std::nullopt;
        const std::string_view type = words && words->size() == 3 ? (*words)[1] : "";
        // Numbers must read whole here, because ReplayedRun::prepare() converts them later without
        // looking at the result. A value of type s may be empty; a key may not.
        const bool readable = value && (type == "s" || (type == "i" && numberFrom<int>(*value)) ||
                                        (type == "f" && numberFrom<float>(*value)));
        if (!key || key->empty() || !readable) {
            return fail("\"pref KEY i|f|s VALUE\" expected");
        }
        header.preferences.push_back({std::move(*key), type[0], std::move(*value)});
    }
    if (words = field("frames"); !words || !words->empty()) {
        return fail("\"frames\" expected");
    }
    ++at;

    // Every frame line is read once now, so that a replay never stops part-way on a bad one.
    std::uint64_t frames = 0;
    bool haveLength = false;
    // Reused for each line. What is read into it is thrown away, as this pass only checks the
    // lines and counts the frames.
    Frame frame;
    for (; at < lines.size() && !lineAt(at).starts_with("end "); ++at) {
        const auto parts = split(lineAt(at), ' ');
        if (parts[0] == "d") {
            const auto seconds = parts.size() == 2 ? numberFrom<double>(parts[1]) : std::nullopt;
            // A length of 0 is allowed. The finite test is needed because the text "nan" reads as
            // a valid number and would pass the test for less than 0.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
                return fail("a frame length wants a number of seconds from 0");
            }
            haveLength = true;
        } else if (parts[0] == "=" || parts[0] == "f") {
            // next() gives each frame the latest length it has read, so the first frame needs one
            // ahead of it.
            if (!haveLength) {
                return fail("a frame before any frame length");
            }
            if (parts[0] == "=") {
                const auto unchanged = parts.size() == 2 ? numberFrom<std::uint64_t>(parts[1]) : std::nullopt;
                // A count of 0 is refused; the recorder writes this line only when at least one
                // frame is waiting.
                if (!unchanged || *unchanged == 0) {
                    return fail("\"= N\" wants a count of frames from 1");
                }
                frames += *unchanged;
            } else {
                frame.clearChanges();
                std::string problemWith;
                if (!itemsFrom(parts, frame, knownAct, problemWith)) {
                    return fail(problemWith);
                }
                ++frames;
            }
        } else {
            return fail("a frame line starts with d, = or f");
        }
        // Length lines are kept along with the frames, in file order, since next() needs both.
        recording.frameLines_.push_back(lines[at]);
    }
    words = field("end");
    const auto ended = words && words->size() == 2 ? numberFrom<std::uint64_t>((*words)[0]) : std::nullopt;
    // ended has a value only if there were exactly two words, so the second one can be read here.
    if (!ended || ((*words)[1] != "done" && (*words)[1] != "closed")) {
        return fail("\"end FRAMES done|closed\" expected");
    }
    // Compares two independent counts: the recorder's own and the sum over the lines. With "= 2"
    // and one "f" line the end must say 3.
    if (*ended != frames) {
        return fail("the end counts " + std::to_string(*ended) + " frames; the lines hold " +
                    std::to_string(frames));
    }
    recording.ending_.frames = frames;
    recording.ending_.closed = (*words)[1] == "closed";
    ++at;
    words = field("store");
    if (!words || words->size() != 1 || !isHex((*words)[0])) {
        return fail("\"store DIGEST\" expected");
    }
    recording.ending_.store = (*words)[0];
    ++at;
    words = field("report");
    if (!words || words->size() != 1 || !isHex((*words)[0])) {
        return fail("\"report DIGEST\" expected");
    }
    recording.ending_.report = (*words)[0];
    ++at;
    // After the report only the check line, tested at the top, may be left. Any line in between is
    // refused.
    if (at != lines.size() - 1) {
        return fail("the check sum's line expected");
    }
    problem = Problem::None;
    return recording;
}

bool InputRecording::next(Frame& frame) {
    while (true) {
        // Looked at before the next line, so that the counted frames are all given before the
        // position moves on.
        if (unchangedLeft_ > 0) {
            --unchangedLeft_;
            frame.clearChanges();
            frame.seconds = seconds_;
            return true;
        }
        if (nextLine_ >= frameLines_.size()) {
            return false;
        }
        const auto parts = split(line(nextLine_++), ' ');
        // Every line was read whole by parse(), so none can fail here.
        if (parts[0] == "d") {
            seconds_ = numberFrom<double>(parts[1]).value_or(0);
        } else if (parts[0] == "=") {
            // Gives no frame itself; the loop goes round and the branch at the top takes the first
            // of the count.
            unchangedLeft_ = numberFrom<std::uint64_t>(parts[1]).value_or(0);
        } else {
            // itemsFrom() only adds to the frame, so the changes of the frame before must be
            // cleared first.
            frame.clearChanges();
            frame.seconds = seconds_;
            std::string ignored;
            itemsFrom(parts, frame, nullptr, ignored);
            return true;
        }
    }
}

}  // namespace platform
