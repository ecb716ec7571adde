// What the sound device's thread spends mixing one buffer, and what the game thread spends once a frame
// taking the picture of the sources: with the game's own clips, a music loop and a busy fire fight of
// one-shots. A buffer of 1,024 frames at 48 kHz must be mixed well within its 21 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/ClipSynth.h"
#include "platform/engine/Engine.h"

namespace platform {
namespace {

constexpr int kRate = 48000;
constexpr std::size_t kBuffer = 1024;

ClipSynth& gameSounds() {
    static ClipSynth synth(std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data" / "sounds.json", kRate);
    return synth;
}

// The music and one-shots of the game's gun shots, explosions and clicks, as many voices as asked for.
AudioMixer::Picture busyPicture(int voices) {
    const std::vector<std::string> shots = {"ShotAK47", "ShotM4A1", "Explosion1", "ShotShotgun",
                                            "TypingClick"};
    AudioMixer::Picture picture;
    AudioMixer::Voice music;
    music.serial = 1;
    music.sound = gameSounds().sound("GameplayMusic");
    music.length = 120;
    music.loops = true;
    music.gain = 0.6f;
    picture.voices.push_back(music);
    for (int i = 1; i < voices; ++i) {
        AudioMixer::Voice shot;
        shot.serial = static_cast<std::uint64_t>(i + 1);
        shot.sound = gameSounds().sound(shots[static_cast<std::size_t>(i) % shots.size()]);
        shot.length = 3;
        shot.rate = 0.9 + 0.02 * (i % 5);
        shot.gain = 0.8f;
        picture.voices.push_back(shot);
    }
    return picture;
}

void BM_MixOneBuffer(benchmark::State& state) {
    AudioMixer mixer(kRate);
    std::vector<float> out(kBuffer);
    const AudioMixer::Picture picture = busyPicture(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh picture for every buffer: more than the game gives, as frames are longer than buffers.
        mixer.submit(picture);
        mixer.mix(out.data(), out.size());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kBuffer));
}
BENCHMARK(BM_MixOneBuffer)->Arg(1)->Arg(8)->Arg(32);

// The game thread's share: the picture of 32 playing sources in a running world.
void BM_GatherPicture(benchmark::State& state) {
    Engine engine(STRIKEFORCE_ASSET_DIR);
    const std::optional<AudioClip> clip = AudioClip::find("ShotAK47");
    if (!clip) {
        state.SkipWithError("no clip ShotAK47 in the game's assets");
        return;
    }
    for (int i = 0; i < 32; ++i) {
        auto& source = engine.world().create("speaker").addComponent<AudioSource>();
        source.clip = *clip;
        source.setLoop(true);
        source.play();
    }
    engine.runFrame(1.0 / 60);
    for (auto _ : state) {
        AudioMixer::Picture picture = AudioMixer::gather(engine.world(), gameSounds());
        benchmark::DoNotOptimize(picture.voices.data());
    }
}
BENCHMARK(BM_GatherPicture);

}  // namespace
}  // namespace platform
