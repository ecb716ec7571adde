/*
 * Writes each sampled frame as its difference from the one before. A frame's length and acts
 * arrive first and are kept until sampled() compares the new state with last_, then writes a line
 * or just counts the frame as unchanged. Text goes through write(), which also folds it into the
 * running sum that finish() puts on the last line. open() comes first and finish() last.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Bit for bit, so that -0 and a NaN are written down as they are rather than lost or written every frame.
bool same(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool same(Vector2 a, Vector2 b) {
    return same(a.x, b.x) && same(a.y, b.y);
}

bool same(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.phase == b.phase && same(a.position, b.position);
}

}  // namespace

bool InputRecorder::open(const std::filesystem::path& file, const InputRecording::Header& header,
                         std::string& why) {
    out_.open(file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        why = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    file_ = file;
    // The header already states this size, so a frame mentions the screen only once it differs.
    screenWidth_ = header.screenWidth;
    screenHeight_ = header.screenHeight;
    write(InputRecording::headerText(header));
    return true;
}

void InputRecorder::act(std::string_view name, int argument) {
    acts_.push_back({std::string(name), argument});
}

void InputRecorder::sampled(const InputState& state, int screenWidth, int screenHeight) {
    if (!isOpen()) {
        return;
    }
    // What this frame started from: the last one carried over.
    last_.beginFrame();
    InputRecording::Frame& frame = frame_;
    frame.clearChanges();
    // The swap hands over the waiting acts and leaves acts_ empty for the next frame. It relies on
    // clearChanges() having run, or the last frame's acts would go back into the queue.
    frame.acts.swap(acts_);
    if (screenWidth != screenWidth_ || screenHeight != screenHeight_) {
        frame.screen = std::pair(screenWidth, screenHeight);
        screenWidth_ = screenWidth;
        screenHeight_ = screenHeight;
    }
    const auto& axesBefore = last_.axes();
    for (const auto& [name, value] : state.axes()) {
        const auto before = axesBefore.find(name);
        if (before == axesBefore.end() || !same(before->second, value)) {
            frame.axes.emplace_back(name, value);
        }
    }
    // An axis that has dropped out of the state reads 0, so it is written once as 0; after last_
    // is replaced below it is no longer looked at.
    for (const auto& [name, value] : axesBefore) {
        if (!state.axes().contains(name)) {
            frame.axes.emplace_back(name, 0.0f);
        }
    }
    const auto& buttonsBefore = last_.buttons();
    for (const auto& [name, reading] : state.buttons()) {
        const auto before = buttonsBefore.find(name);
        if (before == buttonsBefore.end() ? reading != InputState::ButtonReading{}
                                          : before->second != reading) {
            frame.buttons.emplace_back(name, reading);
        }
    }
    if (!same(state.pointerPosition(), last_.pointerPosition())) {
        frame.pointer = state.pointerPosition();
    }
    // Movement belongs to one frame only, so it is compared with zero and not with the last
    // frame's. Moving by the same amount twice is written twice.
    if (!same(state.pointerMovement(), Vector2{})) {
        frame.movement = state.pointerMovement();
    }
    for (const Touch& touch : state.touches()) {
        const auto& before = last_.touches();
        const auto known = std::ranges::find(before, touch.fingerId, &Touch::fingerId);
        if (known == before.end() || !same(*known, touch)) {
            frame.touches.push_back(touch);
        }
    }
    last_ = state;

    ++frames_;
    // writtenSeconds_ starts at -1, so the first frame gets a length line ahead of it, which the
    // parser insists on.
    const bool sameLength =
        std::bit_cast<std::uint64_t>(seconds_) == std::bit_cast<std::uint64_t>(writtenSeconds_);
    if (frame.unchanged() && sameLength) {
        ++unchanged_;
        return;
    }
    // The counted frames came before this one and had the old length, so their line must go out
    // before a new length or frame line.
    writeUnchanged();
    if (!sameLength) {
        write(InputRecording::lengthLine(seconds_));
        writtenSeconds_ = seconds_;
    }
    if (frame.unchanged()) {
        // Only the length changed, so this frame opens a new count under it. Three frames without
        // input lasting 0.5, 0.5 and 0.25 seconds give "d 0.5", "= 2" and "d 0.25", with "= 1"
        // following at the next flush.
        unchanged_ = 1;
    } else {
        write(InputRecording::frameLine(frame));
    }
}

bool InputRecorder::finish(InputRecording::Ending ending, std::string& why) {
    if (!isOpen()) {
        why = "no recording is being written";
        return false;
    }
    // Frames still being counted have no line yet; without this the lines would hold fewer frames
    // than the ending claims.
    writeUnchanged();
    ending.frames = frames_;
    write(InputRecording::endingText(ending));
    // Sent straight to the file, since the sum cannot cover the line that holds it.
    out_ << InputRecording::checkLine(sum_);
    out_.close();
    // Stream errors stick, so one test after close() catches a failed write from any point in the
    // run as well as a failed last flush.
    if (out_.fail()) {
        why = "writing " + file_.string() + " failed";
        return false;
    }
    return true;
}

void InputRecorder::write(std::string_view text) {
    out_ << text;
    sum_ = InputRecording::sum(text, sum_);
}

void InputRecorder::writeUnchanged() {
    if (unchanged_ > 0) {
        write(InputRecording::unchangedLine(unchanged_));
        unchanged_ = 0;
    }
}

}  // namespace platform
