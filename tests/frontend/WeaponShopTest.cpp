/*
 * Builds a four-weapon shop scene as JSON and drives Weapopons_Statics through its button
 * handlers, then checks visible objects, labels, stored keys, coins and ad requests. List entries
 * count from 0 but stored weapon numbers count from 1, so entry 2 belongs to weaponKey(3).
 * Preferences set before open() stand for an earlier run, because the shop reads them as it
 * starts. Ownership keys written later reach the list through a lock refresh, and the last entry
 * is left out of that refresh.
 */
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "frontend/FrontendFixture.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "frontend/Weapopons_Statics.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

using Requests = std::vector<std::string>;

// Four weapons as authored: the first owned, the rest locked. The last one stands apart in the shop; its
// round price is one a label must show in plain digits.
constexpr float kPrices[] = {0, 1000, 2500, 100000};
// Must match the number of prices above, which shopScene() indexes up to this value. Several tests
// also write the last entry as a plain 3, so a change in the count has to reach them too.
constexpr int kWeapons = 4;

// Collects four strings in one pass over the weapons: the scene objects, and the weapon, model and
// info lists that refer to them by id. Entry 1, for example, costs 1000, starts locked, has
// indexofweapon 2 and points at lock1, price1 and high1.
std::string shopScene() {
    std::string objects;
    std::string weapons;
    std::string models;
    std::string infos;
    for (int i = 0; i < kWeapons; ++i) {
        const std::string n = std::to_string(i);
        // Each group of objects ends with a comma because more objects always follow it. The three
        // lists below close their own arrays, so they put the comma in front of every item but the
        // first.
        objects += R"({"id": "lock)" + n + R"(", "active": false},
            {"id": "price)" +
                   n + R"(", "components": [{"type": "Text", "text": "-"}]},
            {"id": "high)" +
                   n + R"(", "active": false},
            {"id": "model)" +
                   n + R"("},
            {"id": "info)" +
                   n + R"("},)";
        // std::to_string writes the float 1000 as 1000.000000, so a label that reads 1000 proves
        // that the shop formats the price itself.
        weapons += std::string(i == 0 ? "" : ", ") + R"({"price": )" + std::to_string(kPrices[i]) +
                   R"(, "Locked": )" + (i == 0 ? "false" : "true") + R"(, "LockedTitle": "lock)" + n +
                   R"(", "indexofweapon": )" + std::to_string(i + 1) + R"(, "WeaponPrice": "price)" + n +
                   R"(", "HighLighter": "high)" + n + R"("})";
        models += std::string(i == 0 ? "" : ", ") + "\"model" + n + "\"";
        infos += std::string(i == 0 ? "" : ", ") + "\"info" + n + "\"";
    }
    // The scene carries its own AdManager, whose request list lets the tests check which ad calls
    // the shop made and in which order.
    return R"({"objects": [
        {"id": "ads", "components": [{"type": "AdManager"}]},
        {"id": "economy", "components": [{"type": "Data_Store"}]},
        {"id": "funds", "components": [{"type": "UnsufficienctAmountPanel", "thisPanel": "fundsPanel",
            "itmeIcons": ["health", "grenade", "coins"], "TargetImage": "fundsIcon"}]},
        {"id": "fundsPanel", "active": false},
        {"id": "fundsIcon", "parent": "fundsPanel", "components": [{"type": "Image", "sprite": "none"}]},
        {"id": "menu", "active": false},
        {"id": "levels", "active": false},
        {"id": "confirm", "active": false},
        {"id": "buy"},
        {"id": "equip"},)" +
           objects + R"(
        {"id": "shop", "components": [{"type": "Weapopons_Statics", "AllWeapons": [)" +
           weapons + R"(], "AllWeapon3DMesh": [)" + models +
           R"(], "ConfirmPurchasepanel": "confirm", "BuyButton": "buy", "EquipedButton": "equip",
            "WeaponInfo": [)" +
           infos + R"(], "Currentpanel": "shop", "PrevPanel": "menu", "NextPanel": "levels"}]}]})";
}

class WeaponShopTest : public frontend::testing::FrontendFixture {
  protected:
    // Loads the scene and runs the frame in which the shop starts. Whatever the start should read
    // from the preferences has to be stored before this call.
    void open() {
        ASSERT_TRUE(loadScene(shopScene())) << logText();
        runFrames(1);
    }
    Weapopons_Statics& shop() { return component<Weapopons_Statics>("shop"); }
    bool shown(std::string_view id) { return object(id).activeSelf(); }
    std::string text(std::string_view id) { return component<Text>(id).text; }
    // The AdManager comes with the scene, so this is for use after open(). The result is a copy
    // and does not change with later requests.
    Requests requests() { return Singleton<Morvane::AdManager>::Instance()->requests; }
    void clearRequests() { Singleton<Morvane::AdManager>::Instance()->ClearRequests(); }
    // Writes the balance to the live store and to its preference key, so both agree whichever one
    // is read. It needs open() first, since the Data_Store component belongs to the scene.
    void setCoins(float coins) {
        component<Data_Store>("economy").totalScore = coins;
        Prefs::setFloat(PrefKeys::TotalScore, coins);
    }
    float coins() { return component<Data_Store>("economy").totalScore; }
    // Only this one of the models shows.
    void expectModelShown(int index) {
        for (int i = 0; i < kWeapons; ++i) {
            EXPECT_EQ(shown("model" + std::to_string(i)), i == index) << "model " << i;
        }
    }
};

TEST_F(WeaponShopTest, FirstRunOwnsAndEquipsWeaponOneAndOpensOnIt) {
    open();
    EXPECT_EQ(Weapopons_Statics::share.get(), &shop());
    // With nothing stored, the start grants weapon 1, equips it and sets this marker, which keeps
    // later starts from granting it again.
    EXPECT_EQ(Prefs::getInt(PrefKeys::RepeatOnce), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(1)), 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SlectedWeaponIndex), 1);
    // CurrentSelected is a weapon number counted from 1, while currentWeaponindex is a list entry
    // counted from 0, so 1 and 0 name the same weapon.
    EXPECT_EQ(shop().CurrentSelected, 1);
    EXPECT_EQ(shop().currentWeaponindex, 0);

    expectModelShown(0);
    EXPECT_TRUE(shown("info0"));
    EXPECT_FALSE(shown("info1"));
    EXPECT_TRUE(shown("equip"));
    EXPECT_FALSE(shown("buy"));
    EXPECT_TRUE(shown("high0"));
    EXPECT_FALSE(shown("lock0"));
    // Locked weapons show their badge and their own price.
    EXPECT_TRUE(shown("lock1"));
    EXPECT_EQ(text("price1"), "1000");
    EXPECT_TRUE(shown("lock2"));
    EXPECT_EQ(text("price2"), "2500");
    // The last entry is left alone until it is the one shown.
    EXPECT_FALSE(shown("lock3"));
    EXPECT_EQ(text("price3"), "-");
    EXPECT_EQ(requests(), (Requests{"ShowBanner", "ShowBanner02", "HideAdmobBannerRectangle"}));
}

