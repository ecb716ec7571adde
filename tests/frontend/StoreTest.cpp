/*
 * Checks buying grenades and health boxes in the store, the insufficient-funds panel a refused
 * purchase opens, and the video offers on that panel. A refusal sets one shortage flag in the
 * preferences, opens the panel and stops time; the panel picks its icon from those flags, and
 * closing it clears them and restarts time. Offers that cannot go ahead raise the no-network panel
 * through ConnectionavailabiltyModified, whose own close button also closes the funds panel. Most
 * results are read from the economy store, the preferences, the active flags and the time scale
 * together, since one step changes several of them.
 */
#include <string>

#include "frontend/ConnectionavailabiltyModified.h"
#include "frontend/FrontendFixture.h"
#include "frontend/StorePanel.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// The store over the main menu, the insufficient-funds panel and the no-network panel, with an economy store.
std::string storeScene(const std::string& icons = R"(["health", "grenade", "coins"])", bool adReady = false) {
    // icons and adReady are inserted as raw JSON. The icon order is fixed: index 0 is health, 1
    // grenades and 2 coins. The image starts as "none", so a test can tell that no icon was
    // chosen.
    return R"({"objects": [
        {"id": "economy", "components": [{"type": "Data_Store"}]},
        {"id": "connection", "components": [{"type": "ConnectionavailabiltyModified", "NonetworkPanel": "noNet"}]},
        {"id": "noNet", "active": false},
        {"id": "funds", "components": [{"type": "UnsufficienctAmountPanel", "thisPanel": "fundsPanel",
            "AdReady": )" +
           std::string(adReady ? "true" : "false") + R"(, "itmeIcons": )" + icons +
           R"(, "TargetImage": "fundsIcon"}]},
        {"id": "fundsPanel", "active": false},
        {"id": "fundsIcon", "parent": "fundsPanel", "components": [{"type": "Image", "sprite": "none"}]},
        {"id": "menu", "active": false},
        {"id": "store", "components": [{"type": "StorePanel", "GernadPrice": 100, "MidKitPrice": 100,
            "GernaCount": "grenadeCount", "HealthPackets": "healthCount", "CurrentPanel": "store",
            "PreviousPanel": "menu"}]},
        {"id": "grenadeCount", "parent": "store", "components": [{"type": "Text"}]},
        {"id": "healthCount", "parent": "store", "components": [{"type": "Text"}]}]})";
}

class StoreTest : public frontend::testing::FrontendFixture {
  protected:
    void open(const std::string& scene = storeScene()) {
        loadNamed("store", scene);
        // One frame lets the components start and the count labels take their first text.
        runFrames(1);
    }
    StorePanel& store() { return component<StorePanel>("store"); }
    UnsufficienctAmountPanel& funds() { return component<UnsufficienctAmountPanel>("funds"); }
    Data_Store& economy() { return component<Data_Store>("economy"); }
    bool shown(std::string_view id) { return object(id).activeSelf(); }
    std::string icon() { return component<Image>("fundsIcon").sprite; }
    std::string text(std::string_view id) { return component<Text>(id).text; }
    // The balance lives both in the economy store and in a preference; writing both keeps them in
    // step. A scene must be open, since economy() looks the component up in it.
    void setCoins(float coins) {
        economy().totalScore = coins;
        Prefs::setFloat(PrefKeys::TotalScore, coins);
    }
    // Sets the shortage flags, where 1 marks the item the player ran short of. The argument order
    // is the order in which the panel checks them, and expectFlags uses the same one.
    static void setFlags(int health, int grenades, int coins) {
        Prefs::setInt(PrefKeys::Health, health);
        Prefs::setInt(PrefKeys::Gernades, grenades);
        Prefs::setInt(PrefKeys::Coins, coins);
    }
    static void expectFlags(int health, int grenades, int coins) {
        EXPECT_EQ(Prefs::getInt(PrefKeys::Health), health);
        EXPECT_EQ(Prefs::getInt(PrefKeys::Gernades), grenades);
        EXPECT_EQ(Prefs::getInt(PrefKeys::Coins), coins);
    }
};

