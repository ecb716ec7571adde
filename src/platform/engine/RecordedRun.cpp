/*
 * Captures a live run so that it can be replayed. prepare() notes the assets' version, the seed
 * and the store's contents; start() adds the clock, network and screen, opens the file and hooks
 * the recorder into the engine; finish() unhooks it and writes the ending. The calls must come in
 * that order. The hooks point back into this object, so they have to be gone before it is.
 */
#include "platform/engine/RecordedRun.h"

#include <charconv>
#include <variant>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/UserActions.h"

namespace platform {

std::unique_ptr<RecordedRun> RecordedRun::prepare(Start start, std::string& why) {
    auto assets = InputRecording::assetVersion(start.assets, why);
    if (!assets) {
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    auto run = std::unique_ptr<RecordedRun>(new RecordedRun());
    run->file_ = std::move(start.file);
    InputRecording::Header& header = run->header_;
    header.assets = std::move(*assets);
    header.seed = start.seed;
    header.run = std::move(start.run);
    header.range = std::move(start.range);
    header.keyClicks = start.keyClicks;
    header.preferences = preferences(PreferenceStore::current());
    return run;
}

RecordedRun::~RecordedRun() {
    letGo();
}

// Takes out the three callbacks that start() put in, since each holds this object's address.
// engine_ is null before a successful start() and again after the first pass here, so finish()
// followed by the destructor does the work once. The engine must still be alive when that first
// pass runs.
void RecordedRun::letGo() {
    if (engine_ != nullptr) {
        engine_->input().setSampledListener(nullptr);
        engine_->hooks().frameStarts = nullptr;
        UserActions::setObserver(nullptr);
        engine_ = nullptr;
    }
}

bool RecordedRun::start(Engine& engine, std::string& why) {
    // Anchored now, so that the moment written down is exactly where the replay's clock starts.
    const LocalDateTime now = Device::localNow();
    Device::setLocalClock(now);
    header_.clock = now.format();
    header_.online = Device::internetReachability() != Reachability::NotReachable;
    header_.screenWidth = Screen::width();
    header_.screenHeight = Screen::height();
    // Opened before any callback is set: on failure engine_ is still null and there is nothing to
    // undo.
    if (!recorder_.open(file_, header_, why)) {
        return false;
    }
    engine_ = &engine;
    engine.hooks().frameStarts = [this](double seconds) { recorder_.frameLength(seconds); };
    engine.input().setSampledListener(
        [this](const InputState& state) { recorder_.sampled(state, Screen::width(), Screen::height()); });
    UserActions::setObserver(
        [this](UserAction action, int banner) { recorder_.act(UserActions::name(action), banner); });
    Log::log("recording: the run's input goes to {}", file_.string());
    return true;
}

bool RecordedRun::finish(bool closed, std::string_view report, std::string& why) {
    // No frame or act may reach the recorder once its closing lines are written.
    letGo();
    InputRecording::Ending ending;
    ending.closed = closed;
    // The frame count is left unset here; the recorder fills in its own.
    ending.store = digest(preferences(PreferenceStore::current()));
    ending.report = InputRecording::hex(InputRecording::sum(report));
    if (!recorder_.finish(ending, why)) {
        return false;
    }
    Log::log("recording: {} frames written to {}", recorder_.frames(), file_.string());
    return true;
}

std::vector<InputRecording::Preference> RecordedRun::preferences(const PreferenceStore* store) {
    std::vector<InputRecording::Preference> written;
    // No store counts the same as an empty one.
    if (store == nullptr) {
        return written;
    }
    for (const PreferenceStore::Entry& entry : store->contents()) {
        InputRecording::Preference preference;
        preference.key = entry.key;
        if (const int* whole = std::get_if<int>(&entry.value)) {
            preference.type = 'i';
            preference.value = std::to_string(*whole);
        } else if (const float* real = std::get_if<float>(&entry.value)) {
            char buffer[32];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // float: 0.1f becomes "0.1".
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, *real);
            preference.type = 'f';
            preference.value.assign(buffer, result.ptr);
        } else {
            preference.type = 's';
            preference.value = std::get<std::string>(entry.value);
        }
        written.push_back(std::move(preference));
    }
    return written;
}

// One running sum over a line per preference, in the list's order, so the same entries in another
// order give another digest. The key "best score" with the int 12 adds "best%20score i 12" and a
// line break; the encoding keeps a space inside a key from passing for a separator.
std::string RecordedRun::digest(const std::vector<InputRecording::Preference>& preferences) {
    std::uint64_t sum = InputRecording::kSumStart;
    for (const InputRecording::Preference& preference : preferences) {
        sum = InputRecording::sum(InputRecording::encode(preference.key) + " " + preference.type + " " +
                                      InputRecording::encode(preference.value) + "\n",
                                  sum);
    }
    return InputRecording::hex(sum);
}

}  // namespace platform
