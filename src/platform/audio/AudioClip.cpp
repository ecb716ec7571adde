/*
 * Loads the list of audio clips from JSON on demand and converts between clips and their names in
 * text. Look-ups go through find, which asks catalogue for the cached list; catalogue calls
 * readCatalogue when nothing is cached and an engine is running. The value type's read takes scene
 * JSON and hands a name on to parse, which relies on find. The cache is one static optional, and
 * reset empties it so that the next look-up reads the list again.
 */
#include "platform/audio/AudioClip.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/PlatformServices.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The list in a file, or why it cannot be used; a broken list is not used at all.
std::optional<std::map<std::string, float, std::less<>>> readCatalogue(const std::filesystem::path& file,
                                                                       std::string& why) {
    std::ifstream in(file);
    if (!in) {
        why = "cannot be read";
        return std::nullopt;
    }
    // The false turns exceptions off: broken JSON comes back as a discarded value, which the next
    // check looks for.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) {
        why = "is not valid JSON";
        return std::nullopt;
    }
    if (!document.is_object() || document.size() != 1 || !document.contains("clips") ||
        !document["clips"].is_object()) {
        why = "must hold only \"clips\", an object of clip names and lengths in seconds";
        return std::nullopt;
    }
    std::map<std::string, float, std::less<>> clips;
    for (const auto& [name, length] : document["clips"].items()) {
        // is_number has to come before get, which throws on a string or null. A length of 0 is
        // accepted; a length of -1 or an empty name refuses the whole list.
        if (name.empty() || !length.is_number() || !std::isfinite(length.get<double>()) ||
            length.get<double>() < 0) {
            why = "clip \"" + name + "\" needs a name and a length in seconds that is 0 or more, not " +
                  length.dump();
            return std::nullopt;
        }
        clips.emplace(name, length.get<float>());
    }
    return clips;
}

class AudioClipValueType final : public values::TypedValueType<AudioClip> {
  public:
    [[nodiscard]] std::string describe() const override { return "an audio clip"; }

    void read(const simdjson::dom::element& in, void* value, SceneReader& reader) const override {
        if (in.is_null()) {
            *static_cast<AudioClip*>(value) = AudioClip();
            return;
        }
        std::string_view name;
        // get returns an error code, so a true result means the element is not a string. The value
        // is then left as it was.
        if (in.get(name)) {
            reader.error("expected an audio clip's name, got " + values::jsonKind(in));
            return;
        }
        std::string why;
        if (!parse(name, value, why)) {
            reader.error(why);
        }
    }

    [[nodiscard]] std::string format(const void* value) const override {
        const auto& clip = *static_cast<const AudioClip*>(value);
        return clip.empty() ? "none" : values::escape(clip.name());
    }

    bool parse(std::string_view text, void* value, std::string& why) const override {
        if (text == "none" || text.empty()) {
            *static_cast<AudioClip*>(value) = AudioClip();
            return true;
        }
        auto clip = AudioClip::find(text);
        if (!clip) {
            why = "no audio clip \"" + std::string(text) + "\" in data/audioclips.json";
            return false;
        }
        *static_cast<AudioClip*>(value) = std::move(*clip);
        return true;
    }
};

}  // namespace

const AudioClip::Catalogue& AudioClip::catalogue() {
    static const Catalogue kNone;
    if (catalogue_) {
        return *catalogue_;
    }
    // The empty list is returned without being stored, so an early look-up does not keep the file
    // from being read later.
    if (!Runtime::running()) {
        return kNone;  // nothing to read yet; the list is read once an engine names the asset directory
    }
    const std::filesystem::path file = Runtime::scenes().assetDirectory() / "data" / "audioclips.json";
    std::string why;
    auto read = readCatalogue(file, why);
    if (!read) {
        Log::error("audio: {} {}; no audio clips are known", file.string(), why);
    }
    // An unusable list is kept as an empty one, so its error is logged once, not at each look-up,
    // until reset.
    catalogue_ = read ? std::move(*read) : Catalogue{};
    return *catalogue_;
}

std::optional<AudioClip> AudioClip::find(std::string_view name) {
    const Catalogue& clips = catalogue();
    auto found = clips.find(name);
    if (found == clips.end()) {
        return std::nullopt;
    }
    // The clip holds its own copy of the name and length, so it stays valid after reset has
    // dropped the list.
    return AudioClip(found->first, found->second);
}

void AudioClip::reset() {
    catalogue_.reset();
}

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"audio clips", &AudioClip::reset, nullptr});

}  // namespace

const ValueType* audioClipType() {
    static const AudioClipValueType type;
    return &type;
}

}  // namespace platform
