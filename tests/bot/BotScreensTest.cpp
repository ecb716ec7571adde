// The bot on the game's own screens, from boot, with the real assets: headless, the bot the engine's input
// source as in a run of --autoplay. The level itself is won by the test through the game's counters, in
// place of the fighter.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bot/Autoplay.h"
#include "bot/AutoplayRange.h"
#include "bot/BotReport.h"
#include "bot/DemoBot.h"
#include "frontend/Weapopons_Statics.h"
#include "level/EnemyCounter.h"
#include "level/GamePlayUIControllerModified.h"
#include "platform/core/DataAsset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/SdkOverlay.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/UserActions.h"
#include "platform/ui/Selectable.h"
#include "progress/Data_Store.h"
#include "support/TemporaryDirectory.h"
#include "support/TestPreferenceStore.h"

namespace {

using namespace platform;

class BotOnScreens : public ::testing::Test {
  protected:
    BotOnScreens() : store_(directory_ / "prefs.db"), engine_(STRIKEFORCE_ASSET_DIR, 1) {
        DataAsset::unloadAll();
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
        EXPECT_TRUE(engine_.scenes().readBuildSettings());
    }
    ~BotOnScreens() override {
        UserActions::setObserver(nullptr);
        ConsentInformation::setRegionStatus(ConsentStatus::NotRequired);
        DataAsset::unloadAll();
    }

    void start(const std::string& levels) {
        std::string why;
        const auto range = AutoplayRange::parse(levels, why);
        ASSERT_TRUE(range) << why;
        play_ = Autoplay::start(engine_, STRIKEFORCE_ASSET_DIR, *range, out_, why);
        ASSERT_TRUE(play_) << why;
    }
    // Frames until the condition holds; false when `seconds` of game time pass first or the run ends.
    bool runUntil(const std::function<bool()>& condition, double seconds) {
        const double until = Time::realtimeSinceStartup() + seconds;
        while (!condition()) {
            if (Time::realtimeSinceStartup() > until || !play_->step()) {
                return false;
            }
        }
        return true;
    }
    static bool showing(std::string_view id) {
        const GameObject* object = Engine::current().world().findById(id);
        return object != nullptr && object->activeInHierarchy();
    }
    // A level is in play: its briefing has been closed, its controls are up and it has not ended.
    static bool inPlay() {
        const GamePlayUIControllerModified* level = GamePlayUIControllerModified::share.get();
        return level != nullptr && !level->LevelUpp && !level->LevelFaill && level->LevelObjectPanel &&
               !level->LevelObjectPanel.get()->activeInHierarchy() && showing("gamePlayPanel");
    }
    static int levelInPlay() { return inPlay() ? GamePlayUIControllerModified::share.get()->LevelNumber : 0; }
    // Runs to the end, each level won a second of play after it comes into play; the levels won, in order.
    std::vector<BotLevel> playWinningEach() {
        double inPlaySince = -1;
        while (play_->step()) {
            if (!inPlay()) {
                inPlaySince = -1;
            } else if (inPlaySince < 0) {
                inPlaySince = Time::time();
            } else if (Time::time() - inPlaySince > 1) {  // scaled: a pause holds it
                winLevel();
            }
        }
        std::vector<BotLevel> won;
        for (const auto& result : play_->bot().report().results()) {
            lines_ += BotReport::line(result) + "\n";
            if (result.won()) {
                won.push_back(result.level);
            }
        }
        return won;
    }
    // In place of the fighter: every enemy down and every task done.
    static void winLevel() {
        EnemyCounter* counter = EnemyCounter::_instance.get();
        ASSERT_NE(counter, nullptr);
        for (int guard = 0; guard < 100 && !GamePlayUIControllerModified::share.get()->LevelUpp; ++guard) {
            counter->EnemiesLeft > 0 ? counter->EnemyDec() : counter->TaskDec();
        }
        ASSERT_TRUE(GamePlayUIControllerModified::share.get()->LevelUpp);
    }

    platform::testing::TemporaryDirectory directory_{"bot-screens"};
    platform::testing::TestPreferenceStore store_;
    Engine engine_;
    std::ostringstream out_;
    std::unique_ptr<Autoplay> play_;
    std::string lines_;  // the report's lines, for a failure's message
};

TEST_F(BotOnScreens, FromBootAnswersTheConsentFormAndStartsTheFirstLevel) {
    ConsentInformation::setRegionStatus(ConsentStatus::Required);
    std::vector<UserAction> acts;
    UserActions::setObserver([&acts](UserAction action, int) { acts.push_back(action); });
    start("1");
    ASSERT_TRUE(runUntil(inPlay, 90))
        << "no level in play after 90 s of game time; scene " << engine_.scenes().activeScene().name;
    EXPECT_EQ(levelInPlay(), 1);
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Obtained);
    ASSERT_FALSE(acts.empty());
    EXPECT_EQ(acts.front(), UserAction::AcceptConsent);
    EXPECT_EQ(Prefs::getInt("Difficulty"), 0);
}