TEST_F(StoreTest, GrenadesAreRefusedWhenTheyWouldTakeTheWholeBalance) {
    Prefs::setInt(PrefKeys::PurchaseGrenades, 3);  // bought in earlier runs, so the store starts with 3
    open();
    ASSERT_EQ(economy().TotalGernade, 3);
    setCoins(500);

    // Five grenades at 100 cost 500, the whole balance, and are refused: the cost has to be less
    // than the balance, not equal to it.
    store().PurchaseGernade(5);
    EXPECT_EQ(economy().TotalGernade, 3);
    EXPECT_EQ(economy().totalScore, 500);
    EXPECT_EQ(Prefs::getInt(PrefKeys::PurchaseGrenades), 3);
    expectFlags(0, 1, 0);
    EXPECT_TRUE(shown("fundsPanel"));
    EXPECT_EQ(icon(), "grenade");
    EXPECT_EQ(Time::timeScale(), 0);
    // The balance line is logged for a refused purchase too, here with the unchanged 500.
    EXPECT_EQ(logged("StoreController.Instance.totalScore ==500"), 1u) << logText();

    // Closing clears the grenade flag and restarts time before the next attempt.
    funds().closeUnsuffienPanel();
    // Four cost 400, which leaves 100 of the 500 and brings the count from 3 to 7.
    store().PurchaseGernade(4);
    EXPECT_EQ(economy().TotalGernade, 7);
    // PurchaseGrenade and PurchaseGrenades are two separate preference keys; a purchase has to
    // write the new count to both.
    EXPECT_EQ(Prefs::getInt(PrefKeys::PurchaseGrenade), 7);
    EXPECT_EQ(economy().totalScore, 100);
    EXPECT_EQ(Prefs::getInt(PrefKeys::PurchaseGrenades), 7);
    EXPECT_FALSE(shown("fundsPanel"));
    EXPECT_EQ(logged("StoreController.Instance.totalScore ==100"), 1u) << logText();
}

TEST_F(StoreTest, TheBalanceLineShowsARoundBalanceInPlainDigits) {
    open();
    // 100100 less one grenade at 100 is 100000. A shortest-form conversion such as std::to_chars
    // would print that float as 1e+05, which is what the check guards against.
    setCoins(100100);
    clearLog();
    store().PurchaseGernade(1);
    EXPECT_EQ(logged("StoreController.Instance.totalScore ==100000"), 1u) << logText();
}

TEST_F(StoreTest, HealthBoxesAreRefusedOnAnExactBalanceAndChargedByTheEconomyStore) {
    open();
    setCoins(300);
    // Three boxes at 100 cost exactly the 300 available and are refused, which sets the health
    // flag and picks the health icon. Two cost 200 and leave 100.
    store().PurchaseMeidKit(3);
    EXPECT_EQ(economy().TotalHealthPackets, 0);
    EXPECT_EQ(economy().totalScore, 300);
    expectFlags(1, 0, 0);
    EXPECT_EQ(icon(), "health");
    EXPECT_EQ(Time::timeScale(), 0);

    funds().closeUnsuffienPanel();
    store().PurchaseMeidKit(2);
    EXPECT_EQ(economy().TotalHealthPackets, 2);
    EXPECT_EQ(Prefs::getInt(PrefKeys::HealthBoxes), 2);
    EXPECT_EQ(economy().totalScore, 100);
    expectFlags(0, 0, 0);
}

