#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ValueTypes.h"

namespace platform {

// A sound asset: a name and a length. The clips the game has are listed in assets/data/audioclips.json
// ({"clips": {"name": seconds, ...}}), read at the first look-up and checked whole. A default clip is no
// clip.
class AudioClip {
  public:
    AudioClip() = default;

    // The clip of that name; nothing when the list has none.
    [[nodiscard]] static std::optional<AudioClip> find(std::string_view name);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] bool empty() const { return name_.empty(); }
    bool operator==(const AudioClip&) const = default;

    // Forgets the list, so that the next look-up reads the running engine's.
    static void reset();

  private:
    using Catalogue = std::map<std::string, float, std::less<>>;

    AudioClip(std::string name, float length) : name_(std::move(name)), length_(length) {}
    static const Catalogue& catalogue();

    static inline std::optional<Catalogue> catalogue_;

    std::string name_;
    float length_ = 0;
};

// In scene files and on the console a clip is its name; "none" (or null in a file) is no clip.
const ValueType* audioClipType();

template <>
struct ValueTraits<AudioClip> {
    static const ValueType* get() { return audioClipType(); }
};

}  // namespace platform
