/*
 * Builds clip sounds from JSON recipes, as samples computed in memory. The constructors split the
 * document into one text per clip. The first request for a clip parses its recipe, turns layers
 * and notes into one list of tones, renders them into a shared buffer and remembers the result, a
 * failure included. Reading helpers return false with a reason in why, which is passed up to be
 * logged once for the clip. A bad recipe silences its own clip, while a bad document silences them
 * all.
 */
#include "platform/audio/ClipSynth.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <sstream>

#include "platform/log/Log.h"

namespace platform {
namespace {

using nlohmann::json;

// Longer than any sound the game needs; a recipe asking for more is a slip, not a wish for minutes of memory.
constexpr double kLongestClipSeconds = 60;
// In Hz, for both ends of a sweep. The lowest accepted is 1, so the sweep's ratio never divides by
// 0.
constexpr double kHighestFrequency = 20000;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// Names match exactly, in lower case; an unknown one gives nothing, which Fields::wave turns into
// a refusal.
std::optional<Wave> waveNamed(std::string_view name) {
    if (name == "sine") {
        return Wave::Sine;
    }
    if (name == "square") {
        return Wave::Square;
    }
    if (name == "saw") {
        return Wave::Saw;
    }
    if (name == "triangle") {
        return Wave::Triangle;
    }
    if (name == "noise") {
        return Wave::Noise;
    }
    return std::nullopt;
}

// One tone or noise burst, placed in the clip.
struct Tone {
    // Times are in seconds, the start counted from the clip's beginning. Optional fields missing
    // from a layer keep these defaults.
    Wave wave = Wave::Sine;
    double start = 0;
    double seconds = 0;
    double from = 440;  // Hz; for noise, the cut-off of its low-pass filter
    double to = 440;
    double gain = 0.5;
    double attack = 0.002;
    double release = 0.02;
    double decay = 0;  // time constant of an exponential fall; 0: none
    double tremoloRate = 0;
    double tremoloDepth = 0;
};

// Noise that is the same at every run, so that a clip sounds the same each time; the game's own random
// generator is not touched.
class Noise {
  public:
    // The lowest bit is forced on because a state of 0 would stay 0 through every shift.
    explicit Noise(std::uint64_t seed) : state_(seed | 1) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // The top 53 bits fill a double exactly; they give 0 up to just below 1, stretched to -1
        // up to just below 1.
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
    }

  private:
    std::uint64_t state_;
};

// Adds the tone to what the buffer already holds, so tones may overlap; the caller clamps the sum.
void render(const Tone& tone, int sampleRate, Noise& noise, std::vector<float>& samples) {
    const auto first = static_cast<std::size_t>(std::llround(tone.start * sampleRate));
    const auto count = static_cast<std::size_t>(std::llround(tone.seconds * sampleRate));
    const double rate = sampleRate;
    double phase = 0;
    double filtered = 0;
    // Start and length are rounded separately and can pass the buffer's end: 1.5 and 1.5 samples
    // become 2 and 2, where the buffer holds 3.
    for (std::size_t i = 0; i < count && first + i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / rate;
        // Runs from 0 to just below 1. A sweep from 200 to 800 Hz is at 200 * 4^0.5 = 400 Hz
        // halfway.
        const double along = tone.seconds > 0 ? t / tone.seconds : 0;
        // An exponential sweep sounds even: each octave takes the same time.
        const double frequency =
            tone.to == tone.from ? tone.from : tone.from * std::pow(tone.to / tone.from, along);
        double value = 0;
        if (tone.wave == Wave::Noise) {
            // The share of each new noise value that a one-pole low-pass lets in, between 0 and 1.
            // At 0.5 a third of the power is left, so the result is raised by the square root of
            // 3.
            const double a = 1 - std::exp(-2 * std::numbers::pi * frequency / rate);
            filtered += a * (noise.next() - filtered);
            // The filter takes power away as the cut-off falls; give it back so that gain means the same.
            value = filtered * std::sqrt((2 - a) / a);
        } else {
            switch (tone.wave) {
                case Wave::Sine:
                    value = std::sin(2 * std::numbers::pi * phase);
                    break;
                case Wave::Square:
                    value = phase < 0.5 ? 1 : -1;
                    break;
                case Wave::Saw:
                    value = 2 * phase - 1;
                    break;
                case Wave::Triangle:
                    value = 4 * std::abs(phase - 0.5) - 1;
                    break;
                // Noise has taken the branch above; it is listed so that the switch names every
                // wave.
                case Wave::Noise:
                    break;
            }
            // The phase is summed step by step, since frequency times t would jump about during a
            // sweep. The wrap keeps it from 0 to below 1, the range the square, saw and triangle
            // formulas need.
            phase += frequency / rate;
            phase -= std::floor(phase);
        }
        // A straight rise from 0: with an attack of 0.002 s the level is half at 0.001 s. Release,
        // decay and tremolo multiply onto it, so a tone shorter than its attack and release
        // together never reaches full level.
        double envelope = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
        const double untilEnd = tone.seconds - t;
        if (tone.release > 0 && untilEnd < tone.release) {
            envelope *= std::max(0.0, untilEnd / tone.release);
        }
        if (tone.decay > 0) {
            // After one decay time about 37% is left.
            envelope *= std::exp(-t / tone.decay);
        }
        if (tone.tremoloDepth > 0) {
            // Starts at 1 and dips to 1 minus the depth: a depth of 0.4 swings between 1 and 0.6.
            envelope *=
                1 - tone.tremoloDepth * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * tone.tremoloRate * t));
        }
        samples[first + i] += static_cast<float>(value * envelope * tone.gain);
    }
}