TEST_F(WeaponShopTest, ALaterRunOpensOnTheEquippedWeaponAndLeavesTheStoredOwnershipAlone) {
    Prefs::setInt(PrefKeys::RepeatOnce, 1);
    Prefs::setInt(PrefKeys::weaponKey(1), 0);  // not granted again once the marker is set
    Prefs::setInt(PrefKeys::weaponKey(3), 1);
    Prefs::setInt(PrefKeys::SlectedWeaponIndex, 3);
    Prefs::setInt(PrefKeys::UnlockedWeaponIndex, 1);
    open();
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(1)), 0);
    EXPECT_EQ(shop().unlockedweapons, 1);
    // Stored weapon 3 opens the shop on entry 3 - 1 = 2.
    EXPECT_EQ(shop().currentWeaponindex, 2);
    expectModelShown(2);
    EXPECT_TRUE(shown("equip"));
    EXPECT_TRUE(shown("high2"));
    EXPECT_TRUE(shown("lock0")) << "weapon 1 reads as locked from the store";
    EXPECT_FALSE(shown("lock2"));
}

TEST_F(WeaponShopTest, TheLockRefreshFollowsTheKeysOfAllButTheLastEntry) {
    Prefs::setInt(PrefKeys::RepeatOnce, 1);
    Prefs::setInt(PrefKeys::SlectedWeaponIndex, 1);
    Prefs::setInt(PrefKeys::weaponKey(1), 1);
    Prefs::setInt(PrefKeys::weaponKey(2), 7);  // neither 0 nor 1: the configured state stays
    Prefs::setInt(PrefKeys::weaponKey(3), 1);
    Prefs::setInt(PrefKeys::weaponKey(4), 1);  // the last entry keeps its configuration
    open();
    // A reference to the live list, so the checks after the second refresh see the new lock states
    // without fetching it again.
    const std::vector<Weapon>& weapons = shop().AllWeapons;
    EXPECT_FALSE(weapons[0].Locked);
    EXPECT_TRUE(weapons[1].Locked);
    EXPECT_FALSE(weapons[2].Locked);
    EXPECT_TRUE(weapons[3].Locked);

    Prefs::setInt(PrefKeys::weaponKey(1), 0);
    Prefs::setInt(PrefKeys::weaponKey(3), 0);
    // The keys were changed while the shop was up, and the list follows only when it is refreshed.
    // Entries 0 and 2 were unlocked a moment ago and must now be locked again.
    shop().UnlockedWeapons();
    EXPECT_TRUE(weapons[0].Locked) << "absent or 0 locks";
    EXPECT_TRUE(weapons[2].Locked);
}