TEST_F(StoreTest, TheCountsFollowTheEconomyEveryFrameButNotWhilePaused) {
    open();
    EXPECT_EQ(text("grenadeCount"), "0");
    EXPECT_EQ(text("healthCount"), "0");
    setCoins(1000);
    store().PurchaseGernade(2);
    store().PurchaseMeidKit(1);
    // The labels are refreshed by the frame, not by the purchase, so one has to run before they
    // are read.
    runFrames(1);
    EXPECT_EQ(text("grenadeCount"), "2");
    EXPECT_EQ(text("healthCount"), "1");

    Time::setTimeScale(0);
    // Four more boxes make 5, but the label keeps showing 1 until time runs again and a frame
    // passes.
    economy().pickhealthBox(4);
    runFrames(2);
    EXPECT_EQ(text("healthCount"), "1") << "paused, the label keeps its text";
    Time::setTimeScale(1);
    runFrames(1);
    EXPECT_EQ(text("healthCount"), "5");
}

TEST_F(StoreTest, CloseReturnsToThePreviousPanel) {
    open();
    store().CloseBtnClick();
    EXPECT_FALSE(shown("store"));
    EXPECT_TRUE(shown("menu"));
}

TEST_F(StoreTest, TheShortageIconFollowsHealthThenGrenadesThenCoinsAndClosingClearsEveryFlag) {
    open();
    ASSERT_EQ(UnsufficienctAmountPanel::share.get(), &funds());
    // Health wins over grenades and grenades over coins when several flags are set. A flag counts
    // only when it is exactly 1, so a coins value of 2 picks no icon.
    const struct {
        int health, grenades, coins;
        const char* icon;
    } cases[] = {
        {0, 0, 0, "none"},   {0, 0, 1, "coins"},  {0, 1, 1, "grenade"},
        {1, 0, 1, "health"}, {1, 1, 1, "health"}, {0, 0, 2, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.health) + std::to_string(c.grenades) + std::to_string(c.coins));
        // An unmatched row leaves the image as it was, so without this the last row would still
        // show the health icon of the row before it.
        component<Image>("fundsIcon").sprite = "none";
        setFlags(c.health, c.grenades, c.coins);
        funds().ShowUnsuffienPanel();
        EXPECT_EQ(icon(), c.icon);
        EXPECT_TRUE(shown("fundsPanel"));
        EXPECT_EQ(Time::timeScale(), 0);

        funds().closeUnsuffienPanel();
        EXPECT_FALSE(shown("fundsPanel"));
        EXPECT_EQ(Time::timeScale(), 1);
        expectFlags(0, 0, 0);
    }
}

TEST_F(StoreTest, AShortageWhoseIconIsMissingLogsOneLineAndStillOpensThePanel) {
    // The list holds just the health icon, so the grenade icon at index 1 is out of range. The
    // image keeps its sprite and the panel still opens.
    open(storeScene(R"(["health"])"));
    setFlags(0, 1, 0);
    funds().ShowUnsuffienPanel();
    EXPECT_EQ(logged("itmeIcons has no icon 1"), 1u) << logText();
    EXPECT_EQ(icon(), "none");
    EXPECT_TRUE(shown("fundsPanel"));
}

TEST_F(StoreTest, EachItemOfferStoresItsOwnFlagAndOfflineRaisesTheNoNetworkPanel) {
    using Offer = void (UnsufficienctAmountPanel::*)();
    const struct {
        Offer offer;
        int health, grenades, coins;
    } offers[] = {
        {&UnsufficienctAmountPanel::WatchVidecoins, 0, 0, 1},
        {&UnsufficienctAmountPanel::WatchVide_Grenade, 0, 1, 0},
        {&UnsufficienctAmountPanel::WatchVide_Health, 1, 0, 0},
    };
    open();
    for (bool online : {true, false}) {
        Device::setInternetReachability(online ? Reachability::ReachableViaCarrierDataNetwork
                                               : Reachability::NotReachable);
        for (const auto& o : offers) {
            SCOPED_TRACE(std::string(online ? "online " : "offline ") + std::to_string(o.health) +
                         std::to_string(o.grenades) + std::to_string(o.coins));
            // With all three flags set beforehand, the expected single 1 shows that an offer also
            // clears the other two.
            setFlags(1, 1, 1);
            (funds().*o.offer)();
            expectFlags(o.health, o.grenades, o.coins);
            EXPECT_EQ(shown("noNet"), !online);
            // Offline, raising the no-network panel stops time; online, neither the panel nor the
            // time scale changes.
            EXPECT_EQ(Time::timeScale(), online ? 1 : 0);
            // Undoes the effects of an offline offer so that the next one has to raise the panel
            // and stop time itself.
            object("noNet").setActive(false);
            Time::setTimeScale(1);
        }
    }
}

