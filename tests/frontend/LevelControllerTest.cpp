/*
 * Tests the level selection screen: which of ten levels are open, which one carries the marker,
 * which page shows first and where its buttons lead. The Difficulty preference picks a band, the
 * band's stored unlock count sets the locks, and a pressed level is written to LevelNumber before
 * the loading panel takes over. Preferences are therefore set before open() when they should shape
 * the screen at creation, and after it when a test checks how a running screen picks up a change.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "frontend/FrontendFixture.h"
#include "frontend/LevelController.h"
#include "platform/kits/scrollview/HorizontalScrollSnap.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr int kLevels = 10;

// Level ids count from 1, and the label, marker and lock objects append their suffix to the same
// id, so the scene builder and the lookups must both go through this function.
std::string levelId(int level) {
    return "level" + std::to_string(level);
}

// The level screen: ten level buttons (a label and a hidden marker each) with their lock badges on two pages,
// the loading panel it leads to and the shop it returns to.
std::string levelScene(int maxLevel = kLevels, int startingPage = 0) {
    std::string objects, buttons, locks;
    for (int level = 1; level <= kLevels; ++level) {
        const std::string id = levelId(level);
        // Levels 1 to 8 go on page0, and 9 and 10 on page1; the page numbers expected in the tests
        // depend on this split.
        const std::string page = level <= 8 ? "page0" : "page1";
        // The button passes its own level number as the argument of LevelIndex, so a click on
        // level3 hands over 3.
        objects += R"({"id": ")" + id + R"(", "parent": ")" + page + R"(", "components": [{"type": "Button",
            "onClick": [{"target": "levels", "call": "LevelController.LevelIndex", "arg": )" +
                   std::to_string(level) + R"(}]}]},
            {"id": ")" +
                   id + R"(Label", "parent": ")" + id + R"("},
            {"id": ")" +
                   id + R"(Marker", "parent": ")" + id + R"(", "active": false},
            {"id": ")" +
                   id + R"(Lock", "parent": ")" + id + R"("},)";
        // The separator goes in front of all entries but the first, which keeps the JSON array
        // valid. The object entries above end in a comma instead, and the "end" object at the
        // close of the scene follows the last of them.
        buttons += (level > 1 ? ", \"" : "\"") + id + "\"";
        locks += (level > 1 ? ", \"" : "\"") + id + "Lock\"";
    }
    return R"({"objects": [
        {"id": "ads", "components": [{"type": "AdManager"}]},
        {"id": "shop", "active": false},
        {"id": "loading", "active": false},
        {"id": "levels", "components": [{"type": "LevelController", "CurrentPanel": "levels",
            "nextPanel": "loading", "Prevpanel": "shop", "LevelButtons": [)" +
           buttons + R"(], "LockImages": [)" + locks + R"(], "MaxLevel": )" + std::to_string(maxLevel) +
           R"(, "_HorizontalScrollSnap": "scroll"}]},
        {"id": "scroll", "parent": "levels", "components": [{"type": "HorizontalScrollSnap",
            "pages": ["page0", "page1"], "content": "strip", "StartingScreen": )" +
           std::to_string(startingPage) + R"(}]},
        {"id": "strip", "parent": "scroll"},
        {"id": "page0", "parent": "strip"},
        {"id": "page1", "parent": "strip"},)" +
           objects + R"(
        {"id": "end"}]})";
}

class LevelControllerTest : public frontend::testing::FrontendFixture {
  protected:
    // Loads the screen and runs one frame, so the expectations that follow see the state after
    // creation and a first update.
    void open(int maxLevel = kLevels, int startingPage = 0) {
        ASSERT_TRUE(loadScene(levelScene(maxLevel, startingPage))) << logText();
        runFrames(1);
    }
    LevelController& levels() { return component<LevelController>("levels"); }
    Button& button(int level) { return component<Button>(levelId(level)); }

    // 'o' for an open level, 'x' for a locked one with its badge; '?' for anything in between.
    std::string locks() {
        std::string shown;
        for (int level = 1; level <= kLevels; ++level) {
            const bool lockShown = object(levelId(level) + "Lock").activeSelf();
            const bool pressable = button(level).interactable;
            // Both signs must agree: a pressable button with its badge hidden gives 'o', a blocked
            // one with its badge shown gives 'x'. A button that is pressable under a visible badge
            // gives '?', which matches none of the expected strings.
            shown += pressable && !lockShown ? 'o' : !pressable && lockShown ? 'x' : '?';
        }
        return shown;
    }
    std::string markers() {
        std::string shown;
        for (int level = 1; level <= kLevels; ++level) {
            shown += object(levelId(level) + "Marker").activeSelf() ? 'M' : '-';
        }
        return shown;
    }
    int page() { return component<HorizontalScrollSnap>("scroll").currentPage; }
};

// With nothing stored, the first run writes 1 to all three counts and sets DontRepeate, which
// keeps later runs from writing them again.
TEST_F(LevelControllerTest, AFreshInstallOpensLevelOneOfEachBandOnTheFirstPage) {
    open();
    EXPECT_EQ(Prefs::getInt(PrefKeys::DontRepeate), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::EasyLevelUnlock), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::MediamLevelUnlock), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::HardLevelUnlock), 1);
    EXPECT_EQ(levels().levelID, 1);
    EXPECT_EQ(locks(), "oxxxxxxxxx");
    EXPECT_EQ(markers(), "M---------");
    EXPECT_EQ(page(), 0);
}

TEST_F(LevelControllerTest, TheFirstRunMarkerKeepsCountsAlreadyStored) {
    Prefs::setInt(PrefKeys::DontRepeate, 1);
    Prefs::setInt(PrefKeys::EasyLevelUnlock, 4);
    open();
    EXPECT_EQ(Prefs::getInt(PrefKeys::EasyLevelUnlock), 4);
    // The medium count was left unset, so 0 proves that the first-run step was skipped as a whole
    // and not just for the count that already had a value.
    EXPECT_EQ(Prefs::getInt(PrefKeys::MediamLevelUnlock), 0) << "not written again";
}

TEST_F(LevelControllerTest, TheBandsCountSetsLocksMarkerAndStartingPage) {
    const struct {
        int count;
        int levelID;
        const char* locks;
        const char* markers;
        // The cases sit on the edges: 8 is the last level on page 0 and 9 the first on page 1,
        // while a count of 14 is held to level 10, the number of buttons.
        int page;
    } cases[] = {
        {1, 1, "oxxxxxxxxx", "M---------", 0},   {5, 5, "oooooxxxxx", "----M-----", 0},
        {8, 8, "ooooooooxx", "-------M--", 0},   {9, 9, "ooooooooox", "--------M-", 1},
        {14, 10, "oooooooooo", "---------M", 1},
    };
    for (const auto& c : cases) {
        Prefs::setInt(PrefKeys::DontRepeate, 1);
        // Difficulty 1 selects the medium band, so the count under MediamLevelUnlock is the one
        // that must drive the screen.
        Prefs::setInt(PrefKeys::Difficulty, 1);
        Prefs::setInt(PrefKeys::MediamLevelUnlock, c.count);
        open();
        const std::string what = "medium count " + std::to_string(c.count);
        EXPECT_EQ(levels().levelID, c.levelID) << what;
        EXPECT_EQ(locks(), c.locks) << what;
        EXPECT_EQ(markers(), c.markers) << what;
        EXPECT_EQ(page(), c.page) << what;
        // Removes this case's screen, with the scroll strip and buttons parented below it, and
        // runs a frame before the next case loads its own.
        world().destroy(object("levels"));
        runFrames(1);
    }
}

TEST_F(LevelControllerTest, ABandChangeUnderTheScreenRelocksOnTheNextFrame) {
    Prefs::setInt(PrefKeys::DontRepeate, 1);
    Prefs::setInt(PrefKeys::EasyLevelUnlock, 6);
    Prefs::setInt(PrefKeys::MediamLevelUnlock, 2);
    open();
    ASSERT_EQ(locks(), "ooooooxxxx");

    // Writing the preference does not touch the screen by itself; the change shows once a frame
    // has run. The two counts differ, 6 and 2, so the lock string tells which band was used.
    Prefs::setInt(PrefKeys::Difficulty, 1);
    EXPECT_EQ(locks(), "ooooooxxxx") << "not before the frame";
    runFrames(1);
    EXPECT_EQ(levels().levelID, 2);
    EXPECT_EQ(locks(), "ooxxxxxxxx");

    // Here the band stays the same and just its count rises, which must relock the screen too.
    Prefs::setInt(PrefKeys::MediamLevelUnlock, 3);
    runFrames(1);
    EXPECT_EQ(locks(), "oooxxxxxxx") << "a raised count shows as well";
}

TEST_F(LevelControllerTest, ABandOutsideTheThreeLeavesTheScreenAsItWas) {
    Prefs::setInt(PrefKeys::DontRepeate, 1);
    Prefs::setInt(PrefKeys::EasyLevelUnlock, 3);
    open();
    // The bands are 0 to 2, so 3 names none of them, and levels and locks must stay as the easy
    // count of 3 left them.
    Prefs::setInt(PrefKeys::Difficulty, 3);
    runFrames(2);
    EXPECT_EQ(levels().levelID, 3);
    EXPECT_EQ(locks(), "oooxxxxxxx");
}

TEST_F(LevelControllerTest, ABandOutsideTheThreeAtCreationLeavesPageAndMarkerAsConfigured) {
    Prefs::setInt(PrefKeys::Difficulty, -1);
    // The strip is configured to start on page 1, because on page 0 a kept page could not be told
    // from one reset to the first.
    open(kLevels, 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::EasyLevelUnlock), 1) << "the first run still sets the counts";
    // No band was matched, so levelID still has its initial 0 and no marker is switched on.
    EXPECT_EQ(levels().levelID, 0);
    EXPECT_EQ(page(), 1) << "no count read, so the configured page stands";
    EXPECT_EQ(markers(), "----------");
}

TEST_F(LevelControllerTest, ChoosingAnOpenLevelStoresItAndShowsTheLoadingPanel) {
    Prefs::setInt(PrefKeys::DontRepeate, 1);
    Prefs::setInt(PrefKeys::EasyLevelUnlock, 3);
    open();

    // click() returns whether the press was accepted. A refused press must leave LevelNumber unset
    // and the screen open, which the next two checks confirm.
    EXPECT_FALSE(button(4).click()) << "a locked level cannot be pressed";
    EXPECT_EQ(Prefs::getInt(PrefKeys::LevelNumber), 0);
    EXPECT_TRUE(object("levels").activeSelf());

    EXPECT_TRUE(button(3).click());
    EXPECT_EQ(Prefs::getInt(PrefKeys::LevelNumber), 3);
    EXPECT_TRUE(object("loading").activeSelf());
    EXPECT_FALSE(object("levels").activeSelf());
}

TEST_F(LevelControllerTest, BackReturnsToThePreviousScreen) {
    open();
    levels().BackButton();
    EXPECT_FALSE(object("levels").activeSelf());
    EXPECT_TRUE(object("shop").activeSelf());
}

TEST_F(LevelControllerTest, StatesItsBannersBeforeItsFirstFrame) {
    open();
    // The ad manager records requests in order, and the whole list is compared, so a missing,
    // extra or reordered request fails.
    EXPECT_EQ(Singleton<Morvane::AdManager>::Instance()->requests,
              (std::vector<std::string>{"ShowBanner", "ShowBanner02", "HideAdmobBannerRectangle"}));
}

}  // namespace
