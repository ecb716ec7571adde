/*
 * Checks when a scene change takes effect and what a failed or overtaken one leaves behind, using
 * small scene files the fixture writes itself. Tests ask for a scene directly, by name or index,
 * or through a SceneLoad, then step frames and compare the active scene's name, its root object
 * and the log. Direct loads through loadNow act at once, while loadScene waits for the end of a
 * frame. Components placed in the old scene record what is visible late in the frame, through
 * pointers to the test's locals.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "EngineFixture.h"
#include "platform/core/SceneLoad.h"

namespace platform {
namespace {

// Asks for a scene change during update, and looks at the scene late in the same frame.
class Asker : public Behaviour {
  public:
    bool* sawOldSceneLate = nullptr;
    void update() override { Engine::current().scenes().loadScene("level"); }
    void lateUpdate() override {
        *sawOldSceneLate = Engine::current().scenes().activeScene().name == "menu" &&
                           Engine::current().world().findById("menuRoot") != nullptr;
    }
};

// Allows a held load during update, and looks at it late in the same frame.
class Allower : public Behaviour {
  public:
    std::shared_ptr<SceneLoad> load;
    bool* doneLate = nullptr;
    void update() override { load->setAllowSceneActivation(true); }
    void lateUpdate() override { *doneLate = load->isDone(); }
};

class SceneLoading : public testing::EngineFixture {
  protected:
    SceneLoading() {
        // Position in this list is the build index: menu 0, level 1, other 2. The 0.25 is the time
        // in seconds an async load takes at least.
        writeBuildOrder({"menu", "level", "other"}, 0.25);
        for (const char* name : {"menu", "level", "other"}) {
            // For "menu" this writes {"objects": [{"id": "menuRoot"}]}, so the root's id tells
            // which scene's objects are in the world.
            writeScene(name, std::string(R"({"objects": [{"id": ")") + name + R"(Root"}]})");
        }
        // No frame is needed here, so a test begins with menu showing and frame stepping left
        // entirely to it.
        EXPECT_TRUE(scenes().loadNow("menu")) << logText();
    }
    // Needs both the name and the root object, so a scene that changed its name without bringing
    // in its objects does not pass.
    bool shows(const std::string& scene) {
        return scenes().activeScene().name == scene && find(scene + "Root") != nullptr;
    }
};

TEST_F(SceneLoading, LoadByNameTakesEffectAtTheEndOfTheFrame) {
    // Starts false, so the check below also proves that lateUpdate ran.
    bool sawOldSceneLate = false;
    auto& asker = find("menuRoot")->addComponent<Asker>();
    asker.sawOldSceneLate = &sawOldSceneLate;
    // The plain reference dangles once menu is replaced. The Ref can still be asked afterwards and
    // must then be empty.
    const Ref<Asker> reference = asker;
    runFrames(1);
    EXPECT_TRUE(sawOldSceneLate) << "the old scene runs to the end of the frame";
    EXPECT_TRUE(shows("level"));
    EXPECT_EQ(scenes().activeScene().buildIndex, 1);
    EXPECT_EQ(find("menuRoot"), nullptr);
    EXPECT_TRUE(reference.empty());
}

TEST_F(SceneLoading, LoadByBuildIndexWorksLikeByName) {
    scenes().loadScene(2);
    // Asked for between frames, the load still waits for the next frame's end.
    EXPECT_TRUE(shows("menu"));
    runFrames(1);
    EXPECT_TRUE(shows("other"));
    clearLog();
    // Valid indices are 0 to 2, so 7 must leave the current scene alone and log a single line.
    scenes().loadScene(7);
    runFrames(1);
    EXPECT_TRUE(shows("other"));
    EXPECT_EQ(logLines().size(), 1u) << logText();
}

TEST_F(SceneLoading, AnAsyncLoadIsHeldAtNinetyPercentUntilAllowed) {
    const std::shared_ptr<SceneLoad> load = scenes().loadSceneAsync(1);
    load->setAllowSceneActivation(false);
    float last = 0;
    // At 0.02 s a frame this is 0.6 s, well past the 0.25 s load, so only the missing permission
    // holds it back.
    for (int frame = 0; frame < 30; ++frame) {
        runFrames(1);
        EXPECT_GE(load->progress(), last) << "progress never goes back";
        last = load->progress();
        EXPECT_LE(last, 0.9f);
    }
    // An exact float comparison works only if the held progress is set to 0.9f itself and not to a
    // sum that comes near it.
    EXPECT_EQ(load->progress(), 0.9f) << "the held load stops at exactly 0.9";
    EXPECT_FALSE(load->isDone());
    EXPECT_TRUE(shows("menu"));

    // Allowed during a frame, it finishes at that frame's end.
    bool doneLate = true;
    // doneLate starts true, so it can turn false only if lateUpdate ran and found the load
    // unfinished.
    auto& allower = find("menuRoot")->addComponent<Allower>();
    allower.load = load;
    allower.doneLate = &doneLate;
    const Ref<Allower> reference = allower;
    runFrames(1);
    EXPECT_FALSE(doneLate) << "not done before the end of the frame";
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(load->progress(), 1.0f);
    EXPECT_TRUE(shows("level"));
    EXPECT_TRUE(reference.empty());
}

TEST_F(SceneLoading, AnAllowedAsyncLoadFinishesOnceItsTimeIsOver) {
    const std::shared_ptr<SceneLoad> load = scenes().loadSceneAsync(2);
    runFrames(5);  // 0.1 s of 0.25
    EXPECT_FALSE(load->isDone());
    EXPECT_GT(load->progress(), 0.0f);
    EXPECT_LT(load->progress(), 0.9f);
    EXPECT_TRUE(shows("menu"));
    // Fifteen frames in all make 0.3 s, which is past 0.25.
    runFrames(10);
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(shows("other"));
    EXPECT_EQ(scenes().activeScene().buildIndex, 2);
}

TEST_F(SceneLoading, AHeldLoadOvertakenByAnotherIsDiscarded) {
    const std::shared_ptr<SceneLoad> held = scenes().loadSceneAsync(1);
    held->setAllowSceneActivation(false);
    runFrames(20);
    const std::shared_ptr<SceneLoad> later = scenes().loadSceneAsync(2);
    runFrames(20);
    // Permission comes after the later load has finished; it must not bring level in on top of
    // other.
    held->setAllowSceneActivation(true);
    runFrames(2);
    EXPECT_TRUE(held->discarded());
    EXPECT_FALSE(held->isDone());
    EXPECT_TRUE(later->isDone());
    EXPECT_TRUE(shows("other"));
    EXPECT_EQ(find("levelRoot"), nullptr);

    // A load by name overtakes a held one too.
    const std::shared_ptr<SceneLoad> heldAgain = scenes().loadSceneAsync(1);
    heldAgain->setAllowSceneActivation(false);
    runFrames(20);
    scenes().loadScene("menu");
    runFrames(1);
    heldAgain->setAllowSceneActivation(true);
    // Twenty frames are 0.4 s, time enough for a load that was still alive to finish and show
    // level.
    runFrames(20);
    EXPECT_TRUE(heldAgain->discarded());
    EXPECT_TRUE(shows("menu"));
}

TEST_F(SceneLoading, AMissingOrBrokenSceneGivesOneLineAndTheCurrentSceneGoesOn) {
    // Valid JSON with an unknown component type, whereas the next file fails to parse at all.
    writeScene("broken", R"({"objects": [{"id": "x", "components": [{"type": "NoSuchBehaviour"}]}]})");
    writeScene("garbled", "{ not json");
    struct Load {
        const char* how;
        std::function<void(SceneManager&)> run;
    };
    const Load loads[] = {
        {"by name, missing", [](SceneManager& s) { s.loadScene("absent"); }},
        {"by name, broken", [](SceneManager& s) { s.loadScene("broken"); }},
        {"by name, not JSON", [](SceneManager& s) { s.loadScene("garbled"); }},
        {"by name, not a plain name", [](SceneManager& s) { s.loadScene("../menu"); }},
        {"now, broken", [](SceneManager& s) { EXPECT_FALSE(s.loadNow("broken")); }},
        {"async, unknown build index",
         [](SceneManager& s) { EXPECT_TRUE(s.loadSceneAsync(9)->discarded()); }},
    };
    for (const Load& load : loads) {
        clearLog();
        load.run(scenes());
        // Loads by name fail only at a frame's end. For the cases that fail at once, the extra
        // frames show that no further line follows.
        runFrames(3);
        // The unchanged "broken" file is tried twice in this table, and the second failure has to
        // log one line as well.
        EXPECT_EQ(logLines().size(), 1u) << load.how << ":\n" << logText();
        EXPECT_TRUE(shows("menu")) << load.how;
        // The one object is menuRoot; a failed scene must leave none of its own behind.
        EXPECT_EQ(world().objects().size(), 1u) << load.how;
    }
}

TEST_F(SceneLoading, ABrokenSceneAskedForAgainDoesNotRepeatItsProblems) {
    const std::string problem = "component NoSuchBehaviour: unknown type";
    writeScene("broken", R"({"objects": [{"id": "x", "components": [{"type": "NoSuchBehaviour"}]}]})");
    // Adds broken as build index 3, so that it can be asked for by index too.
    writeBuildOrder({"menu", "level", "other", "broken"});
    // Counts log lines that contain the text, over the whole log since the test began.
    auto count = [](const std::string& text) {
        const auto lines = logLines();
        return std::count_if(lines.begin(), lines.end(), [&text](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    // The boot screen's held background load, then the direct load that replaces it.
    EXPECT_TRUE(scenes().loadSceneAsync(3)->discarded());
    scenes().loadScene("broken");
    runFrames(1);
    EXPECT_FALSE(scenes().loadNow("broken"));
    EXPECT_EQ(count(problem), 1) << logText();
    // Three attempts on the same file: the first logs the problem, the other two log this short
    // line instead.
    EXPECT_EQ(count("\"broken\" is unchanged since its problems were logged"), 2) << logText();

    // A changed file is read afresh.
    writeScene("broken", R"({"objects": [{"id": "x", "components": [{"type": "OtherMissing"}]}]})");
    EXPECT_FALSE(scenes().loadNow("broken"));
    EXPECT_EQ(count("component OtherMissing: unknown type"), 1) << logText();
    writeScene("broken", R"({"objects": [{"id": "brokenRoot"}]})");
    EXPECT_TRUE(scenes().loadNow("broken")) << logText();
    EXPECT_TRUE(shows("broken"));
}

}  // namespace
}  // namespace platform
