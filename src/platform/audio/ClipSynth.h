#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// The game's sounds, made in code from recipes rather than read from recordings: assets/data/sounds.json
// holds, per clip name, layers (a tone sweeping between two frequencies, or filtered noise, under an
// envelope) and tracks (a melody of notes at a tempo) that are mixed into one mono clip. A clip marked
// "repeat" (the music) goes round its pattern for as long as the clip lasts.
class ClipSynth {
  public:
    struct Sound {
        std::vector<float> samples;
        int sampleRate = 0;
        // The pattern repeats for the clip's whole length; otherwise silence follows its last sample.
        bool repeats = false;

        // The sound this many seconds in, between samples by straight lines.
        [[nodiscard]] float at(double seconds) const;
        [[nodiscard]] double seconds() const {
            return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0;
        }
    };

    // Recipes from a file; a broken file is reported once and every clip is silent.
    ClipSynth(const std::filesystem::path& file, int sampleRate);
    // Recipes from a JSON text, named as `source` in what is reported.
    ClipSynth(std::string_view json, std::string source, int sampleRate);
    ~ClipSynth();
    ClipSynth(const ClipSynth&) = delete;
    ClipSynth& operator=(const ClipSynth&) = delete;

    // The clip's sound, made at the first ask; nullptr (and one line the first time) when there is no
    // recipe for it or its recipe is broken.
    [[nodiscard]] std::shared_ptr<const Sound> sound(std::string_view name);
    // Makes every clip now, so that none is made while the game plays.
    void prepareAll();

    [[nodiscard]] bool hasRecipe(std::string_view name) const { return recipes_.contains(name); }
    [[nodiscard]] std::vector<std::string> names() const;
    [[nodiscard]] int sampleRate() const { return sampleRate_; }

  private:
    void readRecipes(std::string_view json);
    [[nodiscard]] std::optional<Sound> make(const std::string& name, const nlohmann::json& recipe,
                                            std::string& why) const;

    std::string source_;
    int sampleRate_;
    std::map<std::string, std::string, std::less<>> recipes_;  // each kept as its JSON text
    std::map<std::string, std::shared_ptr<const Sound>, std::less<>> made_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace platform
