/*
 * Checks how the on-screen counts for coins, spins, lives and grenades follow the store's totals,
 * each test building a small scene from JSON. Preferences are written before start(), because the
 * labels are expected to hold the stored totals once it returns. Later changes go through
 * Data_Store, and the labels are read either straight after the call or after one more frame,
 * which tells counts that are pushed from counts that are polled.
 */
#include <gtest/gtest.h>

#include "frontend/FortuneWheelManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"
#include "progress/InAppCoins.h"
#include "progress/ProgressFixture.h"

namespace {

using platform::Log;
using platform::Prefs;
using platform::Text;

class InAppCoinsTest : public progress::testing::ProgressFixture {
  protected:
    std::string label(std::string_view id) { return component<Text>(id).text; }
};

// Components refer to each other by object id, and the tests look objects up by the same ids. The
// wheel has its own label, wheelTurns, so its update can be told from that of spins.
constexpr std::string_view kAllReadOuts = R"({"objects": [
    {"id": "store", "name": "Store", "components": [{"type": "Data_Store"}]},
    {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
    {"id": "spins", "name": "Spins", "components": [{"type": "Text"}]},
    {"id": "lives", "name": "Lives", "components": [{"type": "Text"}]},
    {"id": "grenades", "name": "Grenades", "components": [{"type": "Text"}]},
    {"id": "wheel", "name": "Wheel", "components": [{"type": "FortuneWheelManager", "SpinTurnCount": "wheelTurns"}]},
    {"id": "wheelTurns", "name": "WheelTurns", "components": [{"type": "Text"}]},
    {"id": "readouts", "name": "ReadOuts", "components": [{"type": "InAppCoins", "_CoinsCount": "coins",
        "_SpinCount": "spins", "_LivesCount": "lives", "_GrenadeCount": "grenades",
        "_FortuneWheelManager": "wheel"}]}
]})";

TEST_F(InAppCoinsTest, StartShowsEveryCount) {
    Prefs::setFloat("TotalScore", 2500);
    Prefs::setInt("HealthBoxes", 3);
    Prefs::setInt("PurchaseGrenade", 4);
    start(kAllReadOuts);
    EXPECT_EQ(InAppCoins::_Instance.get(), &component<InAppCoins>("readouts"));
    EXPECT_EQ(label("coins"), "2500");
    // No spin preference is written here, so 2 is what a fresh store starts with; later tests add
    // to it.
    EXPECT_EQ(label("spins"), "2");
    EXPECT_EQ(label("lives"), "3");
    EXPECT_EQ(label("grenades"), "4");
}

TEST_F(InAppCoinsTest, CoinsRefreshEveryFrameWithoutBeingTold) {
    Prefs::setFloat("TotalScore", 1000);
    start(kAllReadOuts);
    Data_Store::Instance.get()->ConsumeCoins(250.5f);
    EXPECT_EQ(label("coins"), "1000");
    // Drops what earlier calls logged, so the one line counted below must come from the next
    // frame.
    clearLog();
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(label("coins"), "749.5");
    EXPECT_EQ(Log::capture().count("Total Score==749.5"), 1u);
}

TEST_F(InAppCoinsTest, ARoundBalanceShowsInPlainDigitsOnTheReadOutAndInItsLine) {
    // 99900 + 100 = 100000, the smallest whole number for which shortest-form formatting, as in
    // plain std::to_chars, prefers an exponent: 1e+05.
    Prefs::setFloat("TotalScore", 99900);
    start(kAllReadOuts);
    Data_Store::Instance.get()->PurchasCoins(100);  // the kill that makes it round
    clearLog();
    engine().runFrame(1.0 / 60);
    EXPECT_EQ(label("coins"), "100000");
    EXPECT_EQ(Log::capture().count("Total Score==100000"), 1u);
}

TEST_F(InAppCoinsTest, TheStoreTellsSpinsAndFreeBoxesButNotBoughtGrenades) {
    start(kAllReadOuts);
    Data_Store& store = component<Data_Store>("store");
    store.PurchaseSpinTurns(3);
    // 2 + 3 = 5 with no frame run in between, so the purchase itself must update both labels.
    EXPECT_EQ(label("spins"), "5");
    EXPECT_EQ(label("wheelTurns"), "5") << "the wheel is told too";
    store.ConsumeSpinTurns(1);
    EXPECT_EQ(label("spins"), "4");
    EXPECT_EQ(label("wheelTurns"), "4");
    store.pickhealthBox(2);
    EXPECT_EQ(label("lives"), "2");
    store.PurchasCoins(200);
    store.PurchaseGernades(2, false);  // as the store panel buys them
    engine().runFrame(1.0 / 60);
    // The store's total has reached 2, so the 0 on the label is an old reading and not a failed
    // purchase.
    EXPECT_EQ(store.TotalGernade, 2);
    EXPECT_EQ(label("grenades"), "0") << "the grenade count shows the new value only at the next start";
}

TEST_F(InAppCoinsTest, WheelIsToldEvenWithoutASpinsReadOut) {
    start(R"({"objects": [
        {"id": "store", "name": "Store", "components": [{"type": "Data_Store"}]},
        {"id": "wheel", "name": "Wheel", "components": [{"type": "FortuneWheelManager", "SpinTurnCount": "wheelTurns"}]},
        {"id": "wheelTurns", "name": "WheelTurns", "components": [{"type": "Text"}]},
        {"id": "readouts", "name": "ReadOuts", "components": [{"type": "InAppCoins", "_FortuneWheelManager": "wheel"}]}
    ]})");
    // With _SpinCount unset, the update must pass over the absent label and still reach the wheel:
    // 2 + 1 = 3.
    component<Data_Store>("store").PurchaseSpinTurns(1);
    EXPECT_EQ(label("wheelTurns"), "3");
}

TEST_F(InAppCoinsTest, MissingReadOutsAndStoreAreSkipped) {
    start(R"({"objects": [{"id": "readouts", "name": "ReadOuts", "components": [{"type": "InAppCoins"}]}]})");
    InAppCoins& readOuts = component<InAppCoins>("readouts");
    readOuts.UpdateCoins();
    readOuts.UpdateSpins();
    readOuts.UpdateLives();
    readOuts.Updategrenades();
    engine().runFrame(1.0 / 60);
    // The log is not cleared in this test, so the zero covers start(), the direct calls and the
    // extra frame.
    EXPECT_EQ(Log::capture().count("Total Score"), 0u);
}

}  // namespace
