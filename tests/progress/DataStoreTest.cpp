/*
 * Tests the store that keeps coins, health boxes, grenades and spin turns, both in its fields and
 * in Prefs. The tests seed Prefs, start a scene with a Data_Store, call its methods and compare
 * the fields with the stored keys. Creation reads the spin turns; the start before the first frame
 * reads the rest and adds to the spins and grenades; a frame's update saves a new high score.
 * Seeds must therefore be written before the scene is started.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/Prefs.h"
#include "progress/Data_Store.h"
#include "progress/ProgressFixture.h"

namespace {

using platform::Prefs;

constexpr std::string_view kStoreScene = R"({"objects": [
    {"id": "store", "name": "Store", "components": [{"type": "Data_Store"}]}
]})";

class DataStoreTest : public progress::testing::ProgressFixture {
  protected:
    Data_Store& store() { return component<Data_Store>("store"); }
};

TEST_F(DataStoreTest, FreshStoreStartsEmptyWithTwoSpins) {
    start(kStoreScene);
    EXPECT_EQ(Data_Store::Instance.get(), &store());
    EXPECT_EQ(store().totalScore, 0);
    EXPECT_EQ(store().TotalHealthPackets, 0);
    EXPECT_EQ(store().TotalGernade, 0);
    // No turns are stored beforehand, so 0 + 2 gives these two.
    EXPECT_EQ(store().TotalSpinTurns, 2);
    EXPECT_EQ(intPref("TotalSpinTurns"), 2);
    EXPECT_EQ(intPref("PurchaseGrenade"), 0);
}

TEST_F(DataStoreTest, EveryStartAddsTwoSpinsAndTheGrenadeTotalAgain) {
    Prefs::setFloat("TotalScore", 700);
    Prefs::setInt("HealthBoxes", 3);
    // Two keys differ by one letter: PurchaseGrenade is the count in hand, PurchaseGrenades the
    // running total added at each start. That gives 4 + 5 = 9 here and 9 + 5 = 14 after the second
    // start, while the spins go 1, 3, 5.
    Prefs::setInt("PurchaseGrenade", 4);
    Prefs::setInt("PurchaseGrenades", 5);
    Prefs::setInt("TotalSpinTurns", 1);
    start(kStoreScene);
    EXPECT_EQ(store().totalScore, 700);
    EXPECT_EQ(store().TotalHealthPackets, 3);
    EXPECT_EQ(store().TotalGernade, 9);
    EXPECT_EQ(store().TotalSpinTurns, 3);

    // The next scene's store adds the same running total once more.
    engine().world().destroyImmediate(object("store"));
    start(kStoreScene);
    EXPECT_EQ(store().TotalGernade, 14);
    EXPECT_EQ(intPref("PurchaseGrenade"), 14);
    EXPECT_EQ(store().TotalSpinTurns, 5);
    EXPECT_EQ(intPref("PurchaseGrenades"), 5) << "the running total is never written by the store";
}

TEST_F(DataStoreTest, SpinsAreReadWhenCreatedTheRestBeforeTheFirstFrame) {
    Prefs::setInt("TotalSpinTurns", 4);
    Prefs::setFloat("TotalScore", 300);
    ASSERT_TRUE(loadScene(kStoreScene)) << logText();
    EXPECT_EQ(store().TotalSpinTurns, 4);
    EXPECT_EQ(store().totalScore, 0);
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(store().totalScore, 300);
}

TEST_F(DataStoreTest, ConsumeCoinsSpendsOnlyWhatTheBalanceCovers) {
    struct Case {
        float balance;
        float amount;
        float after;
    };
    for (const Case& c : {Case{500, 500, 0}, Case{500, 501, 500}, Case{500, 200, 300}, Case{0, 1, 0}}) {
        SCOPED_TRACE("balance " + std::to_string(c.balance) + ", spend " + std::to_string(c.amount));
        Prefs::setFloat("TotalScore", -1);  // shows whether the spend wrote
        // This store belongs to no object, so no start or frame touches the balance set on it.
        Data_Store spender;
        spender.totalScore = c.balance;
        spender.ConsumeCoins(c.amount);
        EXPECT_EQ(spender.totalScore, c.after);
        // A covered spend stores the new balance; a refused one, such as 501 from 500, leaves the
        // -1 in place.
        EXPECT_EQ(floatPref("TotalScore"), c.amount <= c.balance ? c.after : -1);
    }
}

TEST_F(DataStoreTest, EarningRaisesScoreBalanceAndNextFrameTheHighScore) {
    Prefs::setFloat("HighScore", 50);
    start(kStoreScene);
    store().PurchasCoins(100);
    EXPECT_EQ(store().score, 100);
    EXPECT_EQ(store().totalScore, 100);
    EXPECT_EQ(floatPref("TotalScore"), 100);
    // The 100 earned already beats 50, but the stored high score is raised in the next frame.
    EXPECT_EQ(floatPref("HighScore"), 50);
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(store().highscore, 100);
    EXPECT_EQ(floatPref("HighScore"), 100);
}

TEST_F(DataStoreTest, EveryFrameLogsTheStoredGrenades) {
    Prefs::setInt("PurchaseGrenade", 3);
    start(kStoreScene);
    // Drops lines logged while starting, because the whole log is compared below.
    clearLog();
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(logLines(), std::vector<std::string>{"Total Grenades==3"});
}

TEST_F(DataStoreTest, HealthBoxes) {
    start(kStoreScene);
    store().PurchasCoins(150);
    // A box costs 100, so 150 - 100 leaves 50. With true as the second argument, as further down,
    // nothing is charged.
    store().PurchaseHealthBoxes(1, false);
    EXPECT_EQ(store().TotalHealthPackets, 1);
    EXPECT_EQ(store().totalScore, 50);
    // Refused charge: the boxes come anyway (callers test the balance first).
    store().PurchaseHealthBoxes(2, false);
    EXPECT_EQ(store().TotalHealthPackets, 3);
    EXPECT_EQ(store().totalScore, 50);
    store().PurchaseHealthBoxes(1, true);
    EXPECT_EQ(store().totalScore, 50);
    EXPECT_EQ(intPref("HealthBoxes"), 4);

    // 5 is more than the 4 held, so nothing is taken, rather than as many as there are.
    store().ConsumeHealthBoxes(5);
    EXPECT_EQ(store().TotalHealthPackets, 4);
    store().ConsumeHealthBoxes(3);
    store().ConsumeHealthBoxes(1);
    EXPECT_EQ(store().TotalHealthPackets, 0);
    EXPECT_EQ(intPref("HealthBoxes"), 0);

    clearLog();
    store().pickhealthBox(2);
    EXPECT_EQ(logLines(), std::vector<std::string>{"TotalHealthPackets"});
    EXPECT_EQ(store().TotalHealthPackets, 2);
    EXPECT_EQ(intPref("HealthBoxes"), 2);
    EXPECT_EQ(store().totalScore, 50);
}

TEST_F(DataStoreTest, Grenades) {
    start(kStoreScene);
    store().PurchasCoins(1000);
    // Three grenades at 100 coins take 300 of the 1000. The ten bought later would cost 1000, more
    // than the 700 left.
    store().PurchaseGernades(3, false);
    EXPECT_EQ(store().totalScore, 700);
    EXPECT_EQ(store().TotalGernade, 3);
    store().PurchaseGernades(2, true);
    EXPECT_EQ(store().totalScore, 700);
    EXPECT_EQ(intPref("PurchaseGrenade"), 5);
    // Refused charge: the grenades come anyway.
    store().PurchaseGernades(10, false);
    EXPECT_EQ(store().totalScore, 700);
    EXPECT_EQ(store().TotalGernade, 15);

    store().ConsumeGernades(15);
    EXPECT_EQ(store().TotalGernade, 0);
    store().ConsumeGernades(1);
    EXPECT_EQ(store().TotalGernade, 0);
    EXPECT_EQ(intPref("PurchaseGrenade"), 0);
}

TEST_F(DataStoreTest, AHugePaidAmountIsRefusedWithoutOverflow) {
    // 30 million items cost 3 billion coins, past the range of an int.
    start(kStoreScene);
    store().PurchasCoins(500);
    // A cost computed in a 32-bit int could wrap to a negative number, which any balance here
    // would cover; the 500 must stay as it is.
    store().PurchaseGernades(30'000'000, false);
    store().PurchaseHealthBoxes(30'000'000, false);
    EXPECT_EQ(store().totalScore, 500);
    EXPECT_EQ(store().TotalGernade, 30'000'000);
    EXPECT_EQ(store().TotalHealthPackets, 30'000'000);
}

TEST_F(DataStoreTest, ConsumingGrenadesCountsFromTheStoredKey) {
    start(kStoreScene);
    Prefs::setInt("PurchaseGrenade", 0);
    store().TotalGernade = 5;
    // Works from the key's 0 and not the field's 5, so the field ends at 0.
    store().ConsumeGernades(1);
    EXPECT_EQ(store().TotalGernade, 0) << "the stored count is the truth, and 0 - 1 is refused";
    Prefs::deleteKey("PurchaseGrenade");
    store().ConsumeGernades(1);
    EXPECT_TRUE(Prefs::hasKey("PurchaseGrenade")) << "saved even when unchanged";
}

TEST_F(DataStoreTest, SpinTurnsMayGoBelowZero) {
    start(kStoreScene);
    // The start left 2 turns, and 2 - 3 = -1 is accepted, unlike boxes and grenades, where taking
    // more than are held is refused. Buying 4 then gives 3.
    store().ConsumeSpinTurns(3);
    EXPECT_EQ(store().TotalSpinTurns, -1);
    EXPECT_EQ(intPref("TotalSpinTurns"), -1);
    store().PurchaseSpinTurns(4);
    EXPECT_EQ(intPref("TotalSpinTurns"), 3);
}

TEST_F(DataStoreTest, TheLastStoreCreatedIsTheRegisteredOne) {
    start(R"({"objects": [
        {"id": "first", "name": "First", "components": [{"type": "Data_Store"}]},
        {"id": "second", "name": "Second", "components": [{"type": "Data_Store"}]}
    ]})");
    // Both stores are alive; the one created later has replaced the first in Instance.
    EXPECT_EQ(Data_Store::Instance.get(), &component<Data_Store>("second"));
}

}  // namespace
