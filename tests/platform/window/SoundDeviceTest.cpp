#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/ui/ModelFixture.h"
#include "platform/window/SoundDevice.h"

namespace platform {
namespace {

// SDL's driver of the given name for the test's length: "disk" writes what the device would play to a file,
// at the pace a device would take it, so the whole way from a source to the speaker runs without hardware.
class SoundDeviceTest : public testing::ModelFixture {
  protected:
    void SetUp() override {
        writeFile("data/audioclips.json", R"({"clips": {"hum": 1}})");
        writeFile("data/sounds.json", R"({"clips": {"hum": {"repeat": true,
            "layers": [{"wave": "square", "from": 200, "seconds": 1, "gain": 0.5, "attack": 0, "release": 0}]}}})");
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
    }

    static void useDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }

    std::filesystem::path output() const { return assets() / "played.raw"; }

    // Runs frames in real time for a while, handing the mixer each one as the window does.
    void play(SoundDevice& device, int frames) {
        for (int i = 0; i < frames; ++i) {
            engine().runFrame(1.0 / 60);
            device.submit();
            std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
    }

    std::vector<float> played() const {
        std::ifstream in(output(), std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }

    static float loudest(const std::vector<float>& samples) {
        float top = 0;
        for (const float sample : samples) {
            top = std::max(top, std::abs(sample));
        }
        return top;
    }
};

TEST_F(SoundDeviceTest, ASourceThatPlaysIsHeardAtItsVolumeAndSilenceWhenItStops) {
    useDriver("disk");
    setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
    SoundDevice device;
    if (!device.open()) {
        GTEST_SKIP() << "SDL has no disk audio driver here: " << logText();
    }
    EXPECT_GT(device.sampleRate(), 0);
    auto& hum = engine().world().create("speaker").addComponent<AudioSource>();
    hum.playOnAwake = false;
    hum.clip = *AudioClip::find("hum");
    hum.setLoop(true);
    hum.setVolume(0.5f);
    hum.play();
    play(device, 20);
    hum.stop();
    play(device, 20);
    device.close();

    const std::vector<float> samples = played();
    ASSERT_GT(samples.size(), 1000u) << "the device took nothing";
    EXPECT_NEAR(loudest(samples), 0.25f, 0.01f) << "the recipe's 0.5 at the source's 0.5";
    // Its last stretch comes after the stop.
    const std::vector<float> tail(
        samples.end() - static_cast<long>(std::min<std::size_t>(samples.size() / 4, 2048)), samples.end());
    EXPECT_EQ(loudest(tail), 0.0f);
}

TEST_F(SoundDeviceTest, WithoutADeviceItSaysSoOnceAndTheSourcesGoOnAsBefore) {
    useDriver("no-such-driver");
    SoundDevice device;
    EXPECT_FALSE(device.open());
    EXPECT_FALSE(device.isOpen());
    EXPECT_EQ(logged("sound: no audio"), 1u) << logText();

    auto& hum = engine().world().create("speaker").addComponent<AudioSource>();
    hum.clip = *AudioClip::find("hum");
    hum.play();
    device.submit();
    runFor(0.5);
    device.submit();
    EXPECT_TRUE(hum.isPlaying());
    EXPECT_NEAR(hum.time(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace platform