TEST_F(BotOnScreens, ClosesAFullScreenAdOnceItsCloseButtonShows) {
    // How long the ad on screen had been up when the bot acted on it; the game takes some ads off itself.
    double shown = 0;
    std::vector<std::pair<UserAction, double>> acts;
    UserActions::setObserver([&](UserAction action, int) { acts.emplace_back(action, shown); });
    const auto watch = [&shown](const std::function<bool()>& until) {
        return [&shown, until] {
            if (const auto ad = AdScreen::onScreen()) {
                shown = ad->secondsShown;
            }
            return until();
        };
    };
    start("1-2");
    ASSERT_TRUE(runUntil(watch(inPlay), 90));
    winLevel();
    ASSERT_TRUE(runUntil(watch([] { return levelInPlay() == 2; }), 90));
    // The overlay offers a plain ad's close button after its delay, a rewarded one's after its countdown.
    SdkOverlay overlay;
    int closed = 0;
    for (const auto& [action, seconds] : acts) {
        if (action == UserAction::CloseAd || action == UserAction::WatchAd) {
            closed += action == UserAction::CloseAd ? 1 : 0;
            EXPECT_GE(seconds + Time::unscaledDeltaTime(), action == UserAction::CloseAd
                                                               ? overlay.settings().closeDelaySeconds
                                                               : overlay.settings().rewardSeconds)
                << "acted on before its button showed";
            EXPECT_LT(seconds, AdScreen::kAutoCloseSeconds) << "left to end by itself";
        }
    }
    EXPECT_GE(closed, 1);
}

TEST_F(BotOnScreens, SpendsTheWheelsTurnsAndClaimsTheDailyPrize) {
    start("1");
    ASSERT_TRUE(runUntil([] { return showing("weaponShopPanel"); }, 60));
    const Data_Store* store = Data_Store::Instance.get();
    ASSERT_NE(store, nullptr);
    // The menu's store grants two turns each time it starts, and no coins are stored yet.
    EXPECT_EQ(store->TotalSpinTurns, 0) << "turns left on the wheel";
    EXPECT_GE(store->totalScore, 2 * 1000) << "two prizes of at least 1000 each";
    EXPECT_EQ(Log::capture().count("autoplay: spins the wheel"), 2U);
    EXPECT_EQ(Prefs::getInt("DailyRewards.1"), 1);
    EXPECT_EQ(Prefs::getInt("MY_REWARD_KEY"), 100);
}

TEST_F(BotOnScreens, DoesNotClaimADailyPrizeAlreadyTakenToday) {
    Prefs::setInt("DailyRewards.1", 1);
    Prefs::setString("DailyRewards.LastDate", "2027-01-01");  // the bot's phone clock
    start("1");
    ASSERT_TRUE(runUntil([] { return showing("weaponShopPanel"); }, 60));
    EXPECT_EQ(Prefs::getInt("MY_REWARD_KEY"), 0);
    EXPECT_EQ(Prefs::getInt("DailyRewards.2"), 0);
    EXPECT_EQ(Log::capture().count("autoplay: claims the daily prize"), 0U);
}

class BotInTheShop : public BotOnScreens, public ::testing::WithParamInterface<float> {};

TEST_P(BotInTheShop, BuysTheBestWeaponItCanAffordAndEquipsIt) {
    Prefs::setFloat("TotalScore", GetParam());
    start("1");
    ASSERT_TRUE(runUntil([] { return showing("weaponShopPanel"); }, 60));
    const float coins = Data_Store::Instance.get()->totalScore;
    const Weapopons_Statics* shop = Weapopons_Statics::share.get();
    ASSERT_NE(shop, nullptr);
    int best = 1;
    float price = 0;
    // The last entry is the shop's "more soon" card.
    for (std::size_t entry = 0; entry + 1 < shop->AllWeapons.size(); ++entry) {
        if (shop->AllWeapons[entry].price <= coins) {
            best = shop->AllWeapons[entry].indexofweapon;
            price = shop->AllWeapons[entry].price;
        }
    }
    ASSERT_TRUE(runUntil(inPlay, 60));
    EXPECT_EQ(Prefs::getInt("SlectedWeaponIndex"), best) << "with " << coins << " coins";
    EXPECT_EQ(Prefs::getInt("Weapon_" + std::to_string(best)), 1);
    EXPECT_FLOAT_EQ(Prefs::getFloat("TotalScore"), coins - price);
    EXPECT_EQ(Log::capture().count("autoplay: buys weapon"), best > 1 ? 1U : 0U);
}

