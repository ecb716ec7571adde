/*
 * Checks what happens when a level's content cannot be placed: the game logs one line saying why
 * and goes back to the menu, while a level that only lacks something deeper inside its content
 * still starts. The first test runs three small placements in the cut-down scene. The second runs
 * the whole game on a copy of the shipped assets whose level 3 template is cut short or deleted,
 * and follows it until the menu scene is active, then checks that the stored progress is
 * unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "level/BW_Timer.h"
#include "level/LevelFixture.h"
#include "level/ObjectiveTasks.h"
#include "platform/core/DataAsset.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace level::testing {
namespace {

using namespace platform;

// The level scene with a placement of three levels: level 1's content places a template that does not
// exist, level 2 has no content root, and level 3's content places a yard whose own soldier is missing.
std::string placementScene() {
    std::string scene(kLevelScene);
    // The last ']' in the scene closes its "objects" array, so the text goes in as further
    // elements; it begins with a comma because it follows an existing one.
    scene.insert(scene.rfind(']'), R"(,
    {"id": "placement", "components": [{"type": "playerPositionModified", "Player": "player",
        "PlayerPositions": ["s1", "s2", "s3"], "LevelScontent": ["content1", null, "content3"],
        "levelEnemies": [1, 1, 1], "levelTasks": [0, 0, 0]}]},
    {"id": "s1"}, {"id": "s2"}, {"id": "s3"},
    {"id": "content1", "active": false},
    {"id": "site1", "parent": "content1", "components": [{"type": "TemplateInstance", "templateName": "noGround"}]},
    {"id": "content3", "active": false},
    {"id": "site3", "parent": "content3", "components": [{"type": "TemplateInstance", "templateName": "yard"}]}
)");
    return scene;
}

class UnplacedLevel : public LevelFixture {};

TEST_F(UnplacedLevel, ALevelWithoutItsContentGoesHomeAndOneWithLessStarts) {
    // "yard" is written but "noGround" and "noSoldier" never are. Level 1 therefore fails at its
    // own site, while level 3 gets its yard and misses only the post inside it.
    writeTemplate("yard", R"({"objects": [{"id": "yard"},
        {"id": "post", "parent": "yard", "components": [{"type": "TemplateInstance", "templateName": "noSoldier"}]}
    ]})");
    struct Case {
        int level;
        bool home;
        const char* said;  // the placement's line, when the level cannot start
    };
    const Case cases[] = {
        {1, true, "level 1 cannot start: \"site1\" in its content \"content1\" did not place \"noGround\""},
        {2, true, "level 2 cannot start: it has no content root"},
        {3, false, nullptr},
    };
    const std::string scene = placementScene();
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // The cases share one world, preference store and log. Without these three resets, the
        // HomeClick of 1 and the log line left by level 1 would still be there when the next level
        // is checked.
        world().unloadScene(1);
        setPref("HomeClick", 0);
        clearLog();
        start(scene, c.level);
        runFrames(2);
        EXPECT_EQ(active("loadBack"), c.home) << "the loading panel that leads to the menu\n" << logText();
        EXPECT_EQ(pref("HomeClick"), c.home ? 1 : 0);
        // Counting the short phrase first proves there is one such line in all, or none for level
        // 3; the full text is then matched within it.
        EXPECT_EQ(logged("cannot start"), c.said != nullptr ? 1u : 0u) << logText();
        if (c.said != nullptr) {
            EXPECT_EQ(logged(c.said), 1u) << logText();
        }
    }
}

// The shipped game with level 3's template damaged or gone: one line names the file and the site placing it,
// the menu comes, and what the store holds is kept.
class BrokenLevelTemplate : public ::testing::TestWithParam<const char*> {
  protected:
    BrokenLevelTemplate() {
        // The damage is done to a copy, so the shipped assets that other tests read stay whole.
        std::filesystem::copy(STRIKEFORCE_ASSET_DIR, assets_.path(),
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path level = assets_ / "templates" / "level_3.json";
        // A null parameter stands for the missing file; any other value replaces the file's whole
        // text.
        if (GetParam() == nullptr) {
            std::filesystem::remove(level);
        } else {
            std::ofstream(level, std::ios::trunc) << GetParam();
        }
        // Assets are cached for the whole program, so those read from another directory must be
        // dropped before this copy is used, and dropped again at the end.
        DataAsset::unloadAll();
        BW_Timer::isTimerPaused = true;
        ObjectiveTasks::ResetAllvariabel();
        Log::setEnabled(true);
        Log::setCapturing(true);
    }
    ~BrokenLevelTemplate() override { DataAsset::unloadAll(); }

    static std::string lines() {
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        return text;
    }

    platform::testing::TemporaryDirectory assets_{"broken-level"};
    // Kept apart from the assets copy and declared before prefs_, which puts its file here and is
    // destroyed first.
    platform::testing::TemporaryDirectory data_{"broken-level-data"};
    platform::testing::TestPreferenceStore prefs_{data_ / "prefs.db"};
};

TEST_P(BrokenLevelTemplate, SaysWhichFileAndSiteThenTheMenuComesWithTheStoreKept) {
    // Past the first run, so that the menu writes no defaults over what is stored.
    for (const char* marker : {"DontRepeate", "RepeatOnce"}) {
        Prefs::setInt(marker, 1);
    }
    // LevelNumber is 3 to match the damaged template; the other values are arbitrary but distinct,
    // so a value written under the wrong key would show.
    const std::vector<std::pair<const char*, int>> kept = {
        {"LevelNumber", 3}, {"EasyLevelUnlock", 4}, {"HealthBoxes", 5}, {"PurchaseGrenades", 6}};
    for (const auto& [key, value] : kept) {
        Prefs::setInt(key, value);
    }
    Prefs::setFloat("TotalScore", 1234);

    // Created after the constructor has damaged the files, and local to the test, so it is gone
    // before the fixture removes its directories.
    Engine engine(assets_.path(), 1);
    ASSERT_TRUE(engine.scenes().readBuildSettings());
    Log::capture().clear();
    ASSERT_TRUE(engine.scenes().loadNow("gameplay"));
    engine.runFrame(1.0 / 60);  // the level's content is shown, and so placed, before the first frame
    std::vector<std::string> placing;
    for (const std::string& line : Log::capture().lines()) {
        if (line.find("level_3.json") != std::string::npos) {
            placing.push_back(line);
        }
    }
    // Stops the test unless exactly one line names the file, which also makes placing[0] below
    // valid.
    ASSERT_EQ(placing.size(), 1u) << lines();
    EXPECT_NE(placing[0].find("placed by \"level3Site\""), std::string::npos) << placing[0];
    EXPECT_EQ(Log::capture().count("level 3 cannot start"), 1u) << lines();

    // At 0.1 seconds a frame, the limit of 200 allows 20 seconds of game time; the loop ends as
    // soon as the menu is active, and the check after it fails if it never came.
    for (int frame = 0; frame < 200 && engine.scenes().activeScene().name != "menu"; ++frame) {
        engine.runFrame(0.1);
    }
    EXPECT_EQ(engine.scenes().activeScene().name, "menu") << lines();
    // Read only once the menu is active, so anything the way home or the menu's start might
    // overwrite is caught.
    for (const auto& [key, value] : kept) {
        EXPECT_EQ(Prefs::getInt(key), value) << key;
    }
    EXPECT_EQ(Prefs::getFloat("TotalScore"), 1234);
}

// The first value is JSON that breaks off inside its first object, so it cannot be parsed; the
// null one has the file removed.
INSTANTIATE_TEST_SUITE_P(DamagedOrMissing, BrokenLevelTemplate,
                         ::testing::Values(R"({"objects": [{"id": "road")", nullptr),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param != nullptr ? "Damaged" : "Missing");
                         });

}  // namespace
}  // namespace level::testing
