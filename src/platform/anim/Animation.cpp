#include "platform/anim/Animation.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/log/Log.h"

namespace platform {

const AnimationClip* Animation::find(std::string_view name) const {
    auto found =
        std::find_if(clips.begin(), clips.end(), [name](const AnimationClip& c) { return c.name == name; });
    return found == clips.end() ? nullptr : &*found;
}

bool Animation::play() {
    if (clip.empty()) {
        Log::error("animation \"{}\": no default clip to play", gameObject().id());
        return false;
    }
    return play(clip);
}

bool Animation::play(const std::string& name) {
    if (name.empty()) {
        return play();
    }
    const AnimationClip* found = find(name);
    if (found == nullptr) {
        Log::error("animation \"{}\": no clip \"{}\"", gameObject().id(), name);
        return false;
    }
    playing_ = found->name;
    playingLength_ = found->length;
    startedAt_ = Time::time();
    return true;
}

void Animation::stop() {
    playing_.clear();
}

bool Animation::isPlaying() const {
    return !playing_.empty() && Time::time() - startedAt_ < playingLength_;
}

bool Animation::isPlaying(const std::string& name) const {
    return playing_ == name && isPlaying();
}

float Animation::clipLength(const std::string& name) const {
    if (const AnimationClip* found = find(name)) {
        return found->length;
    }
    Log::error("animation \"{}\": no clip \"{}\"", gameObject().id(), name);
    return 0;
}

void Animation::awake() {
    // Caught here rather than at every play, so a scene with a misnamed default says so once, as it starts.
    if (!clip.empty() && find(clip) == nullptr) {
        Log::error("animation \"{}\": the default clip \"{}\" is not one of its clips", gameObject().id(),
                   clip);
    }
}

void Animation::onEnable() {
    // A misnamed default has been reported by awake; it is not reported again at every activation.
    if (playAutomatically && find(clip) != nullptr) {
        play();
    }
}

void Animation::onDisable() {
    stop();
}

namespace {

// ".playing" of an object's animation, when it has no audio source to answer.
[[maybe_unused]] const bool playingProperty = ObjectProperties::add(
    "playing",
    [](GameObject& object) {
        std::optional<Location> at;
        Animation* animation = object.getComponent<Animation>();
        if (animation == nullptr) {
            return at;
        }
        at.emplace();
        at->read = [animation] { return std::string(animation->isPlaying() ? "true" : "false"); };
        at->write = [animation](std::string_view text, std::string& why) {
            bool playing = false;
            if (!boolType()->parse(text, &playing, why)) {
                return false;
            }
            if (!playing) {
                animation->stop();
            } else if (!animation->play()) {
                why = "the animation has no clip to play";
                return false;
            }
            return true;
        };
        return at;
    },
    true);

}  // namespace

REGISTER_TYPE(Animation) {
    type.field("clips", &Animation::clips)
        .field("clip", &Animation::clip)
        .field("playAutomatically", &Animation::playAutomatically)
        .property("enabled", &Animation::enabled, &Animation::setEnabled)
        // Bindings and the console name one operation per name: "play" takes a clip name, empty for the
        // default.
        .operation("play", static_cast<bool (Animation::*)(const std::string&)>(&Animation::play))
        .operation("stop", &Animation::stop)
        .operation("isPlaying", static_cast<bool (Animation::*)() const>(&Animation::isPlaying))
        .operation("clipLength", &Animation::clipLength);
}

}  // namespace platform