// Reads the recipe's fields, refusing any it does not know so that a misspelt one is not silently ignored.
class Fields {
  public:
    // Keeps references to the object and to why, so both must outlive it. It may be built on a
    // value that is not an object, so that fail can report that; the callers check before reading
    // fields.
    Fields(const json& object, std::string where, std::string& why)
        : object_(object), where_(std::move(where)), why_(why) {}

    bool only(std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object_.items()) {
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                return fail("has no field \"" + key + "\"");
            }
        }
        return true;
    }

    // The limits are inclusive. A missing optional field leaves out untouched, which is how
    // defaults survive, and a refused value does not reach it either.
    bool number(const char* key, double& out, double lowest, double highest, bool required = false) {
        if (!object_.contains(key)) {
            // fail returns false, so this is true just for an optional field.
            return !required || fail(std::string("needs \"") + key + "\"");
        }
        // Indexing a const object by a missing key is undefined, hence the contains test before
        // it.
        const json& value = object_[key];
        // The type is tested first because get would throw on a text.
        if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < lowest ||
            value.get<double>() > highest) {
            std::ostringstream range;
            range << lowest << " to " << highest;
            return fail(std::string("\"") + key + "\" must be a number from " + range.str() + ", not " +
                        value.dump());
        }
        out = value.get<double>();
        return true;
    }

    bool wave(Wave& out) {
        if (!object_.contains("wave")) {
            return fail("needs \"wave\"");
        }
        const json& value = object_["wave"];
        const auto wave = value.is_string() ? waveNamed(value.get<std::string>()) : std::nullopt;
        if (!wave) {
            return fail("\"wave\" must be sine, square, saw, triangle or noise, not " + value.dump());
        }
        out = *wave;
        return true;
    }

    // Returns false so that callers can return it directly. The reason reads as one sentence:
    // "layer 2" and "needs "seconds"" are joined with a space.
    bool fail(const std::string& what) {
        why_ = where_ + " " + what;
        return false;
    }

  private:
    const json& object_;
    std::string where_;
    std::string& why_;
};

bool readLayer(const json& layer, std::size_t index, Tone& tone, std::string& why) {
    Fields fields(layer, "layer " + std::to_string(index), why);
    if (!layer.is_object()) {
        return fields.fail("must be an object");
    }
    // The chain stops at the first refusal, so why holds the first fault found.
    if (!fields.only(
            {"wave", "start", "seconds", "from", "to", "gain", "attack", "release", "decay", "tremolo"}) ||
        !fields.wave(tone.wave) || !fields.number("start", tone.start, 0, kLongestClipSeconds) ||
        !fields.number("seconds", tone.seconds, 1e-4, kLongestClipSeconds, true) ||
        !fields.number("from", tone.from, 1, kHighestFrequency)) {
        return false;
    }
    // Must stand between reading "from" and "to": a layer at 200 Hz without "to" would otherwise
    // sweep to the default 440.
    tone.to = tone.from;
    if (!fields.number("to", tone.to, 1, kHighestFrequency) || !fields.number("gain", tone.gain, 0, 1) ||
        !fields.number("attack", tone.attack, 0, kLongestClipSeconds) ||
        !fields.number("release", tone.release, 0, kLongestClipSeconds) ||
        !fields.number("decay", tone.decay, 0, kLongestClipSeconds)) {
        return false;
    }
    if (layer.contains("tremolo")) {
        const json& tremolo = layer["tremolo"];
        Fields inner(tremolo, "layer " + std::to_string(index) + " tremolo", why);
        if (!tremolo.is_object()) {
            return inner.fail("must be an object");
        }
        if (!inner.only({"rate", "depth"}) || !inner.number("rate", tone.tremoloRate, 0, 1000, true) ||
            !inner.number("depth", tone.tremoloDepth, 0, 1, true)) {
            return false;
        }
    }
    return true;
}

