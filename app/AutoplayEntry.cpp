/*
 * Plays the demo bot over a range of levels, live or alongside a recording, and turns the outcome
 * into an exit code. Both entry points parse the range, make any window watch-only and start an
 * Autoplay whose report is written through a KeptOutput. playOut then drives the frames. The kept
 * text goes into the recording when a live run finishes, and is checked against it when a replay
 * ends.
 */
#include "AutoplayEntry.h"

#include <iostream>
#include <memory>
#include <streambuf>

#include "bot/Autoplay.h"
#include "bot/AutoplayRange.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordedRun.h"
#include "platform/engine/ReplayedRun.h"
#include "platform/log/Log.h"
#include "platform/window/WindowSession.h"

namespace autoplay {
namespace {

// Also returned when a recording cannot be finished, after the run has already played out.
constexpr int kCannotStart = 2;
constexpr int kNotAsRecorded = 3;

// What the bot's report writes goes to the output and is kept, so that a recording can say what the run
// wrote and a replay can be held to it.
class KeptOutput : public std::streambuf {
  public:
    explicit KeptOutput(std::ostream& out) : out_(out) {}
    [[nodiscard]] const std::string& kept() const { return kept_; }

  protected:
    // No put area is ever set up, so single characters come straight here and longer writes go to
    // xsputn; kept_ therefore has the text in the order it was written.
    int overflow(int c) override {
        if (c != traits_type::eof()) {
            kept_ += static_cast<char>(c);
            out_.put(static_cast<char>(c));
        }
        return c;
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        kept_.append(text, static_cast<std::size_t>(count));
        out_.write(text, count);
        return count;
    }
    int sync() override {
        out_.flush();
        return 0;
    }

  private:
    // Not owned; it must outlive this buffer.
    std::ostream& out_;
    std::string kept_;
};

int cannotStart(std::string_view option, const std::string& why) {
    std::cerr << "strikeforce: " << option << ": " << why << '\n';
    platform::Log::error("{}: {}", option, why);
    return kCannotStart;
}

// Frames until the run is over, or until its window is closed; true when it was stopped so.
bool playOut(Autoplay& play, platform::WindowSession* window) {
    // Headless, nothing can close the run, so the answer is false however the steps ended.
    if (window == nullptr) {
        while (play.step()) {
        }
        return false;
    }
    window->playFrames([&play] { return play.nextFrame(); });
    return !play.finished();
}

}  // namespace

bool rangeIsValid(const std::string& range, std::string& why) {
    return AutoplayRange::parse(range, why).has_value();
}

int run(platform::Engine& engine, const std::string& range, const Options& options, std::ostream& out) {
    std::string why;
    const auto levels = AutoplayRange::parse(range, why);
    if (!levels) {
        return cannotStart("--autoplay", why);
    }
    std::unique_ptr<platform::RecordedRun> recording;
    if (!options.record.empty()) {
        // The word "bot" is what main() looks for in the header to pick replay(), which parses the
        // stored range again.
        recording = platform::RecordedRun::prepare(
            {options.record, options.assets, options.seed, "bot", range, false}, why);
        if (!recording) {
            return cannotStart("--record", why);
        }
    }
    if (options.window != nullptr) {
        options.window->watchOnly(options.screenWidth, options.screenHeight, false);
    }
    KeptOutput kept(out);
    std::ostream report(&kept);
    auto play = Autoplay::start(engine, options.assets, *levels, report, why);
    if (!play) {
        return cannotStart("--autoplay", why);
    }
    if (recording) {
        // Started once the bot has started but before playOut drives a frame.
        if (!recording->start(engine, why)) {
            return cannotStart("--record", why);
        }
    }
    const bool closed = playOut(*play, options.window);
    // Stopping comes before finish(), so that anything reported on the way out is in the kept
    // text.
    if (closed) {
        play->stop();
    }
    if (recording && !recording->finish(closed, kept.kept(), why)) {
        return cannotStart("--record", why);
    }
    return play->exitCode();
}

int replay(platform::Engine& engine, platform::ReplayedRun& replayed, const Options& options,
           std::ostream& out) {
    std::string why;
    const auto levels = AutoplayRange::parse(replayed.header().range, why);
    if (!levels) {
        return cannotStart("--replay", "the recording's range of levels: " + why);
    }
    if (options.window != nullptr) {
        options.window->watchOnly(replayed.header().screenWidth, replayed.header().screenHeight, false);
    }
    KeptOutput kept(out);
    std::ostream report(&kept);
    // The bot watches and reports; what it did comes from the recording, fed after it as its hands were.
    auto play = Autoplay::start(engine, options.assets, *levels, report, why, false);
    if (!play) {
        return cannotStart("--replay", why);
    }
    replayed.attach(engine);
    play->setFrameLengths([&replayed] { return replayed.nextFrame(); });
    playOut(*play, options.window);
    // Closing the window matters only while frames remain: closed at 250 of 600 it exits with 1,
    // but after all 600 the ending is still compared.
    if (options.window != nullptr && options.window->ended() &&
        replayed.framesGiven() < replayed.ending().frames) {
        play->stop();
        std::cerr << "strikeforce: --replay: stopped at frame " << replayed.framesGiven() << " of "
                  << replayed.ending().frames << ": the window was closed\n";
        return 1;
    }
    // Out of frames before the bot was done: the recorded run was stopped there from outside, so is this one.
    const bool outOfFrames = !play->finished();
    if (outOfFrames) {
        play->stop();
    }
    // Running out of frames is a mismatch only if the recorded run ended by itself; if that one
    // was closed too, the endings are compared as usual.
    if (outOfFrames && !replayed.ending().closed) {
        why = "the recorded run was over by itself after its last frame, and this one is not";
    } else if (replayed.endedAsRecorded(kept.kept(), why)) {
        why.clear();
    }
    // From here an empty why is the verdict that the endings match.
    if (!why.empty()) {
        std::cerr << "strikeforce: --replay: the run did not end as recorded: " << why << '\n';
        return kNotAsRecorded;
    }
    std::cerr << "strikeforce: --replay: ended as recorded (" << replayed.ending().frames
              << " frames, the same preferences and lines)\n";
    platform::Log::log("replay: ended as recorded");
    // A replay that matched can still return nonzero, since this is the run's own result.
    return play->exitCode();
}

}  // namespace autoplay