// The shop's test is not strict: a balance exactly equal to the price is enough.
class WeaponPurchaseTest : public WeaponShopTest, public ::testing::WithParamInterface<float> {};

TEST_P(WeaponPurchaseTest, ABalanceEqualToThePriceBuysAndOneCoinLessOpensTheCoinsShortage) {
    const float balance = GetParam();
    const bool affordable = balance >= kPrices[2];
    open();
    setCoins(balance);
    // Showing entry 2 also makes it the entry that the purchase buttons act on.
    shop().WeaponShow(2);
    EXPECT_TRUE(shown("buy"));
    EXPECT_FALSE(shown("equip"));
    shop().PurchaseBtnClick();
    EXPECT_EQ(shown("confirm"), affordable);
    EXPECT_EQ(shown("fundsPanel"), !affordable);
    // This key flags coins as the missing item, for the shortage panel to act on. Time stands
    // still while that panel is open, but keeps running behind the confirmation.
    EXPECT_EQ(Prefs::getInt(PrefKeys::Coins), affordable ? 0 : 1);
    EXPECT_EQ(Time::timeScale(), affordable ? 1 : 0);
    if (!affordable) {
        // The icon was authored as "none", so the sprite shows that the panel picked the coins
        // entry of its icon list.
        EXPECT_EQ(component<Image>("fundsIcon").sprite, "coins");
        EXPECT_EQ(coins(), balance) << "nothing is charged";
        EXPECT_TRUE(shop().AllWeapons[2].Locked);
        return;
    }
    // Only the affordable case gets here. The balance goes from 2500 to 0 in the live store and in
    // the preferences, entry 2 is recorded under weaponKey(3), and the purchase count rises from 0
    // to 1.
    shop().PurchaseYes();
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(Prefs::getFloat(PrefKeys::TotalScore), 0);
    EXPECT_FALSE(shop().AllWeapons[2].Locked);
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(3)), 1);
    EXPECT_EQ(shop().unlockedweapons, 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::UnlockedWeaponIndex), 1);
    EXPECT_FALSE(shown("confirm"));
    EXPECT_FALSE(shown("lock2"));
    EXPECT_FALSE(shown("buy"));
    EXPECT_TRUE(shown("equip"));
}