// "A4" is 440 Hz; sharps and flats as "F#3", "Bb2".
std::optional<double> noteFrequency(std::string_view name) {
    // Semitones above C, indexed by the letter counted from A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return std::nullopt;
    }
    int semitone = kSemitones[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') {
        semitone += name[at] == '#' ? 1 : -1;
        ++at;
    }
    // Exactly one octave digit must be left. The length is tested first, so "F#" is refused
    // without reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') {
        return std::nullopt;
    }
    // A4 gives 12 * 5 + 9 = 69, hence 440 Hz; Bb2 gives 12 * 3 + 11 - 1 = 46, about 116.5 Hz.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Appends a tone per note, each starting where the one before it ends, and raises seconds if this
// track runs longer than what was read before.
bool readTrack(const json& track, std::size_t index, std::vector<Tone>& tones, double& seconds,
               std::string& why) {
    Fields fields(track, "track " + std::to_string(index), why);
    if (!track.is_object()) {
        return fields.fail("must be an object");
    }
    // The pattern copied for each note, with a softer attack and release than a layer's unless the
    // track sets them.
    Tone note;
    note.attack = 0.005;
    note.release = 0.04;
    double bpm = 0;
    if (!fields.only({"wave", "bpm", "gain", "attack", "release", "decay", "notes"}) ||
        !fields.wave(note.wave) || !fields.number("bpm", bpm, 1, 1000, true) ||
        !fields.number("gain", note.gain, 0, 1) || !fields.number("attack", note.attack, 0, 10) ||
        !fields.number("release", note.release, 0, 10) || !fields.number("decay", note.decay, 0, 10)) {
        return false;
    }
    if (!track.contains("notes") || !track["notes"].is_string()) {
        return fields.fail("needs \"notes\", a text of notes such as \"C4 E4/2 R G4/0.5\"");
    }
    const double beat = 60 / bpm;
    double at = 0;
    std::istringstream words(track["notes"].get<std::string>());
    for (std::string word; words >> word;) {
        // Without a slash the name is the whole word and the note lasts one beat.
        const std::size_t slash = word.find('/');
        const std::string name = word.substr(0, slash);
        double beats = 1;
        if (slash != std::string::npos) {
            std::istringstream count(word.substr(slash + 1));
            // Anything left after the number is refused: "C4/1/2" reads 1 and stops at the second
            // slash, short of the end.
            if (!(count >> beats) || !count.eof() || !std::isfinite(beats) || beats <= 0) {
                return fields.fail("note \"" + word + "\" must give its beats as a number above 0");
            }
        }
        if (name != "R") {
            const auto frequency = noteFrequency(name);
            if (!frequency) {
                return fields.fail("note \"" + word +
                                   "\" is neither a note such as C4, F#3 or Bb2 nor a rest R");
            }
            Tone tone = note;
            tone.start = at;
            tone.seconds = beats * beat;
            tone.from = tone.to = *frequency;
            tones.push_back(tone);
        }
        // Rests move the time on as well. At 120 bpm "C4 E4/2 R G4/0.5" starts its notes at 0, 0.5
        // and 2 s and ends at 2.25 s.
        at += beats * beat;
    }
    seconds = std::max(seconds, at);
    return true;
}

}  // namespace

float ClipSynth::Sound::at(double seconds) const {
    // Written as a negation so that NaN is silent too, like a negative time.
    if (samples.empty() || !(seconds >= 0)) {
        return 0;
    }
    const double size = static_cast<double>(samples.size());
    double index = seconds * sampleRate;
    if (repeats) {
        index = std::fmod(index, size);
    } else if (index >= size) {
        return 0;
    }
    const auto below = static_cast<std::size_t>(index);
    // The last sample blends into the first when the sound repeats, which avoids a step at the
    // seam; otherwise it blends with itself.
    const std::size_t above = below + 1 < samples.size() ? below + 1 : (repeats ? 0 : below);
    // Index 2.5 lies halfway between samples 2 and 3.
    const auto along = static_cast<float>(index - static_cast<double>(below));
    return samples[below] + (samples[above] - samples[below]) * along;
}

ClipSynth::ClipSynth(const std::filesystem::path& file, int sampleRate)
    : source_(file.string()), sampleRate_(sampleRate) {
    std::ifstream in(file);
    if (!in) {
        Log::error("audio: {} cannot be read; every clip is silent", source_);
        return;
    }
    std::ostringstream text;
    text << in.rdbuf();
    readRecipes(text.str());
}

