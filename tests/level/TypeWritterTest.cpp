/*
 * Plays the mission briefing of TypeWritterModified frame by frame. The stored 1-based level
 * becomes a 0-based index that picks one text from each of three arrays. Those texts are copied
 * into the level's objective records at the start, then typed into three labels one after another
 * with a pause between lines, and the OK button appears after the last. Missing entries are logged
 * and typed as empty lines, so the button still comes.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "level/LevelFixture.h"
#include "level/TypeWritterModified.h"
#include "platform/audio/AudioSource.h"

namespace level::testing {
namespace {

// Two levels of three lines; level 2's second line is empty. The click source and the OK button.
constexpr const char* kScene = R"({"objects": [
    {"id": "briefing", "components": [{"type": "TypeWritterModified",
        "_TextLabel_01": "line1", "_TextLabel_02": "line2", "_TextLabel_03": "line3",
        "LevelObjectiveTxts_01": ["Kill the guards at the gate", "abcdefghijklmnopqrstuvwxyz0123"],
        "LevelObjectiveTxts_02": ["Find the radio", ""],
        "LevelObjectiveTxts_03": ["Get out", "Go"],
        "OkButon": "ok", "Typingaudiosource": "clicks", "Typingclip": "TypingClick",
        "levelsInfo": [
            {"levelNo": 1, "objectiveTasks": [{"task": "Enemykill"}, {"task": "Pickweapon"}, {"task": "EscapeOnHeli"}]},
            {"levelNo": 2, "objectiveTasks": [{"task": "Enemykill"}, {"task": "HeadShot"}, {"task": "UsedBullet"}]}
        ]}]},
    {"id": "line1", "components": [{"type": "Text"}]},
    {"id": "line2", "components": [{"type": "Text"}]},
    {"id": "line3", "components": [{"type": "Text"}]},
    {"id": "ok", "active": false},
    {"id": "clicks", "components": [{"type": "AudioSource", "playOnAwake": false}]}
]})";

// The clip length is written in the constructor, ahead of any start call, so it is in place when a
// scene is loaded.
class TypeWritterTest : public LevelFixture {
  protected:
    // A click far shorter than a frame: the source plays after a frame only if that frame clicked.
    TypeWritterTest() { writeFile("data/audioclips.json", R"({"clips": {"TypingClick": 0.001}})"); }
    TypeWritterModified& briefing() { return component<TypeWritterModified>("briefing"); }
};

TEST_F(TypeWritterTest, TypesOneCharacterAFrameWithAClickThenPausesBetweenLines) {
    start(kScene, 2);
    const std::string line = "abcdefghijklmnopqrstuvwxyz0123";
    // Stored level 2 is held as index 1, which selects the second text of each array.
    EXPECT_EQ(briefing().LevelNumber, 1);
    EXPECT_EQ(briefing().MyText_01, line);
    int frames = 1;  // the first character went on in the starting frame
    // The limit of 100 frames ends the loop if typing stalls, and the comparison after it then
    // reports the unfinished line.
    while (text("line1").size() < line.size() && frames < 100) {
        const std::size_t before = text("line1").size();
        // Frames are run one at a time here, since a longer run would hide two characters arriving
        // in the same frame.
        engine().runFrame(1.0 / 60);
        ++frames;
        EXPECT_LE(text("line1").size(), before + 1) << "never two characters in one frame";
        if (text("line1").size() > before) {
            EXPECT_TRUE(component<platform::AudioSource>("clicks").isPlaying())
                << "a click for every character";
        }
    }
    EXPECT_EQ(text("line1"), line);
    // The line has 30 characters, so at no more than one a frame it needs at least 30 frames,
    // counting the starting one.
    EXPECT_GE(frames, 30);
    // About three frames, far longer than the 0.001 s click, so a source still playing would mean
    // a new click during the pause.
    runFor(0.05);
    EXPECT_FALSE(component<platform::AudioSource>("clicks").isPlaying()) << "no click between lines";
    // The empty second line is skipped at once, but both pauses still apply before the third.
    runFor(0.7);
    // Some 0.75 s after the first line the third has not begun, and 0.2 s later its two characters
    // are complete. The two pauses together must therefore end between those moments.
    EXPECT_EQ(text("line3"), "");
    runFor(0.2);
    EXPECT_EQ(text("line3"), "Go");
    EXPECT_TRUE(briefing().TypingCompleted);
    EXPECT_TRUE(active("ok"));
}

TEST_F(TypeWritterTest, OkWaitsForTheLastLine) {
    start(kScene, 1);
    // The first line has 27 characters, about 0.45 s at one a frame. Half a second finishes it and
    // leaves the other two lines to come.
    runFor(0.5);
    EXPECT_EQ(text("line1"), "Kill the guards at the gate");
    EXPECT_FALSE(active("ok"));
    EXPECT_FALSE(briefing().TypingCompleted);
    runFor(2);
    EXPECT_EQ(text("line2"), "Find the radio");
    EXPECT_EQ(text("line3"), "Get out");
    EXPECT_TRUE(active("ok"));
}

// No time is run after start, so the records must be filled before typing gets under way.
// Objective 0 takes its text from the first array, 1 from the second and 2 from the third.
TEST_F(TypeWritterTest, TheLevelsObjectiveRecordsGetTheirLines) {
    start(kScene, 1);
    const auto& objectives = briefing().levelsInfo[0].objectiveTasks;
    EXPECT_EQ(objectives[0].taskText, "Kill the guards at the gate");
    EXPECT_EQ(objectives[1].taskText, "Find the radio");
    EXPECT_EQ(objectives[2].taskText, "Get out");
    EXPECT_EQ(briefing().levelsInfo[1].objectiveTasks[0].taskText, "") << "other levels are left alone";
}

// A level nobody configured still offers OK, after one line per short array.
TEST_F(TypeWritterTest, AnUnconfiguredLevelSaysWhichArraysAreShortAndStillOffersOk) {
    // With two levels configured, 0 and -1 fall below the arrays and 3 lies just past their end.
    for (const int level : {0, 3, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        world().unloadScene(1);
        clearLog();
        start(kScene, level);
        EXPECT_EQ(logged("TypeWritterModified.levelsInfo has no entry for level " + std::to_string(level)),
                  1u)
            << logText();
        for (const char* array :
             {"LevelObjectiveTxts_01", "LevelObjectiveTxts_02", "LevelObjectiveTxts_03"}) {
            EXPECT_EQ(logged(std::string("TypeWritterModified.") + array + " has no entry"), 1u) << logText();
        }
        // There is nothing to type, but the pauses between the empty lines still take time before
        // the button is shown.
        runFor(1.5);
        EXPECT_TRUE(active("ok"));
        EXPECT_EQ(text("line1"), "");
    }
}

// A damaged store can hold the lowest int, which has no 0-based index below it.
TEST_F(TypeWritterTest, TheLowestStoredLevelIsUnconfiguredToo) {
    // Subtracting one here would overflow, so LevelNumber keeps the lowest int as it is. Being
    // negative, it still matches no entry.
    start(kScene, std::numeric_limits<int>::min());
    EXPECT_EQ(briefing().LevelNumber, std::numeric_limits<int>::min());
    // Four lines are expected: one for levelsInfo and one for each of the three text arrays.
    EXPECT_EQ(logged("has no entry"), 4u) << logText();
    runFor(1.5);
    EXPECT_TRUE(active("ok"));
}

// The record has room for one line out of three. That line is stored, the shortfall is logged
// once, and all three texts are still picked for typing. The scene has no labels, button or sound
// source either, and start must cope with that.
TEST_F(TypeWritterTest, ALevelRecordWithTooFewObjectivesIsReported) {
    start(R"({"objects": [{"id": "briefing", "components": [{"type": "TypeWritterModified",
        "LevelObjectiveTxts_01": ["a"], "LevelObjectiveTxts_02": ["b"], "LevelObjectiveTxts_03": ["c"],
        "levelsInfo": [{"levelNo": 1, "objectiveTasks": [{"task": "Enemykill"}]}]}]}]})",
          1);
    EXPECT_EQ(logged("TypeWritterModified.levelsInfo has 1 objectives for level 1, not 3"), 1u) << logText();
    EXPECT_EQ(briefing().levelsInfo[0].objectiveTasks[0].taskText, "a");
    EXPECT_EQ(briefing().MyText_03, "c");
}

}  // namespace
}  // namespace level::testing
