/*
 * Checks how audio clips are looked up in a list file and how sources play them, by stepping time
 * and asking isPlaying. A clip is a name and a length in seconds, so a source's progress is
 * arithmetic on length, pitch and time passed. Most timing tests look about 0.05 s before and
 * after the expected end, with steps of the same size. Listener pause and volume are global and
 * act beside each source's own state.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/anim/Animation.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/ui/ModelFixture.h"

namespace platform {
namespace {

// Lengths in seconds. An entry of length 0 is valid: the lookup test expects no audio message from
// this list, while a negative length is refused further down.
constexpr const char* kClips = R"({"clips": {"shot": 1, "music": 2, "click": 0.25, "silence": 0}})";

class AudioTest : public testing::ModelFixture {
  protected:
    // Written before the test body runs, so the first lookup finds the list in place.
    void SetUp() override { writeFile("data/audioclips.json", kClips); }

    // A live source with that clip, not yet playing.
    AudioSource& source(const std::string& clipName) {
        auto& made = engine().world().create("speaker").addComponent<AudioSource>();
        made.clip = clip(clipName);
        return made;
    }

    // On a missing name it records a failure and returns an empty clip, so the test goes on to its
    // other checks instead of stopping on an empty optional.
    static AudioClip clip(const std::string& name) {
        auto found = AudioClip::find(name);
        EXPECT_TRUE(found) << "no clip " << name;
        return found.value_or(AudioClip());
    }
};

TEST_F(AudioTest, ClipsAreLookedUpByName) {
    EXPECT_EQ(clip("music").length(), 2.0f);
    EXPECT_EQ(clip("click").name(), "click");
    EXPECT_FALSE(AudioClip::find("explosion"));
    EXPECT_EQ(logged("audio:"), 0u) << logText();
}

TEST_F(AudioTest, ABrokenClipListIsReportedOnceAndNotUsed) {
    // Except for the entry that has no clips object under the right key, each file still mentions
    // shot in its clips. A reader that kept the good part of a broken list would find it and fail
    // the test.
    const struct {
        const char* what;
        const char* file;
    } cases[] = {
        {"not JSON", R"({"clips": {"shot": 1)"},
        {"no clip object", R"({"clip": {"shot": 1}})"},
        {"clips not an object", R"({"clips": ["shot"]})"},
        {"an entry besides clips", R"({"clips": {"shot": 1}, "volume": 1})"},
        {"a negative length", R"({"clips": {"shot": 1, "music": -2}})"},
        {"a length that is text", R"({"clips": {"shot": 1, "music": "long"}})"},
    };
    for (const auto& c : cases) {
        writeFile("data/audioclips.json", c.file);
        // Drops what earlier lookups loaded, so that each case is judged by the file just written
        // and not by the list before it.
        AudioClip::reset();
        Log::capture().clear();
        EXPECT_FALSE(AudioClip::find("shot")) << c.what << ": a broken list is used not even in part";
        EXPECT_FALSE(AudioClip::find("music")) << c.what;
        // Two lookups have failed by now, yet one line is expected: the broken file is reported
        // when it is read, not again for each name asked for.
        EXPECT_EQ(logged("audioclips.json"), 1u) << c.what << "\n" << logText();
    }
}

// A null clip loads as an empty one, while a name not in the list makes loadScene fail with a
// message that leads to the object, component and field.
TEST_F(AudioTest, AClipFieldIsTheClipsNameAndAnUnknownNameStopsTheScene) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "gun", "components": [{"type": "AudioSource", "clip": "shot", "playOnAwake": false}]},
        {"id": "quiet", "components": [{"type": "AudioSource", "clip": null}]}]})"))
        << logText();
    EXPECT_EQ(component<AudioSource>("gun").clip, clip("shot"));
    EXPECT_TRUE(component<AudioSource>("quiet").clip.empty());

    EXPECT_FALSE(loadScene(R"({"objects": [
        {"id": "radio", "components": [{"type": "AudioSource", "clip": "anthem"}]}]})"));
    EXPECT_EQ(logged("object \"radio\", component AudioSource, field \"clip\": no audio clip \"anthem\""), 1u)
        << logText();
}

TEST_F(AudioTest, AClipPlaysForItsLengthOverThePitchInUnscaledTime) {
    const struct {
        float pitch;
        // The time is the length divided by the size of the pitch: at 2 the clip lasts 1 / 2 = 0.5
        // s, at 0.5 it lasts 2 s, and -2 takes as long as 2.
        double seconds;  // how long the 1-second clip lasts
    } cases[] = {{1, 1}, {2, 0.5}, {0.5, 2}, {-2, 0.5}};
    Time::setTimeScale(0);  // audio does not follow the game's clock
    for (const auto& c : cases) {
        auto& gun = source("shot");
        gun.setPitch(c.pitch);
        EXPECT_FALSE(gun.isPlaying());
        gun.play();
        EXPECT_TRUE(gun.isPlaying()) << "pitch " << c.pitch;
        // Stops one step short of the end; the 0.1 s that follow pass it by one step, which leaves
        // room for rounding in the summed steps.
        runFor(c.seconds - 0.05, 0.05);
        EXPECT_TRUE(gun.isPlaying()) << "pitch " << c.pitch << ": just before the end";
        runFor(0.1, 0.05);
        EXPECT_FALSE(gun.isPlaying()) << "pitch " << c.pitch << ": just after the end";
    }
}

TEST_F(AudioTest, ALoopingClipPlaysOnUntilItStopsLooping) {
    auto& music = source("music");
    music.setLoop(true);
    music.play();
    runFor(9.5, 0.05);
    EXPECT_TRUE(music.isPlaying());
    // 9.5 s are four whole rounds of the 2-second clip and 1.5 s of the fifth, so time() is the
    // position within the round, not the total played.
    EXPECT_NEAR(music.time(), 1.5, 1e-3);
    // The round it is in plays out.
    music.setLoop(false);
    // Takes the fifth round from 1.5 s to 1.95 s; the next 0.1 s pass its end at 2 s, where it no
    // longer starts over.
    runFor(0.45, 0.05);
    EXPECT_TRUE(music.isPlaying());
    runFor(0.1, 0.05);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, PitchChangesMidwayKeepWhatHasPlayed) {
    auto& gun = source("music");
    gun.play();
    runFor(1, 0.05);
    gun.setPitch(2);  // one second left, at twice the speed
    // At double speed 0.45 s play 0.9 s of the clip, which brings it to 1.9 of its 2 seconds. The
    // next 0.1 s take it past the end. Applying the new pitch to the first second as well would
    // have ended it too early.
    runFor(0.45, 0.05);
    EXPECT_TRUE(gun.isPlaying());
    runFor(0.1, 0.05);
    EXPECT_FALSE(gun.isPlaying());
}

TEST_F(AudioTest, ListenerPauseHoldsPlayingSources) {
    auto& gun = source("shot");
    auto& music = source("music");
    gun.play();
    runFor(0.5, 0.05);
    AudioListener::setPause(true);
    music.play();  // started while held: it waits too
    runFor(10, 0.05);
    // Under a listener pause both sources still count as playing, although their positions stand
    // still. That differs from pause() on a source, which makes isPlaying false.
    EXPECT_TRUE(gun.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    EXPECT_NEAR(gun.time(), 0.5, 1e-3);
    AudioListener::setPause(false);
    // The gun goes on from 0.5 s, to 0.95 s here and 1.05 s after the next step. The music has
    // then played 0.55 of its 2 seconds and ends within the last 1.5 s.
    runFor(0.45, 0.05);
    EXPECT_TRUE(gun.isPlaying());
    runFor(0.1, 0.05);
    EXPECT_FALSE(gun.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    runFor(1.5, 0.05);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioTest, APausedSourceIsNotPlayingAndResumesWhereItWas) {
    auto& gun = source("shot");
    gun.play();
    runFor(0.4, 0.05);
    gun.pause();
    EXPECT_FALSE(gun.isPlaying());
    // Time spent paused must not count: 0.4 s before it and 0.55 s after make 0.95 s, just short
    // of the clip's one second.
    runFor(5, 0.05);
    gun.unPause();
    EXPECT_TRUE(gun.isPlaying());
    runFor(0.55, 0.05);
    EXPECT_TRUE(gun.isPlaying());
    runFor(0.1, 0.05);
    EXPECT_FALSE(gun.isPlaying());
}

TEST_F(AudioTest, AOneShotPlaysOverTheSourceWithoutTakingItsClip) {
    auto& typing = source("music");
    typing.playOneShot(clip("click"), 0.5f);
    EXPECT_TRUE(typing.isPlaying());
    EXPECT_EQ(typing.clip, clip("music"));
    // The click lasts 0.25 s, so it is still heard at 0.2 s and over at 0.3 s. The source's own
    // 2-second clip was never started and does not keep isPlaying true.
    runFor(0.2, 0.05);
    EXPECT_TRUE(typing.isPlaying());
    runFor(0.1, 0.05);
    EXPECT_FALSE(typing.isPlaying());

    typing.playOneShot(clip("shot"));
    typing.stop();
    EXPECT_FALSE(typing.isPlaying()) << "stop ends one-shots too";

    // Clears earlier messages, so the count below belongs to the empty clip alone.
    Log::capture().clear();
    typing.playOneShot(AudioClip());
    EXPECT_FALSE(typing.isPlaying());
    EXPECT_EQ(logged("playOneShot needs a clip"), 1u) << logText();
}

TEST_F(AudioTest, SourcesPlayOnAwakeAndStopWhenDisabled) {
    ASSERT_TRUE(loadScene(R"({"objects": [
        {"id": "bgm", "components": [{"type": "AudioSource", "clip": "music", "loop": true}]},
        {"id": "sfx", "components": [{"type": "AudioSource", "clip": "shot", "playOnAwake": false}]},
        {"id": "off", "active": false, "components": [{"type": "AudioSource", "clip": "shot"}]}]})"))
        << logText();
    EXPECT_TRUE(component<AudioSource>("bgm").isPlaying());
    EXPECT_FALSE(component<AudioSource>("sfx").isPlaying());
    EXPECT_FALSE(component<AudioSource>("off").isPlaying());

    // The object named off leaves playOnAwake at its default and was silent only because it is
    // inactive. An explicit play() does not get round that either.
    component<AudioSource>("off").play();
    EXPECT_FALSE(component<AudioSource>("off").isPlaying()) << "a source on an inactive object does not play";

    object("bgm").setActive(false);
    EXPECT_FALSE(component<AudioSource>("bgm").isPlaying());
    object("bgm").setActive(true);
    EXPECT_TRUE(component<AudioSource>("bgm").isPlaying()) << "plays on awake again when it comes back";
}

// Listener and source volumes both keep to 0 to 1: -1 becomes 0 and 4 becomes 1.
TEST_F(AudioTest, VolumesAreClamped) {
    auto& gun = source("shot");
    const struct {
        float set;
        float expected;
    } cases[] = {{0.5f, 0.5f}, {-1, 0}, {4, 1}};
    for (const auto& c : cases) {
        AudioListener::setVolume(c.set);
        EXPECT_EQ(AudioListener::volume(), c.expected) << c.set;
        gun.setVolume(c.set);
        EXPECT_EQ(gun.volume(), c.expected) << c.set;
    }
}

TEST_F(AudioTest, PlayingPropertyIsTheAudioSourceElseTheAnimation) {
    auto& speaker = engine().world().create("speaker");
    auto& sound = speaker.addComponent<AudioSource>();
    sound.clip = clip("shot");
    auto& animation = speaker.addComponent<Animation>();
    animation.clips = {{"open", 5}};
    animation.clip = "open";
    // The animation is playing while the source is not, so the false read below can only come from
    // the source.
    animation.play();
    EXPECT_EQ(readProperty(speaker, "playing"), "false") << "the source, not the animation";
    EXPECT_TRUE(writeProperty(speaker, "playing", "true"));
    EXPECT_TRUE(sound.isPlaying());
    EXPECT_EQ(readProperty(speaker, "playing"), "true");
    EXPECT_TRUE(writeProperty(speaker, "playing", "false"));
    EXPECT_FALSE(sound.isPlaying());

    // Without an AudioSource the same property falls to the Animation, where writing true starts
    // the default clip.
    auto& door = engine().world().create("door");
    auto& swing = door.addComponent<Animation>();
    swing.clips = {{"open", 1}};
    swing.clip = "open";
    EXPECT_EQ(readProperty(door, "playing"), "false");
    EXPECT_TRUE(writeProperty(door, "playing", "true"));
    EXPECT_TRUE(swing.isPlaying("open"));
    EXPECT_EQ(readProperty(door, "playing"), "true");
}

}  // namespace
}  // namespace platform
