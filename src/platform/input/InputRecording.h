#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/input/InputState.h"
#include "platform/input/Touch.h"

namespace platform {

// A run's input written down frame by frame, in the text format of docs/recording.md: a header with what the
// run started from, then each frame's length and only what changed in the input snapshot that frame, then
// closing lines with how the run ended and a check sum over everything before. This class is the format:
// the recorder writes its pieces, the replay reads a whole file through it.
class InputRecording {
  public:
    static constexpr std::string_view kFormatName = "strikeforce-input";
    static constexpr int kVersion = 1;

    // A stored preference: type 'i' (int), 'f' (float) or 's' (string), its value as text.
    struct Preference {
        std::string key;
        char type = 'i';
        std::string value;

        bool operator==(const Preference&) const = default;
    };

    struct Header {
        std::string assets;  // the asset version
        std::uint64_t seed = 0;
        std::string clock;  // the phone's clock at the start, "YYYY-MM-DDTHH:MM:SS"
        bool online = true;
        int screenWidth = 1;
        int screenHeight = 1;
        std::string run;                      // "player", or "bot" with the levels' range
        std::string range;                    // the bot's range
        bool keyClicks = false;               // the window's key map clicked screen buttons
        std::vector<Preference> preferences;  // the store as the run started, sorted by key

        bool operator==(const Header&) const = default;
    };

    // The user's act on what an SDK put over the game, by name, with its argument (a banner's place).
    struct Act {
        std::string name;
        int argument = 0;

        bool operator==(const Act&) const = default;
    };

    struct Frame {
        double seconds = 0;
        std::vector<Act> acts;
        std::optional<std::pair<int, int>> screen;        // the screen's new size
        std::vector<std::pair<std::string, float>> axes;  // 0: back at rest
        std::vector<std::pair<std::string, InputState::ButtonReading>> buttons;
        std::optional<Vector2> pointer;   // where it is at the end of the frame, when that changed
        std::optional<Vector2> movement;  // how far it moved in the frame, when it did
        std::vector<Touch> touches;       // fingers as they end the frame, where they changed

        // Nothing happened in it but time.
        [[nodiscard]] bool unchanged() const;
        // Back to nothing but time, keeping its length and its room.
        void clearChanges();
        bool operator==(const Frame&) const = default;
    };

    struct Ending {
        std::uint64_t frames = 0;
        bool closed = false;  // stopped from outside (the window closed) rather than over by itself
        std::string store;    // digest of the preferences at the end
        std::string report;   // digest of what the run wrote on its output

        bool operator==(const Ending&) const = default;
    };

    enum class Problem { None, Damaged, OtherVersion };

    // The pieces of a file, each ending in a newline.
    [[nodiscard]] static std::string headerText(const Header& header);
    [[nodiscard]] static std::string lengthLine(double seconds);
    [[nodiscard]] static std::string unchangedLine(std::uint64_t count);
    [[nodiscard]] static std::string frameLine(const Frame& frame);
    // Every closing line but the check sum's.
    [[nodiscard]] static std::string endingText(const Ending& ending);
    [[nodiscard]] static std::string checkLine(std::uint64_t sum);

    // A whole file's text, checked whole before a frame is given: its format and version, its check sum,
    // every line, and every act's name by `knownAct`. Nothing, with the problem and why, when it cannot be
    // replayed.
    [[nodiscard]] static std::optional<InputRecording> parse(
        std::string text, const std::function<bool(std::string_view)>& knownAct, Problem& problem,
        std::string& why);

    [[nodiscard]] const Header& header() const { return header_; }
    [[nodiscard]] const Ending& ending() const { return ending_; }
    // The frames in order: true with the next one, false after the last.
    bool next(Frame& frame);

    // FNV-1a, 64 bits: the check sum, and the digests of the assets, the store and the report.
    static constexpr std::uint64_t kSumStart = 14695981039346656037ull;
    [[nodiscard]] static std::uint64_t sum(std::string_view bytes, std::uint64_t sum = kSumStart);
    [[nodiscard]] static std::string hex(std::uint64_t value);
    // The digest of every file under the directory, in the order of their paths; nothing, with why, when one
    // cannot be read.
    [[nodiscard]] static std::optional<std::string> assetVersion(const std::filesystem::path& directory,
                                                                 std::string& why);

    // Names and texts as a line holds them: every byte but printable ASCII, and % = , : as %XX.
    [[nodiscard]] static std::string encode(std::string_view text);
    [[nodiscard]] static std::optional<std::string> decode(std::string_view text);

  private:
    struct Line {
        std::size_t start = 0;
        std::size_t length = 0;
    };

    InputRecording() = default;
    [[nodiscard]] std::string_view line(std::size_t index) const {
        return std::string_view(text_).substr(frameLines_[index].start, frameLines_[index].length);
    }

    std::string text_;
    Header header_;
    Ending ending_;
    std::vector<Line> frameLines_;  // where the frames' lines are in text_
    std::size_t nextLine_ = 0;
    std::uint64_t unchangedLeft_ = 0;
    double seconds_ = 0;
};

}  // namespace platform