// Entry 2 costs 2500, so the two balances are 2500, which buys it, and 2499, which does not.
INSTANTIATE_TEST_SUITE_P(Balances, WeaponPurchaseTest, ::testing::Values(kPrices[2], kPrices[2] - 1));

TEST_F(WeaponShopTest, CancelClosesTheConfirmationAndChargesNothing) {
    open();
    setCoins(3000);
    shop().WeaponShow(1);
    shop().PurchaseBtnClick();
    ASSERT_TRUE(shown("confirm"));
    // The purchase button only opens the confirmation, and the charge waits for PurchaseYes. All
    // 3000 coins therefore remain, although the 1000 for entry 1 was there to take.
    shop().PurchaseCancel();
    EXPECT_FALSE(shown("confirm"));
    EXPECT_EQ(coins(), 3000);
    EXPECT_TRUE(shop().AllWeapons[1].Locked);
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(2)), 0);
}

TEST_F(WeaponShopTest, ThePurchaseCountStopsOneShortOfTheList) {
    // The stored count starts at 4 - 2 = 2. Buying entry 1 raises it to 3, the limit, and buying
    // entry 2 leaves it there, yet that purchase still unlocks the weapon, stores its key and
    // charges for it: 100000 - 1000 - 2500 = 96500 coins remain.
    Prefs::setInt(PrefKeys::UnlockedWeaponIndex, kWeapons - 2);
    open();
    setCoins(100000);
    for (int weapon : {1, 2}) {
        shop().weaponIndex(weapon);
        shop().PurchaseBtnClick();
        shop().PurchaseYes();
        EXPECT_EQ(shop().unlockedweapons, kWeapons - 1) << "after weapon entry " << weapon;
        EXPECT_EQ(Prefs::getInt(PrefKeys::UnlockedWeaponIndex), kWeapons - 1);
    }
    EXPECT_FALSE(shop().AllWeapons[2].Locked) << "an uncounted purchase still unlocks";
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(3)), 1);
    EXPECT_EQ(coins(), 100000 - kPrices[1] - kPrices[2]);
}

// A weapon granted elsewhere while the shop is up (a level reward) reaches the list with the next counted
// purchase, and not with one made after the count has stopped.
TEST_F(WeaponShopTest, OnlyACountedPurchaseRefreshesTheLocksFromTheStore) {
    open();
    setCoins(100000);
    // Weapon 2 is entry 1, which the list still holds as locked because the key is written after
    // the start. Buying entry 2 raises the count from 0 to 1, and the refresh that comes with it
    // picks the key up.
    Prefs::setInt(PrefKeys::weaponKey(2), 1);
    shop().weaponIndex(2);
    shop().PurchaseBtnClick();
    shop().PurchaseYes();
    EXPECT_FALSE(shop().AllWeapons[1].Locked) << "the counted purchase read weapon 2's key";

    shop().unlockedweapons = kWeapons - 1;
    Prefs::setInt(PrefKeys::weaponKey(2), 0);
    shop().weaponIndex(3);
    shop().PurchaseBtnClick();
    shop().PurchaseYes();
    EXPECT_FALSE(shop().AllWeapons[1].Locked) << "an uncounted purchase leaves the list as it was";
}