ClipSynth::ClipSynth(std::string_view json, std::string source, int sampleRate)
    : source_(std::move(source)), sampleRate_(sampleRate) {
    readRecipes(json);
}

ClipSynth::~ClipSynth() = default;

void ClipSynth::readRecipes(std::string_view text) {
    // With exceptions off, broken text comes back as a discarded value, tested first below.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object() || document.size() != 1 ||
        !document.contains("clips") || !document["clips"].is_object()) {
        Log::error(
            "audio: {} must hold only \"clips\", an object of recipes by clip name; every clip is silent",
            source_);
        return;
    }
    for (const auto& [name, recipe] : document["clips"].items()) {
        // Kept as text and not checked until the clip is first asked for.
        recipes_.emplace(name, recipe.dump());
    }
}

std::vector<std::string> ClipSynth::names() const {
    std::vector<std::string> names;
    names.reserve(recipes_.size());
    for (const auto& [name, recipe] : recipes_) {
        names.push_back(name);
    }
    return names;
}

// Returns nothing, with the reason in why, at the first fault; no samples are allocated before the
// whole recipe has passed.
std::optional<ClipSynth::Sound> ClipSynth::make(const std::string& name, const json& recipe,
                                                std::string& why) const {
    Fields fields(recipe, "the recipe", why);
    if (!recipe.is_object()) {
        fields.fail("must be an object");
        return std::nullopt;
    }
    if (!fields.only({"layers", "tracks", "repeat"})) {
        return std::nullopt;
    }
    const json layers = recipe.value("layers", json::array());
    const json tracks = recipe.value("tracks", json::array());
    if (!layers.is_array() || !tracks.is_array() || (layers.empty() && tracks.empty())) {
        fields.fail("needs \"layers\" or \"tracks\", lists of sounds to mix");
        return std::nullopt;
    }
    // Tested here because value("repeat", false) further down would throw on another type.
    if (recipe.contains("repeat") && !recipe["repeat"].is_boolean()) {
        fields.fail("\"repeat\" must be true or false");
        return std::nullopt;
    }
    std::vector<Tone> tones;
    double seconds = 0;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Tone tone;
        if (!readLayer(layers[i], i, tone, why)) {
            return std::nullopt;
        }
        tones.push_back(tone);
        seconds = std::max(seconds, tone.start + tone.seconds);
    }
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!readTrack(tracks[i], i, tones, seconds, why)) {
            return std::nullopt;
        }
    }
    // Each layer can be within its limits and still end too late: a start of 40 s plus 30 s makes
    // 70.
    if (seconds > kLongestClipSeconds) {
        fields.fail("lasts " + std::to_string(seconds) + " s, longer than a clip may");
        return std::nullopt;
    }
    Sound sound;
    sound.sampleRate = sampleRate_;
    sound.repeats = recipe.value("repeat", false);
    sound.samples.assign(static_cast<std::size_t>(std::ceil(seconds * sampleRate_)), 0.0f);
    // Seeded from the clip's name and shared by all its tones, so two noise layers in a clip do
    // not repeat each other.
    Noise noise(std::hash<std::string>{}(name));
    for (const Tone& tone : tones) {
        render(tone, sampleRate_, noise, sound.samples);
    }
    // Clamped once after the last tone, since tones that overshoot together may still be pulled
    // back by a later one.
    for (float& sample : sound.samples) {
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
    return sound;
}

// Changes made_ and reported_ without a lock, so calls must not overlap between threads. A null
// result means the clip is silent.
std::shared_ptr<const ClipSynth::Sound> ClipSynth::sound(std::string_view name) {
    if (const auto found = made_.find(name); found != made_.end()) {
        return found->second;
    }
    const auto recipe = recipes_.find(name);
    std::string why;
    std::optional<Sound> sound;
    if (recipe == recipes_.end()) {
        why = "has no recipe";
    } else {
        // This parse cannot fail on syntax, as the text was written from an already parsed
        // document.
        sound = make(recipe->first, json::parse(recipe->second), why);
    }
    std::shared_ptr<const Sound> made = sound ? std::make_shared<const Sound>(std::move(*sound)) : nullptr;
    if (!made && reported_.emplace(name).second) {
        Log::error("audio: clip \"{}\" in {} {}; it plays silent", name, source_, why);
    }
    // A clip with no sound is remembered too, so that it is reported and looked for once.
    made_.emplace(std::string(name), made);
    return made;
}

// Renders everything ahead, so that no clip is built at its first play, and logs each faulty
// recipe at once. Calling sound inside the loop is fine because it leaves recipes_ unchanged.
void ClipSynth::prepareAll() {
    for (const auto& [name, recipe] : recipes_) {
        static_cast<void>(sound(name));
    }
}

}  // namespace platform
