/*
 * Feeds recipes as JSON text to ClipSynth and measures the samples it makes. Frequency is found by
 * counting rises through zero and loudness by the highest peak, each over a stretch of time, so
 * the tests do not depend on single samples. Faults are read from the shared log capture, which is
 * emptied before each test and before each broken case. The last test runs the game's own recipes
 * against its own clip list.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/ClipSynth.h"
#include "platform/log/Log.h"
#include "platform/log/LogCapture.h"

namespace platform {
namespace {

constexpr int kRate = 8000;

class ClipSynthTest : public ::testing::Test {
  protected:
    // The log is shared by the whole program, so it is emptied here; otherwise lines of an earlier
    // test would be counted.
    ClipSynthTest() {
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }

    // Wraps the recipe as the only clip of a new synth, so no result is carried over between
    // calls. The pointer is empty when the recipe is refused.
    static std::shared_ptr<const ClipSynth::Sound> made(const std::string& recipe) {
        ClipSynth synth(R"({"clips": {"clip": )" + recipe + "}}", "test", kRate);
        return synth.sound("clip");
    }

    // Sign changes from below to above zero in a stretch of the sound: its frequency, times the stretch's
    // length.
    static int rises(const ClipSynth::Sound& sound, double from, double to) {
        int count = 0;
        // Times become sample numbers and the end is cut to the sound's size, so a stretch may
        // reach past the end. Counting starts at the second sample because each one is compared
        // with the one before.
        const auto first = static_cast<std::size_t>(from * sound.sampleRate);
        const auto last = std::min(sound.samples.size(), static_cast<std::size_t>(to * sound.sampleRate));
        for (std::size_t i = first + 1; i < last; ++i) {
            count += sound.samples[i - 1] < 0 && sound.samples[i] >= 0 ? 1 : 0;
        }
        return count;
    }

    // Takes absolute values, so a trough counts like a crest. The huge default end is cut to the
    // sound's size and means the whole sound.
    static float peak(const ClipSynth::Sound& sound, double from = 0, double to = 1e9) {
        float top = 0;
        const auto first = static_cast<std::size_t>(from * sound.sampleRate);
        const auto last = std::min(sound.samples.size(), static_cast<std::size_t>(to * sound.sampleRate));
        for (std::size_t i = first; i < last; ++i) {
            top = std::max(top, std::abs(sound.samples[i]));
        }
        return top;
    }

    static std::string lastLine() {
        const auto& lines = Log::capture().lines();
        return lines.empty() ? "" : std::string(lines.back());
    }

    static std::size_t logged(const std::string& text) {
        const auto& lines = Log::capture().lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

TEST_F(ClipSynthTest, ATonePlaysAtItsFrequencyAndGainForItsLength) {
    const auto sound = made(R"({"layers": [{"wave": "sine", "from": 440, "seconds": 1, "gain": 0.4,
                                            "attack": 0, "release": 0}]})");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->samples.size(), static_cast<std::size_t>(kRate));
    // 440 cycles in one second give 440 rises; one may fall on the edge of the stretch.
    EXPECT_NEAR(rises(*sound, 0, 1), 440, 1);
    EXPECT_NEAR(peak(*sound), 0.4, 0.01);
    EXPECT_FALSE(sound->repeats);
    EXPECT_EQ(sound->at(1.5), 0.0f) << "silence after its end";
}

TEST_F(ClipSynthTest, ASweepGoesFromItsFirstFrequencyToItsLast) {
    const auto sound = made(R"({"layers": [{"wave": "square", "from": 200, "to": 800, "seconds": 2}]})");
    ASSERT_TRUE(sound);
    EXPECT_NEAR(rises(*sound, 0, 0.1), 20, 3);
    // In its last tenth the sweep is around 785 Hz, close to but not yet at 800, which makes about
    // 78 rises. The first tenth, at a little over 200 Hz, makes about 20.
    EXPECT_NEAR(rises(*sound, 1.9, 2), 78, 4);
}

TEST_F(ClipSynthTest, TheEnvelopeRisesAndFallsAndTheTremoloBeats) {
    const auto sound = made(R"({"layers": [{"wave": "square", "from": 1000, "seconds": 1, "gain": 0.5,
                                            "attack": 0.2, "release": 0.2,
                                            "tremolo": {"rate": 5, "depth": 1}}]})");
    ASSERT_TRUE(sound);
    // A hundredth of a second into a 0.2 s attack the level has reached a twentieth of 0.5, which
    // is 0.025.
    EXPECT_LT(peak(*sound, 0, 0.01), 0.05) << "starts from nothing";
    EXPECT_LT(peak(*sound, 0.99, 1), 0.05) << "ends in nothing";
    // Five beats a second put the tremolo's tops 0.2 s apart, one of them at 0.4 s, and the trough
    // checked next half a beat later at 0.5 s. Both lie between the end of the attack at 0.2 s and
    // the start of the release at 0.8 s.
    EXPECT_GT(peak(*sound, 0.38, 0.42), 0.45) << "full between attack and release, at the tremolo's top";
    EXPECT_LT(peak(*sound, 0.395 + 0.1, 0.405 + 0.1), 0.05) << "the tremolo's trough";

    const auto decaying = made(R"({"layers": [{"wave": "square", "from": 100, "seconds": 1, "gain": 1,
                                               "attack": 0, "decay": 0.1}]})");
    ASSERT_TRUE(decaying);
    // The decay is the time in which the level falls to 1/e, so after 0.1 s a full gain has become
    // about 0.37.
    EXPECT_NEAR(peak(*decaying, 0.1, 0.11), std::exp(-1.0), 0.02);
}

TEST_F(ClipSynthTest, NoiseIsBroadAndTheSameAtEveryRun) {
    const std::string recipe =
        R"({"layers": [{"wave": "noise", "from": 3000, "seconds": 0.5, "gain": 0.5}]})";
    const auto first = made(recipe);
    const auto again = made(recipe);
    ASSERT_TRUE(first && again);
    // Two separate synths give identical samples, so the noise must not depend on a clock or on
    // state shared between them.
    EXPECT_EQ(first->samples, again->samples);
    EXPECT_GT(rises(*first, 0, 0.5), 200) << "noise, not a tone";
    EXPECT_GT(peak(*first), 0.2);
}

TEST_F(ClipSynthTest, ATrackPlaysItsNotesAndRestsAtItsTempoAndMusicRepeats) {
    const auto sound = made(R"({"repeat": true, "tracks": [{"wave": "sine", "bpm": 60, "gain": 0.5,
                                                            "attack": 0, "release": 0,
                                                            "notes": "A4 R A5/2 C4/0.5"}]})");
    ASSERT_TRUE(sound);
    // At 60 beats a minute a beat is one second, and a note without a number lasts one beat: 1 + 1
    // + 2 + 0.5 = 4.5 s.
    EXPECT_NEAR(sound->seconds(), 4.5, 1e-3);
    EXPECT_NEAR(rises(*sound, 0, 1), 440, 2);
    // The stretch keeps 0.01 s away from the neighbouring notes, so the rest can be checked for
    // exact zero.
    EXPECT_EQ(peak(*sound, 1.01, 1.99), 0.0f) << "the rest";
    // A5 is 880 Hz and is held for two beats, which gives 1760 rises.
    EXPECT_NEAR(rises(*sound, 2, 4), 1760, 3);
    EXPECT_NEAR(rises(*sound, 4, 4.5), 131, 2) << "middle C for half a second";
    EXPECT_TRUE(sound->repeats);
    EXPECT_EQ(sound->at(0.25), sound->at(0.25 + 4.5)) << "a repeating sound goes round";
}

TEST_F(ClipSynthTest, ABrokenRecipeIsReportedOnceAndItsClipIsSilent) {
    const struct {
        const char* recipe;
        const char* reason;
    } cases[] = {
        {R"({"layers": [{"wave": "organ", "seconds": 1}]})",
         "\"wave\" must be sine, square, saw, triangle or noise"},
        {R"({"layers": [{"wave": "sine"}]})", "layer 0 needs \"seconds\""},
        {R"({"layers": [{"wave": "sine", "seconds": 1, "gain": 2}]})",
         "\"gain\" must be a number from 0 to 1"},
        {R"({"layers": [{"wave": "sine", "seconds": 1, "loudness": 1}]})", "has no field \"loudness\""},
        {R"({"layers": [{"wave": "sine", "seconds": 1, "tremolo": {"rate": 4}}]})", "needs \"depth\""},
        {R"({"layers": [{"wave": "sine", "seconds": 90}]})", "\"seconds\" must be a number from"},
        {R"({"layers": []})", "needs \"layers\" or \"tracks\""},
        {R"({"tracks": [{"wave": "sine", "bpm": 60, "notes": "H4"}]})", "note \"H4\" is neither a note"},
        {R"({"tracks": [{"wave": "sine", "bpm": 60, "notes": "A4/-1"}]})",
         "note \"A4/-1\" must give its beats"},
        {R"({"tracks": [{"wave": "sine", "notes": "A4"}]})", "track 0 needs \"bpm\""},
        {R"({"repeat": "yes", "layers": [{"wave": "sine", "seconds": 1}]})",
         "\"repeat\" must be true or false"},
        {R"("loud")", "the recipe must be an object"},
    };
    for (const auto& c : cases) {
        Log::capture().clear();
        // A new synth for each case, because a synth reports a clip's fault only once.
        ClipSynth synth(std::string(R"({"clips": {"clip": )") + c.recipe + "}}", "test", kRate);
        EXPECT_FALSE(synth.sound("clip")) << c.recipe;
        // Asking again must fail again, but without a second line in the log.
        EXPECT_FALSE(synth.sound("clip")) << c.recipe;
        EXPECT_EQ(logged("audio: clip \"clip\" in test"), 1u) << c.recipe;
        EXPECT_EQ(logged(c.reason), 1u) << c.recipe << "\n" << lastLine();
    }
}

TEST_F(ClipSynthTest, AClipWithoutARecipeOrABrokenFileIsSilentWithOneLine) {
    ClipSynth synth(R"({"clips": {"beep": {"layers": [{"wave": "sine", "seconds": 0.1}]}}})", "test", kRate);
    EXPECT_TRUE(synth.sound("beep"));
    EXPECT_FALSE(synth.sound("anthem"));
    EXPECT_FALSE(synth.sound("anthem"));
    EXPECT_EQ(logged("audio: clip \"anthem\" in test has no recipe; it plays silent"), 1u);

    // Three ways to be wrong: text that breaks off, a list and an extra field where only an object
    // of clips may stand, and a list as the whole file. Each leaves a usable synth without any
    // names.
    for (const char* file : {R"({"clips": )", R"({"clips": [], "volume": 1})", R"([1, 2])"}) {
        Log::capture().clear();
        ClipSynth broken(file, "broken.json", kRate);
        EXPECT_TRUE(broken.names().empty()) << file;
        EXPECT_EQ(logged("audio: broken.json must hold only \"clips\""), 1u) << file;
    }
    Log::capture().clear();
    // Given a path the synth reads the file itself; one that cannot be read is logged and leaves
    // every clip silent.
    ClipSynth missing(std::filesystem::path("/nonexistent/sounds.json"), kRate);
    EXPECT_FALSE(missing.sound("beep"));
    EXPECT_EQ(logged("/nonexistent/sounds.json cannot be read"), 1u);
}

// The game's own sounds: every clip the scenes can name has a recipe that makes a sound, and a sound that
// does not repeat fits in its clip, so that none is cut off.
TEST_F(ClipSynthTest, EveryClipOfTheGameHasARecipeThatSounds) {
    const std::filesystem::path data = std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data";
    std::ifstream in(data / "audioclips.json");
    const nlohmann::json clips = nlohmann::json::parse(in)["clips"];
    ASSERT_FALSE(clips.empty());
    ClipSynth synth(data / "sounds.json", 22050);
    for (const auto& [name, length] : clips.items()) {
        // ASSERT ends the whole test at the first clip without a recipe, as the checks after it
        // need the sound.
        ASSERT_TRUE(synth.hasRecipe(name)) << "no recipe for the clip " << name;
        const auto sound = synth.sound(name);
        ASSERT_TRUE(sound) << name << ": " << lastLine();
        EXPECT_GT(peak(*sound), 0.05f) << name << " is all but silent";
        if (!sound->repeats) {
            // The extra 1e-3 s allows for rounding to whole samples, each about 0.00005 s at this
            // rate. Repeating sounds are exempt because they go round for as long as their clip
            // lasts.
            EXPECT_LE(sound->seconds(), length.get<double>() + 1e-3) << name << " is cut off by its clip";
        }
    }
    // The reverse check: a recipe whose name matches no clip, for instance after a renaming, is
    // found here.
    for (const std::string& name : synth.names()) {
        EXPECT_TRUE(clips.contains(name)) << "the recipe " << name << " is for no clip";
    }
}

}  // namespace
}  // namespace platform