TEST_F(WeaponShopTest, TheLastEntryShowsItsBadgeOnlyWhileShownAndIsNeverRefreshedOrHighlighted) {
    open();
    setCoins(kPrices[3]);
    // Until now lock3 was hidden and price3 still read "-"; showing the entry is what fills in
    // both.
    shop().WeaponShow(3);
    EXPECT_TRUE(shown("lock3"));
    EXPECT_EQ(text("price3"), "100000");
    EXPECT_TRUE(shown("buy"));
    shop().WeaponShow(0);
    EXPECT_TRUE(shown("lock3")) << "the badge pass leaves the last entry alone";

    // The balance equals the price, so the last entry can be bought like the others. Since the
    // lock refresh skips it, the purchase itself has to unlock it, or it would stay locked with
    // its key already stored.
    shop().weaponIndex(3);
    shop().PurchaseBtnClick();
    shop().PurchaseYes();
    EXPECT_EQ(Prefs::getInt(PrefKeys::weaponKey(4)), 1);
    EXPECT_FALSE(shop().AllWeapons[3].Locked) << "the counted purchase's lock refresh skips it";
    EXPECT_FALSE(shown("lock3"));
    shop().EquipButtonClick();
    EXPECT_EQ(Prefs::getInt(PrefKeys::SlectedWeaponIndex), 4);
    // Equipping has closed the shop, so the entry is shown once more to run the highlight pass
    // with weapon 4 equipped.
    shop().WeaponShow(3);
    EXPECT_FALSE(shown("high3")) << "the highlight pass leaves it out";
}

TEST_F(WeaponShopTest, TheLastEntryStartsFromItsConfigurationWhateverIsStored) {
    Prefs::setInt(PrefKeys::RepeatOnce, 1);
    Prefs::setInt(PrefKeys::weaponKey(1), 1);
    Prefs::setInt(PrefKeys::weaponKey(4), 1);
    Prefs::setInt(PrefKeys::SlectedWeaponIndex, 4);
    open();
    // Weapon 4 is stored as both owned and equipped, so the shop opens on entry 3. The refresh at
    // the start leaves that entry's authored lock in place, which is why the buy button shows for
    // it.
    EXPECT_TRUE(shop().AllWeapons[3].Locked);
    expectModelShown(3);
    EXPECT_TRUE(shown("buy"));
    EXPECT_FALSE(shown("high3"));
}

TEST_F(WeaponShopTest, EquippingAnOwnedWeaponStoresItAndLeadsToTheLevelSelection) {
    Prefs::setInt(PrefKeys::RepeatOnce, 1);
    Prefs::setInt(PrefKeys::weaponKey(1), 1);
    Prefs::setInt(PrefKeys::weaponKey(3), 1);
    Prefs::setInt(PrefKeys::SlectedWeaponIndex, 1);
    open();
    // The start makes banner requests of its own; clearing them leaves just those of the equip
    // click to compare.
    clearRequests();
    shop().weaponIndex(2);
    shop().EquipButtonClick();
    EXPECT_EQ(shop().CurrentSelected, 3);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SlectedWeaponIndex), 3);
    for (int i = 0; i < kWeapons; ++i) {
        // Checks the whole list, because equipping must leave a single entry selected: entry 0,
        // the weapon equipped at the start, has to read false as well.
        EXPECT_EQ(shop().AllWeapons[static_cast<std::size_t>(i)].Selected, i == 2) << "entry " << i;
    }
    EXPECT_FALSE(shown("shop"));
    EXPECT_TRUE(shown("levels"));
    EXPECT_EQ(requests(), (Requests{"ExecuteSequence_Interstitial(0)", "RequestInterstitial"}));
}

TEST_F(WeaponShopTest, EquippingALockedWeaponOnlyShowsTheInterstitial) {
    open();
    clearRequests();
    shop().weaponIndex(1);
    // Entry 1 is still locked, so weapon 1 stays equipped and the shop stays open. The two ad
    // requests are nevertheless the same as for an owned weapon.
    shop().EquipButtonClick();
    EXPECT_EQ(shop().CurrentSelected, 1);
    EXPECT_EQ(Prefs::getInt(PrefKeys::SlectedWeaponIndex), 1);
    EXPECT_FALSE(shop().AllWeapons[1].Selected);
    EXPECT_TRUE(shown("shop"));
    EXPECT_FALSE(shown("levels"));
    EXPECT_EQ(requests(), (Requests{"ExecuteSequence_Interstitial(0)", "RequestInterstitial"}));
}

