/*
 * Checks the mixer from both ends. The first fixture submits hand-made pictures and reads the
 * mixed samples back; the second gathers a picture from a scene's sources and mixes that. Each
 * submit replaces the whole picture, and the mixer keeps a sound's place from one picture to the
 * next by the voice's serial. Constant sounds therefore serve to test levels, and ramps to show
 * which sample is being read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

using Sound = ClipSynth::Sound;
using Voice = AudioMixer::Voice;
using Picture = AudioMixer::Picture;

// A rate whose sample is a power of two of a second, so that places in time add up exactly.
constexpr int kRate = 1024;
// 1/1024 s is exact in binary: 0.125 s is 128 samples and 0.25 s is 256, with no rounding.
constexpr double kSample = 1.0 / kRate;

// The sample count is cut to a whole number, so lengths should be multiples of 1/1024 s, as those
// used here are.
std::shared_ptr<const Sound> constant(double seconds, float value = 0.5f) {
    return std::make_shared<const Sound>(
        Sound{std::vector<float>(static_cast<std::size_t>(seconds * kRate), value), kRate, false});
}

// A sound whose value is half its time: where the mixer reads it shows where it is.
std::shared_ptr<const Sound> ramp(double seconds) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(0.5 * static_cast<double>(i) * kSample);
    }
    return std::make_shared<const Sound>(Sound{std::move(samples), kRate, false});
}

// The serial is the voice's identity: the same one continues a sound, a new one starts it. What is
// not set here keeps its default, and the tests count on full gain, normal rate and a start at 0.
Voice voice(std::uint64_t serial, std::shared_ptr<const Sound> sound, double length) {
    Voice made;
    made.serial = serial;
    made.sound = std::move(sound);
    made.length = length;
    return made;
}

Picture picture(std::vector<Voice> voices, float volume = 1, bool paused = false) {
    return Picture{volume, paused, std::move(voices)};
}

class AudioMixerTest : public ::testing::Test {
  protected:
    // Prefilled with 99, far outside the range of sound, so that a sample left unwritten or merely
    // added to shows up.
    std::vector<float> mix(std::size_t frames) {
        std::vector<float> out(frames, 99.0f);
        mixer.mix(out.data(), frames);
        return out;
    }
    // The end is cut to the buffer's size; the range must not be empty, as its length is the
    // divisor.
    static float mean(const std::vector<float>& samples, std::size_t from = 0, std::size_t to = SIZE_MAX) {
        to = std::min(to, samples.size());
        return std::accumulate(samples.begin() + static_cast<long>(from),
                               samples.begin() + static_cast<long>(to), 0.0f) /
               static_cast<float>(to - from);
    }
    // Compares with exactly 0, since the tests expect silence to be true zeros and not just quiet.
    static std::size_t sounding(const std::vector<float>& samples) {
        return static_cast<std::size_t>(
            std::count_if(samples.begin(), samples.end(), [](float sample) { return sample != 0; }));
    }

    AudioMixer mixer{kRate};
};

TEST_F(AudioMixerTest, NothingSubmittedIsSilence) {
    const std::vector<float> out = mix(64);
    EXPECT_EQ(sounding(out), 0u) << "the buffer is overwritten, not added to";
}

TEST_F(AudioMixerTest, TheSourcesVolumeAndTheListenersScaleTheLevel) {
    const struct {
        float gain;
        float listener;
        float level;
    } cases[] = {{1, 1, 0.5f},         {0.5f, 1, 0.25f}, {1, 0.5f, 0.25f},
                 {0.5f, 0.5f, 0.125f}, {0, 1, 0},        {1, 0, 0}};
    std::uint64_t serial = 1;
    // Each case gets a new serial and so counts as a new sound. Gain and listener volume multiply:
    // 0.5 * 0.5 of the sound's 0.5 is 0.125. 100 samples stay well within its one second.
    for (const auto& c : cases) {
        Voice sounding = voice(serial++, constant(1), 1);
        sounding.gain = c.gain;
        mixer.submit(picture({sounding}, c.listener));
        EXPECT_FLOAT_EQ(mean(mix(100)), c.level) << "gain " << c.gain << ", listener " << c.listener;
    }
}

TEST_F(AudioMixerTest, TheListenersPauseSilencesEverythingAndHoldsItsPlace) {
    const Voice music = voice(1, ramp(1), 1);
    mixer.submit(picture({music}));
    const std::vector<float> before = mix(128);
    // 128 samples read places 0 to 127, so the last one holds the value of place 127 and the next
    // to be read is 128, or 0.125 s.
    EXPECT_FLOAT_EQ(before.back(), 0.5 * 127 * kSample);

    mixer.submit(picture({music}, 1, true));
    // None of these 300 silent samples may advance the sound, or it would resume at 428 and not at
    // 128.
    EXPECT_EQ(sounding(mix(300)), 0u);

    // The game's clock stood still too, so it says the same place the mixer kept.
    Voice resumed = music;
    resumed.position = 0.125;
    mixer.submit(picture({resumed}));
    EXPECT_FLOAT_EQ(mix(1).front(), 0.5 * 0.125) << "it goes on where it stopped";
}

TEST_F(AudioMixerTest, APausedSourceIsSilentAndGoesOnFromItsPlace) {
    Voice held = voice(1, ramp(1), 1);
    mixer.submit(picture({held}));
    // 256 samples bring the sound to 0.25 s, the place that the held voice reports next.
    mix(256);
    held.position = 0.25;
    held.held = true;
    mixer.submit(picture({held}));
    EXPECT_EQ(sounding(mix(100)), 0u);
    held.held = false;
    mixer.submit(picture({held}));
    EXPECT_FLOAT_EQ(mix(1).front(), 0.5 * 0.25);
}

TEST_F(AudioMixerTest, ALoopWrapsAndAClipThatDoesNotLoopEndsForGood) {
    Voice looping = voice(1, ramp(0.125), 0.125);
    looping.loops = true;
    mixer.submit(picture({looping}));
    // One round is 128 samples. 320 samples cover two full rounds and half of a third, so
    // comparing each with the one 128 before it checks the wrap twice.
    const std::vector<float> round = mix(320);
    EXPECT_FLOAT_EQ(round[127], 0.5 * 127 * kSample);
    for (std::size_t i = 0; i < 192; ++i) {
        ASSERT_EQ(round[i + 128], round[i]) << "sample " << i;
    }

    const Voice once = voice(2, ramp(0.125), 0.125);
    mixer.submit(picture({once}));
    const std::vector<float> played = mix(192);
    EXPECT_FLOAT_EQ(played[127], 0.5 * 127 * kSample);
    // The 64 samples after the clip's 128 must be silent.
    EXPECT_EQ(sounding({played.begin() + 128, played.end()}), 0u);

    // The game, a frame behind, still has it a little before its end: it does not start again.
    Voice late = once;
    // 0.11 s is about sample 112, before the end at 128. With its serial unchanged the voice is
    // still the one that has ended, so the earlier place does not revive it.
    late.position = 0.11;
    mixer.submit(picture({late}));
    EXPECT_EQ(sounding(mix(50)), 0u);
    // Played again, it has a new serial and sounds.
    mixer.submit(picture({voice(3, ramp(0.125), 0.125)}));
    EXPECT_EQ(sounding(mix(128)), 127u) << "all but the ramp's first sample, which is 0";
}

TEST_F(AudioMixerTest, PitchTwoPlaysTwiceAsFastForHalfTheTimeAndANegativePitchBackwards) {
    Voice fast = voice(1, constant(0.25), 0.25);
    fast.rate = 2;
    mixer.submit(picture({fast}));
    // 256 samples read two at a time last for 128 samples of output; the remaining 272 are silent.
    EXPECT_EQ(sounding(mix(400)), 128u);

    Voice quick = voice(2, ramp(1), 1);
    quick.rate = 2;
    mixer.submit(picture({quick}));
    const std::vector<float> read = mix(100);
    // After 32 samples of output the mixer has moved 64 samples into the sound.
    EXPECT_FLOAT_EQ(read[32], 0.5 * 64 * kSample);

    Voice backwards = voice(3, ramp(0.125), 0.125);
    backwards.backwards = true;
    mixer.submit(picture({backwards}));
    const std::vector<float> reversed = mix(128);
    // Backwards, the place counts down from the length: 128 - 16 = 112 here, and 128 - 112 = 16
    // below.
    EXPECT_FLOAT_EQ(reversed[16], 0.5 * 112 * kSample);
    EXPECT_FLOAT_EQ(reversed[112], 0.5 * 16 * kSample);
}

TEST_F(AudioMixerTest, OneShotsOverlapAndTheSumIsClipped) {
    mixer.submit(picture({voice(1, constant(1, 0.25f), 1), voice(2, constant(1, 0.25f), 1)}));
    EXPECT_FLOAT_EQ(mean(mix(100)), 0.5f);
    // Now the sum is 0.25 + 0.25 + 0.75 = 1.25, which is limited to 1.
    mixer.submit(picture(
        {voice(1, constant(1, 0.25f), 1), voice(2, constant(1, 0.25f), 1), voice(3, constant(1, 0.75f), 1)}));
    EXPECT_FLOAT_EQ(mean(mix(100)), 1.0f);
}

TEST_F(AudioMixerTest, BetweenPicturesASoundKeepsItsOwnPaceUnlessTheGameIsFarFromIt) {
    const Voice music = voice(1, ramp(1), 1);
    mixer.submit(picture({music}));
    mix(128);
    // A frame that came late: the game says a little less than the mixer has played.
    Voice behind = music;
    // The mixer has played 0.125 s and the game reports 0.0625 s. A gap this small is taken for a
    // late frame, so the mixer keeps its own place.
    behind.position = 0.0625;
    mixer.submit(picture({behind}));
    EXPECT_FLOAT_EQ(mix(1).front(), 0.5 * 0.125) << "no jump back";

    // A hitch of the game far beyond that: the mixer follows it.
    Voice ahead = music;
    // The mixer stands just past 0.126 s, over 0.6 s away from what the game reports, so here the
    // game's place wins.
    ahead.position = 0.75;
    mixer.submit(picture({ahead}));
    EXPECT_FLOAT_EQ(mix(1).front(), 0.5 * 0.75);

    // A source that has gone from the picture is silent at once.
    mixer.submit(picture({}));
    EXPECT_EQ(sounding(mix(50)), 0u);
}

// The game's side: a picture of the scene's sources as they stand.
class AudioMixerSceneTest : public testing::ModelFixture {
  protected:
    // Gives the clips their lengths in seconds. The anthem has a length here but no recipe in the
    // synth below, which is the case that has to be reported.
    void SetUp() override {
        writeFile("data/audioclips.json", R"({"clips": {"music": 2, "shot": 0.5, "anthem": 1}})");
    }

    // With playOnAwake off a source sounds only when the test starts it. An unknown clip name
    // leaves the source with an empty clip.
    AudioSource& source(const std::string& name, const std::string& clipName) {
        auto& made = engine().world().create(name).addComponent<AudioSource>();
        made.playOnAwake = false;
        made.clip = AudioClip::find(clipName).value_or(AudioClip());
        return made;
    }

    // The music's recipe makes half a second that repeats, while its clip lasts 2 s, so the two
    // lengths can be told apart in the picture.
    ClipSynth synth{R"({"clips": {"music": {"repeat": true, "layers": [{"wave": "square", "from": 100,
                                                                         "seconds": 0.5}]},
                                  "shot": {"layers": [{"wave": "noise", "from": 4000, "seconds": 0.3}]}}})",
                    "sounds", kRate};
};

TEST_F(AudioMixerSceneTest, ThePictureHoldsWhatEachSourcePlaysAndHowAndTheMixSoundsIt) {
    AudioSource& music = source("radio", "music");
    music.setLoop(true);
    music.setVolume(0.5f);
    music.play();
    AudioSource& gun = source("gun", "shot");
    // The sign and the size of the pitch reach the voice separately: -2 becomes a rate of 2 played
    // backwards. The gun itself is never started; it sounds only through its one-shots.
    gun.setPitch(-2);
    AudioSource& paused = source("paused", "music");
    paused.play();
    paused.pause();
    AudioSource& muted = source("muted", "music");
    muted.mute = true;
    muted.play();
    AudioSource& unknown = source("choir", "anthem");
    unknown.play();
    AudioSource& off = source("off", "music");
    off.play();
    off.gameObject().setActive(false);
    AudioListener::setVolume(0.8f);
    // The time passes before the shots are fired, so the radio stands at 0.5 s while both shots
    // are still sounding when the picture is taken.
    runFor(0.5);
    gun.playOneShot(*AudioClip::find("shot"), 0.5f);
    gun.playOneShot(*AudioClip::find("shot"), 1);

    const Picture taken = AudioMixer::gather(engine().world(), synth);
    EXPECT_FLOAT_EQ(taken.volume, 0.8f);
    EXPECT_FALSE(taken.paused);
    ASSERT_EQ(taken.voices.size(), 5u) << "radio, two shots, paused, muted; no recipe and inactive are not";
    // The voices come in the order in which the sources were made: radio, the gun's two shots,
    // paused, muted.
    const Voice& radio = taken.voices[0];
    EXPECT_TRUE(radio.loops);
    EXPECT_FLOAT_EQ(radio.gain, 0.5f);
    EXPECT_NEAR(radio.position, 0.5, 1e-6);
    // The length comes from the clip, not from the half second of the recipe.
    EXPECT_EQ(radio.length, 2);
    EXPECT_EQ(radio.sound, synth.sound("music"));
    const Voice& quieter = taken.voices[1];
    const Voice& louder = taken.voices[2];
    EXPECT_NE(quieter.serial, louder.serial) << "one-shots are told apart";
    EXPECT_FLOAT_EQ(quieter.gain, 0.5f);
    EXPECT_FLOAT_EQ(louder.gain, 1);
    EXPECT_EQ(quieter.rate, 2);
    EXPECT_TRUE(quieter.backwards);
    EXPECT_FALSE(quieter.loops);
    EXPECT_TRUE(taken.voices[3].held);
    // A muted source stays in the picture with no gain; unlike an inactive one, it is not left
    // out.
    EXPECT_EQ(taken.voices[4].gain, 0) << "muted";
    EXPECT_EQ(logged("audio: clip \"anthem\" in sounds has no recipe"), 1u) << logText();

    AudioMixer mixer(kRate);
    mixer.submit(taken);
    std::vector<float> out(200);
    mixer.mix(out.data(), out.size());
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 0.1f);

    // A restart is a new sound; the listener's pause reaches the picture.
    music.play();
    AudioListener::setPause(true);
    const Picture again = AudioMixer::gather(engine().world(), synth);
    EXPECT_TRUE(again.paused);
    // The radio restarts under a new serial, so the mixer will not take it for the sound it
    // already knows.
    EXPECT_NE(again.voices[0].serial, radio.serial);
    EXPECT_EQ(logged("anthem"), 1u) << "reported once";
}

}  // namespace
}  // namespace platform