// Only an ad that is ready together with a network avoids the fallback; the other three
// combinations raise the no-network panel. The shortage flag set before the offer must survive in
// all four.
TEST_F(StoreTest, TheVideoOfferFallsBackToTheNoNetworkPanelUnlessOnlineWithAnAdReady) {
    const struct {
        bool adReady, online, noNetwork;
    } cases[] = {
        {true, true, false},
        {false, true, true},
        {true, false, true},
        {false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.adReady ? "ad ready, " : "no ad, ") + (c.online ? "online" : "offline"));
        // AdReady comes from the scene text, so every row opens a scene of its own.
        open(storeScene(R"(["health", "grenade", "coins"])", c.adReady));
        Device::setInternetReachability(c.online ? Reachability::ReachableViaLocalAreaNetwork
                                                 : Reachability::NotReachable);
        setFlags(0, 1, 0);
        funds().ShowUnsuffienPanel();
        funds().WatchVide();
        EXPECT_EQ(shown("noNet"), c.noNetwork);
        EXPECT_TRUE(shown("fundsPanel")) << "a registered connection leaves this panel up";
        expectFlags(0, 1, 0);
    }
}

TEST_F(StoreTest, WithNoConnectionRegisteredTheVideoOfferClosesThisPanelForTheOneInTheScene) {
    loadNamed("store", storeScene());
    // Loading the scene registers the connection object on creation. Clearing that before the
    // first frame makes the funds panel find the connection in the scene and keep it in _instance.
    ConnectionavailabiltyModified::share = nullptr;
    runFrames(1);
    EXPECT_EQ(funds()._instance.get(), &component<ConnectionavailabiltyModified>("connection"));
    setFlags(0, 0, 1);
    funds().ShowUnsuffienPanel();
    // The scene has no ad ready, so the offer falls back. Unlike with a registered connection, the
    // funds panel closes and its flags are cleared while the no-network panel comes up.
    funds().WatchVide();
    EXPECT_FALSE(shown("fundsPanel"));
    expectFlags(0, 0, 0);
    EXPECT_TRUE(shown("noNet"));
    // Closing the funds panel on its own would leave time running at 1, so the 0 shows that the
    // game ends up paused under the no-network panel.
    EXPECT_EQ(Time::timeScale(), 0);

    // The item offers fall back to it as well.
    object("noNet").setActive(false);
    Device::setInternetReachability(Reachability::NotReachable);
    funds().WatchVide_Grenade();
    EXPECT_TRUE(shown("noNet"));
}

TEST_F(StoreTest, ClosingTheNoNetworkPanelRaisedByAnOfferClosesBothPanels) {
    open();
    setFlags(0, 1, 0);
    funds().ShowUnsuffienPanel();
    Device::setInternetReachability(Reachability::NotReachable);
    funds().WatchVide_Grenade();
    ASSERT_TRUE(shown("noNet"));
    ASSERT_TRUE(shown("fundsPanel"));

    // One call on the connection object has to undo both panels: it hides them, restarts time and
    // clears the flag that the grenade offer stored.
    component<ConnectionavailabiltyModified>("connection").CloseNonetworkPanel();
    EXPECT_FALSE(shown("noNet"));
    EXPECT_FALSE(shown("fundsPanel"));
    EXPECT_EQ(Time::timeScale(), 1);
    expectFlags(0, 0, 0);
}

}  // namespace