TEST_F(WeaponShopTest, BrowsingStopsAtBothEndsAndDoesNotRedraw) {
    open();
    shop().PreviousWeaponBtnClick();
    EXPECT_EQ(shop().currentWeaponindex, 0);
    // Six clicks from entry 0 go well past entry 3, so the index has to stop there rather than
    // wrap round or run on.
    for (int i = 0; i < kWeapons + 2; ++i) {
        shop().NextWeaponBtnClick();
    }
    EXPECT_EQ(shop().currentWeaponindex, kWeapons - 1);
    // The index has reached 3 but the model on screen is still that of entry 0, as the browse
    // buttons move the index without drawing.
    expectModelShown(0);
    shop().PreviousWeaponBtnClick();
    EXPECT_EQ(shop().currentWeaponindex, kWeapons - 2);
}

TEST_F(WeaponShopTest, BackReturnsToThePreviousScreen) {
    open();
    // The scene names the shop object itself as Currentpanel and the menu as PrevPanel, so going
    // back swaps the two.
    shop().BackBtnClick();
    EXPECT_FALSE(shown("shop"));
    EXPECT_TRUE(shown("menu"));
}

TEST_F(WeaponShopTest, AWeaponIndexOutsideTheListLogsOneLineAndChangesNothing) {
    open();
    // Selecting entry 1 without drawing it leaves the index at 1 and the model at 0. The two
    // differ from here on, so a bad call that touched either one would be noticed.
    shop().weaponIndex(1);
    for (int index : {kWeapons, -1}) {
        SCOPED_TRACE(index);
        // The log is emptied before each call, so WeaponShow and weaponIndex must each write their
        // own line.
        Log::capture().clear();
        shop().WeaponShow(index);
        EXPECT_EQ(logged("no weapon entry " + std::to_string(index)), 1u) << logText();
        Log::capture().clear();
        shop().weaponIndex(index);
        EXPECT_EQ(logged("no weapon entry " + std::to_string(index)), 1u) << logText();
        EXPECT_EQ(shop().currentWeaponindex, 1);
        expectModelShown(0);
        EXPECT_TRUE(shown("equip"));
    }
}

// A stored equipped weapon outside the list (a damaged store) and the entry it names.
class StoredWeaponOutsideTest : public WeaponShopTest,
                                public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(StoredWeaponOutsideTest, LogsOneLineAtStartAndLeavesTheModelsAsAuthored) {
    const auto [stored, entry] = GetParam();
    Prefs::setInt(PrefKeys::RepeatOnce, 1);
    Prefs::setInt(PrefKeys::SlectedWeaponIndex, stored);
    open();
    // The space after the number keeps a longer number from matching: a search for entry 8 does
    // not find entry 80.
    EXPECT_EQ(logged("no weapon entry " + std::to_string(entry) + " "), 1u) << logText();
    EXPECT_EQ(shop().currentWeaponindex, 0);
    // With no valid entry to show, no model is switched off, so all four stay active as authored.
    for (int i = 0; i < kWeapons; ++i) {
        EXPECT_TRUE(shown("model" + std::to_string(i)));
    }
}

// Stored weapon 9 names entry 8, and stored 0 names entry -1, both outside the list. The smallest
// int is also expected as -1, since subtracting 1 from it would overflow.
INSTANTIATE_TEST_SUITE_P(Stored, StoredWeaponOutsideTest,
                         ::testing::Values(std::pair{kWeapons + 5, kWeapons + 4}, std::pair{0, -1},
                                           std::pair{std::numeric_limits<int>::min(), -1}));

}  // namespace
