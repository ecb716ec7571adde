/*
 * Plays a recording back and judges the result. open() does the checks that need no engine and
 * builds the replay, prepare() puts the store and the device into the recorded starting state,
 * attach() hands the replay to the engine's input, and nextFrame() then drives it frame by frame.
 * After attach() this object keeps only a plain pointer to the replay, so framesGiven() and
 * endedAsRecorded() have to be asked while the engine's input is still alive.
 */
#include "platform/engine/ReplayedRun.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RecordedRun.h"
#include "platform/input/InputReplay.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/sdk/UserActions.h"

namespace platform {

std::unique_ptr<ReplayedRun> ReplayedRun::open(const std::filesystem::path& file,
                                               const std::filesystem::path& assets, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot read " + file.string();
        return nullptr;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "reading " + file.string() + " failed";
        return nullptr;
    }
    InputRecording::Problem problem = InputRecording::Problem::None;
    std::string problemWith;
    // The parser knows the format but not which acts exist, so it is handed a test for their
    // names. A recording with an unknown act is refused here and not half-way through the replay.
    auto recording = InputRecording::parse(
        std::move(text), [](std::string_view act) { return UserActions::named(act).has_value(); }, problem,
        problemWith);
    if (!recording) {
        why = file.string() +
              (problem == InputRecording::Problem::OtherVersion ? " is of another version: "
                                                                : " is damaged: ") +
              problemWith;
        return nullptr;
    }
    const auto version = InputRecording::assetVersion(assets, why);
    if (!version) {
        return nullptr;
    }
    // The version is a digest of the assets' paths and contents, so a single changed, added or
    // renamed asset is enough to refuse the recording.
    if (*version != recording->header().assets) {
        why = file.string() + " was recorded with another asset version (" + recording->header().assets +
              "); the assets in " + assets.string() + " are version " + *version;
        return nullptr;
    }
    // The parser only asks that the clock is one non-empty word. prepare() dereferences the parsed
    // moment without testing it, so it relies on this check.
    if (!LocalDateTime::parse(recording->header().clock)) {
        why = file.string() + " is damaged: its clock \"" + recording->header().clock + "\" is no moment";
        return nullptr;
    }
    auto run = std::unique_ptr<ReplayedRun>(new ReplayedRun());
    // Both are copied out before the recording is moved into the replay below.
    run->header_ = recording->header();
    run->ending_ = recording->ending();
    run->unattached_ = std::make_unique<InputReplay>(
        std::move(*recording),
        [](const InputRecording::Act& act) {
            // False when the name belongs to no act or when perform() reports that it did nothing.
            const auto action = UserActions::named(act.name);
            return action && UserActions::perform(*action, act.argument);
        },
        [](int width, int height) { Screen::setSize(width, height); });
    return run;
}

// Defined here, where InputReplay is a complete type; the header only declares it, and the
// unique_ptr needs the whole type to delete it.
ReplayedRun::~ReplayedRun() = default;

bool ReplayedRun::prepare(PreferenceStore& store, std::string& why) {
    const auto held = RecordedRun::preferences(&store);
    // An empty store is filled from the header. One that already holds exactly the recorded list,
    // in the same order, is left as it is. Anything else is refused, so a store with one
    // preference does not pass for a recording that started with none.
    if (held.empty()) {
        for (const InputRecording::Preference& preference : header_.preferences) {
            bool written = false;
            if (preference.type == 'i') {
                int value = 0;
                // The parser has already read this text whole as an int, so the result is not
                // tested again; the same goes for the float below.
                std::from_chars(preference.value.data(), preference.value.data() + preference.value.size(),
                                value);
                written = store.setInt(preference.key, value);
            } else if (preference.type == 'f') {
                float value = 0;
                std::from_chars(preference.value.data(), preference.value.data() + preference.value.size(),
                                value);
                written = store.setFloat(preference.key, value);
            } else {
                written = store.setString(preference.key, preference.value);
            }
            if (!written) {
                why = "the preference " + preference.key + " the recording started with cannot be stored";
                return false;
            }
        }
    } else if (held != header_.preferences) {
        // Replaying over someone's progress would overwrite it, and could not end as recorded anyway.
        why =
            "the store in the data directory holds other preferences than the recording started with; "
            "replay into an empty --data-dir";
        return false;
    }
    // The clock was written to the second, and the engine's real time is still 0.
    Device::setLocalClock(*LocalDateTime::parse(header_.clock));
    // The header keeps only whether there was a network, not its kind, so an online run is
    // replayed as one on a local network.
    Device::setInternetReachability(header_.online ? Reachability::ReachableViaLocalAreaNetwork
                                                   : Reachability::NotReachable);
    Screen::setSize(header_.screenWidth, header_.screenHeight);
    return true;
}

void ReplayedRun::attach(Engine& engine) {
    // The move leaves unattached_ null, so a second call adds nothing. The address is taken from
    // the reference that addSource() returns, as the unique_ptr no longer holds it.
    if (unattached_) {
        replay_ = &engine.input().addSource(std::move(unattached_));
    }
}

std::optional<double> ReplayedRun::nextFrame() {
    // Before attach() the answer is the same as after the last frame: nothing.
    return replay_ != nullptr ? replay_->beginFrame() : std::nullopt;
}

std::uint64_t ReplayedRun::framesGiven() const {
    return replay_ != nullptr ? replay_->framesGiven() : 0;
}

// The tests run from cause to effect and stop at the first that fails. An act that found nothing
// to act on may well change the store and the output too, so it is reported ahead of them. A
// replay that was never attached counts as 0 frames given.
bool ReplayedRun::endedAsRecorded(std::string_view report, std::string& why) const {
    const std::uint64_t given = replay_ != nullptr ? replay_->framesGiven() : 0;
    const auto astray = replay_ != nullptr ? replay_->firstAstray() : std::nullopt;
    if (astray) {
        why = "the game went another way than recorded: at frame " + std::to_string(*astray) +
              " a recorded act found nothing to act on";
    } else if (given != ending_.frames) {
        why = "the run was over after " + std::to_string(given) + " of the recording's " +
              std::to_string(ending_.frames) + " frames";
    } else if (RecordedRun::digest(RecordedRun::preferences(PreferenceStore::current())) != ending_.store) {
        why = "the preferences at the end are not those recorded";
    } else if (InputRecording::hex(InputRecording::sum(report)) != ending_.report) {
        why = "the run's lines are not those recorded";
    } else {
        return true;
    }
    Log::error("replay: {}", why);
    return false;
}

}  // namespace platform