INSTANTIATE_TEST_SUITE_P(Coins, BotInTheShop, ::testing::Values(0.0f, 5500.0f, 40000.0f));

TEST_F(BotOnScreens, AfterAWonLevelTheNextOneStarts) {
    start("1-2");
    ASSERT_TRUE(runUntil(inPlay, 90));
    ASSERT_EQ(levelInPlay(), 1);
    winLevel();
    ASSERT_TRUE(runUntil([] { return levelInPlay() == 2; }, 60))
        << "no second level; scene " << engine_.scenes().activeScene().name;
    EXPECT_EQ(Prefs::getInt("EasyLevelUnlock"), 2);
    EXPECT_EQ(Prefs::getInt("PurchaseGrenades"), 2) << "level 1's reward not taken";
    ASSERT_EQ(play_->bot().report().results().size(), 1U);
    EXPECT_TRUE(play_->bot().report().results().front().won());
}

TEST_F(BotOnScreens, AFailedLevelIsPlayedAgainWhileTriesAreLeft) {
    start("1");
    ASSERT_TRUE(runUntil(inPlay, 90));
    GamePlayUIControllerModified::share.get()->LevelFailMethod();
    // The failed screen's replay, not its home: the same level comes into play again, with no menu between.
    ASSERT_TRUE(runUntil([] { return showing("levelFailedPanel"); }, 10));
    bool menuSeen = false;
    ASSERT_TRUE(runUntil(
        [&] {
            menuSeen = menuSeen || engine_.scenes().activeScene().name == "menu";
            return inPlay();
        },
        60))
        << "not played again; scene " << engine_.scenes().activeScene().name;
    EXPECT_EQ(levelInPlay(), 1);
    EXPECT_FALSE(menuSeen);
    // Out of tries the run ends there.
    GamePlayUIControllerModified::share.get()->LevelFailMethod();
    EXPECT_FALSE(runUntil([] { return false; }, 60));
    EXPECT_TRUE(play_->bot().finished());
    EXPECT_EQ(play_->exitCode(), 1);
    EXPECT_EQ(play_->bot().report().results().size(), 2U);
}

struct BandCase {
    const char* levels;
    int band;
};

class BotChangingBand : public BotOnScreens, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BotChangingBand, GoesThroughTheSettingsScreen) {
    start(GetParam().levels);
    ASSERT_TRUE(runUntil(inPlay, 90));
    EXPECT_EQ(Prefs::getInt("Difficulty"), GetParam().band);
    EXPECT_EQ(levelInPlay(), 1);
    EXPECT_EQ(Log::capture().count("autoplay: the band is " +
                                   std::string(AutoplayRange::bandName(GetParam().band))),
              1U);
}

INSTANTIATE_TEST_SUITE_P(Bands, BotChangingBand,
                         ::testing::Values(BandCase{"medium:1", 1}, BandCase{"hard:1", 2}));

// Each level won a second after it comes into play: the screens alone carry the bot through the three bands,
// past the rate-us panel and the band ends, and out of the levels the game's flow goes on to that were not
// asked for (the medium band's last levels come after its eighth has moved the game on to the hard band).
TEST_F(BotOnScreens, CarriesTheBotThroughAllThreeBands) {
    start("all");
    const std::vector<BotLevel> won = playWinningEach();
    EXPECT_EQ(play_->exitCode(), 0) << lines_;
    std::string why;
    EXPECT_EQ(won, AutoplayRange::parse("all", why)->levels()) << lines_;
    EXPECT_EQ(Log::capture().count("is not the level wanted; home"), 2U) << lines_;
    EXPECT_EQ(Log::capture().count("screen has offered nothing to press"), 0U) << lines_;
}

TEST_F(BotOnScreens, ALockedLevelIsReachedThroughTheLevelsBeforeIt) {
    start("4");
    const std::vector<BotLevel> won = playWinningEach();
    EXPECT_EQ(play_->exitCode(), 0) << lines_;
    EXPECT_EQ(won, (std::vector<BotLevel>{{0, 1}, {0, 2}, {0, 3}, {0, 4}})) << lines_;
    EXPECT_EQ(Log::capture().count("autoplay: easy 4 is locked; easy 1 first"), 1U);
}

TEST_F(BotOnScreens, AStuckScreenIsNamedOnceAndLeftByItsBackButton) {
    start("1");
    ASSERT_TRUE(runUntil([] { return showing("shop_equipButton"); }, 60));
    // The equip button no longer takes a press: the shop offers the bot nothing.
    GameObject* equip = engine_.world().findById("shop_equipButton");
    equip->getComponent<Selectable>()->interactable = false;
    ASSERT_TRUE(runUntil([] { return showing("mainMenuPanel"); }, 60)) << "still in the shop";
    EXPECT_EQ(Log::capture().count("autoplay: the shop screen has offered nothing to press"), 1U);
}

}  // namespace
