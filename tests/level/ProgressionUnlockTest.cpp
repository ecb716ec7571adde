/*
 * Follows a player from the results screen of a finished level to the start of the next one,
 * through GamePlayUIControllerModified. The next-level button looks at the level number and either
 * prepares a reward on the unlock panel, shows the rating or congratulations screen, or does
 * nothing. Taking a reward, skipping, or having no weapon to show then leads to the advance, which
 * raises LevelNumber and may move the band counter and Difficulty. Preferences carry this
 * progress, and Data_Store holds the balance and the supplies, so most tests write both first and
 * read them back afterwards.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "level/GamePlayUIControllerModified.h"
#include "level/LevelFixture.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "progress/Data_Store.h"

namespace level::testing {
namespace {

class ProgressionUnlockTest : public LevelFixture {
  protected:
    GamePlayUIControllerModified& controller() {
        return component<GamePlayUIControllerModified>("controller");
    }
    Data_Store& store() { return component<Data_Store>("store"); }

    // The results screen of a level, with weapon 1 owned and the balance given.
    void results(int level, float balance) {
        // Preferences are written before the scene starts, but the balance can only be set
        // afterwards, since the store component does not exist until the scene is loaded.
        setPref("Weapon_1", 1);
        setPref("SlectedWeaponIndex", 1);
        // Making the played level the highest one unlocked means that an advance from here moves
        // the easy counter as well as LevelNumber.
        setPref("EasyLevelUnlock", level);
        start(kLevelScene, level);
        store().totalScore = balance;
        controller().LevelUpMethod();
        runFor(3);
        // A failed ASSERT returns from this helper only, and the calling test carries on. It also
        // requires the helper to return void.
        ASSERT_TRUE(active("levelUp"));
        // Log counts in the tests then cover only what happens after the results screen is up.
        clearLog();
    }

    std::string picture() { return component<platform::Image>("unlockPicture").sprite; }
    void takeReward() { component<platform::Button>("unlockButton").click(); }
};

// Each level's reward as the next-level button presents it, and what taking it leaves in the store.
TEST_F(ProgressionUnlockTest, NextLevelButtonOffersEachLevelsReward) {
    enum class Reward { Grenades, HealthBoxes, Weapon, RateUs, Congratulations, Nothing };
    // Level 4 is listed twice because the rate preference decides it: unrated asks for a rating,
    // rated gives a weapon. Levels 0 and 11 lie just outside the range that has an outcome.
    const struct {
        int level;
        int rated;
        Reward reward;
    } cases[] = {
        {1, 0, Reward::Grenades}, {2, 0, Reward::Weapon},           {3, 0, Reward::HealthBoxes},
        {4, 0, Reward::RateUs},   {4, 1, Reward::Weapon},           {5, 0, Reward::Weapon},
        {6, 0, Reward::Weapon},   {7, 0, Reward::Weapon},           {8, 0, Reward::Grenades},
        {9, 0, Reward::Grenades}, {10, 0, Reward::Congratulations}, {11, 0, Reward::Nothing},
        {0, 0, Reward::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.rated != 0 ? ", rated" : ""));
        world().unloadScene(1);
        // Leftover preferences would change later rows. Weapon_2 unlocked at level 2, for
        // instance, would make level 4 offer weapon 3 and picture p3 instead of p2.
        prefsStore().deleteAll();
        setPref("rate", c.rated);
        // Starting at 5 separates adding from overwriting: a grenade reward must leave 7, not 2.
        setPref("PurchaseGrenades", 5);
        // The balance is high enough for the weapon to be presented on the panel. With too little,
        // it is unlocked without one, as a later test shows.
        results(c.level, 100000);
        // Supplies are noted before the button is pressed, so the differences below count a gift
        // whether it is made on that press or when the reward is taken.
        const int grenades = store().TotalGernade;
        const int boxes = store().TotalHealthPackets;
        controller().NextLevelButton();
        EXPECT_FALSE(active("levelUp"));
        EXPECT_EQ(logged("levelNumber=" + std::to_string(c.level)), 1u);
        // The three real rewards share one panel and differ only in the picture. Rating and
        // congratulations have objects of their own.
        const bool panel =
            c.reward == Reward::Grenades || c.reward == Reward::HealthBoxes || c.reward == Reward::Weapon;
        EXPECT_EQ(active("unlockPanel"), panel);
        EXPECT_EQ(active("unlockPicture"), panel);
        EXPECT_EQ(active("rateUs"), c.reward == Reward::RateUs);
        EXPECT_EQ(active("congrats"), c.reward == Reward::Congratulations);
        if (panel) {
            EXPECT_EQ(component<platform::Canvas>("canvas").renderMode,
                      platform::RenderMode::ScreenSpaceOverlay);
            // Weapon 1 is owned from results, so the first locked weapon is 2 and its picture is
            // p2.
            const char* expected = c.reward == Reward::Grenades      ? "p6"
                                   : c.reward == Reward::HealthBoxes ? "p7"
                                                                     : "p2";
            EXPECT_EQ(picture(), expected);
            EXPECT_FALSE(active("loadCurrent")) << "nothing advances before the reward is taken";
            takeReward();
            EXPECT_FALSE(active("unlockPanel"));
            EXPECT_TRUE(active("loadCurrent"));
            EXPECT_EQ(pref("LevelNumber"), c.level + 1);
        } else {
            EXPECT_FALSE(active("loadCurrent"));
            EXPECT_EQ(pref("LevelNumber"), c.level) << "no advance without a reward";
        }
        EXPECT_EQ(store().TotalGernade - grenades, c.reward == Reward::Grenades ? 2 : 0);
        EXPECT_EQ(pref("PurchaseGrenades"), c.reward == Reward::Grenades ? 7 : 5);
        EXPECT_EQ(store().TotalHealthPackets - boxes, c.reward == Reward::HealthBoxes ? 2 : 0);
        EXPECT_EQ(pref("Weapon_2"), c.reward == Reward::Weapon ? 1 : 0);
    }
}

// With weapons 1 and 2 owned, the search stops at 3. The unlock and the equip are already stored
// before the reward is taken, so the click is left with only the advance from level 5 to 6.
TEST_F(ProgressionUnlockTest, TheNextLockedWeaponIsUnlockedAndEquipped) {
    setPref("Weapon_2", 1);
    results(5, 3500);
    controller().NextLevelButton();
    EXPECT_EQ(controller().nextUnlockPlayer, 3);
    EXPECT_EQ(picture(), "p3");
    EXPECT_EQ(pref("Weapon_3"), 1);
    EXPECT_EQ(pref("SlectedWeaponIndex"), 3);
    EXPECT_EQ(logged("nextUnlockPlayer==3"), 1u);
    EXPECT_EQ(logged("cash==3500"), 1u);
    EXPECT_EQ(store().totalScore, 3500) << "the weapon is free";
    takeReward();
    EXPECT_EQ(pref("LevelNumber"), 6);
    EXPECT_TRUE(active("loadCurrent"));
}

// A balance of 1999 falls short for weapon 2. It is still marked as owned, but weapon 1 stays
// selected and the game goes from level 2 to 3 at once, with no click needed.
TEST_F(ProgressionUnlockTest, AWeaponBeyondTheBalanceIsUnlockedWithoutThePanel) {
    results(2, 1999);
    controller().NextLevelButton();
    EXPECT_FALSE(active("unlockPanel"));
    EXPECT_FALSE(active("unlockPicture"));
    EXPECT_EQ(pref("Weapon_2"), 1);
    EXPECT_EQ(pref("SlectedWeaponIndex"), 1) << "not equipped";
    EXPECT_EQ(pref("LevelNumber"), 3);
    EXPECT_TRUE(active("loadCurrent"));
}

// Eight weapons are marked as owned. Weapon_9 staying at 0 shows that the search does not run past
// the last one.
TEST_F(ProgressionUnlockTest, WithEveryWeaponOwnedTheGameMovesStraightOn) {
    for (int weapon = 1; weapon <= 8; ++weapon) {
        setPref("Weapon_" + std::to_string(weapon), 1);
    }
    results(6, 100000);
    controller().NextLevelButton();
    EXPECT_FALSE(active("unlockPanel"));
    EXPECT_EQ(pref("Weapon_9"), 0);
    EXPECT_EQ(pref("LevelNumber"), 7);
    EXPECT_TRUE(active("loadCurrent"));
}

// The first call prepares the grenade reward and the second the health boxes, with no click in
// between. If both actions stayed on the button, one click would hand out both.
TEST_F(ProgressionUnlockTest, TheUnlockButtonCarriesOnlyTheLatestAction) {
    results(1, 100000);
    controller().checkWhichPlayerUnlockNext(0);
    controller().checkWhichPlayerUnlockNext(1);
    // Taken after both calls, so the differences measure the click alone.
    const int grenades = store().TotalGernade;
    const int boxes = store().TotalHealthPackets;
    takeReward();
    EXPECT_EQ(store().TotalGernade, grenades) << "the grenade action was replaced";
    EXPECT_EQ(store().TotalHealthPackets, boxes + 2);
    EXPECT_EQ(pref("LevelNumber"), 2) << "advanced once";
}

// The band rules: a counter moves only when the level played was its highest, and closes its band at 11
// (easy) or 9 (medium); the hard band never closes.
TEST_F(ProgressionUnlockTest, UnlockingAdvancesTheLevelTheBandCounterAndTheBand) {
    // Each row gives the stored band, its counter and the level played, then the expected
    // LevelNumber, counter and band. Closing a band also sends the level back to 1: easy 10 played
    // at 10 gives counter 11, level 1 and band 1.
    const struct {
        int difficulty;
        const char* counter;
        int unlocked;
        int played;
        int level;
        int counterAfter;
        int difficultyAfter;
    } cases[] = {
        {0, "EasyLevelUnlock", 10, 10, 1, 11, 1},  // easy band completed
        {0, "EasyLevelUnlock", 6, 3, 4, 6, 0},     // a replay moves no counter
        {0, "EasyLevelUnlock", 4, 4, 5, 5, 0},
        {1, "MediamLevelUnlock", 8, 8, 1, 9, 2},  // medium band completed after its 8th level
        {1, "MediamLevelUnlock", 9, 5, 6, 9, 1},  // the threshold is tested only when the counter moves
        {1, "MediamLevelUnlock", 7, 7, 8, 8, 1},
        {2, "HardLevelUnlock", 10, 10, 11, 11, 2},  // hard grows past 10
        {2, "HardLevelUnlock", 15, 3, 4, 15, 2},
        {5, "EasyLevelUnlock", 4, 4, 5, 4, 5},  // an unknown band moves nothing but the level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.counter) + " " + std::to_string(c.unlocked) + ", played " +
                     std::to_string(c.played) + " in band " + std::to_string(c.difficulty));
        world().unloadScene(1);
        prefsStore().deleteAll();
        setPref("Difficulty", c.difficulty);
        setPref(c.counter, c.unlocked);
        start(kLevelScene, c.played);
        // Called directly, without the results screen, so no reward can influence the outcome.
        controller().UnlockNextLevelMethod();
        EXPECT_EQ(pref("LevelNumber"), c.level);
        EXPECT_EQ(pref(c.counter), c.counterAfter);
        EXPECT_EQ(pref("Difficulty"), c.difficultyAfter);
        EXPECT_TRUE(active("loadCurrent"));
        // The log shows the played level plus one even when a band closes: after easy level 10 it
        // says 11, while LevelNumber is stored as 1.
        EXPECT_EQ(logged("levelNumber in unlock=" + std::to_string(c.played + 1)), 1u);
        clearLog();
    }
}

// A number that large only comes from a damaged store; the game goes on without running past it.
TEST_F(ProgressionUnlockTest, TheLargestStoredNumbersStayWhereTheyAre) {
    // Adding one to the largest int would be signed overflow, which is undefined in C++, so the
    // advance has to stop there.
    constexpr int kLargest = std::numeric_limits<int>::max();
    setPref("Difficulty", 2);
    // The counter equals the level played, which is the condition for moving it, so its own
    // increment is put to the test too. The hard band is used because it has no closing threshold.
    setPref("HardLevelUnlock", kLargest);
    start(kLevelScene, kLargest);
    controller().OnSkipLevel();
    EXPECT_EQ(pref("LevelNumber"), kLargest);
    EXPECT_EQ(pref("HardLevelUnlock"), kLargest);
    EXPECT_EQ(logged("levelNumber in unlock=" + std::to_string(kLargest)), 1u);
    EXPECT_TRUE(active("loadCurrent"));
}

// Skipping takes two calls: the first sets LevelSkipped, the second clears it and advances from 3
// to 4. Level 3 normally pays two health boxes, so a total of 0 shows that the reward was
// bypassed.
TEST_F(ProgressionUnlockTest, SkippingMarksThenAdvancesWithoutAReward) {
    results(3, 0);
    controller().SkipLevelBtnClick();
    EXPECT_EQ(pref("LevelSkipped"), 1);
    controller().OnSkipLevel();
    EXPECT_EQ(pref("LevelSkipped"), 0);
    EXPECT_EQ(pref("LevelNumber"), 4);
    EXPECT_EQ(pref("EasyLevelUnlock"), 4);
    EXPECT_EQ(store().TotalHealthPackets, 0);
}

// Level 10 ends in congratulations even with an empty balance. The pause is read from
// AudioListener itself because it applies to all sound, not to one source.
TEST_F(ProgressionUnlockTest, CongratulationsPauseTheSound) {
    results(10, 0);
    controller().NextLevelButton();
    EXPECT_TRUE(platform::AudioListener::pause());
    EXPECT_TRUE(active("congrats"));
    EXPECT_EQ(logged("Case _0003"), 1u);
    EXPECT_EQ(logged("Congrates ovr here"), 1u);
}

}  // namespace
}  // namespace level::testing
