/*
 * Looks at which of the game's screens is up and presses a button that brings the bot nearer to
 * the wanted level. act runs the look: the SDKs' overlays first, then the first screen up in the
 * settings' order, which answer hands to that screen's method. Such a method returns whether it
 * pressed something; a press starts the pause before the next look, and a long spell without one
 * leads to stuck. The level is tracked across screens: loading_ is noted when next or replay is
 * pressed, and briefing turns it into playing_.
 */
#include "bot/BotScreens.h"

#include <fmt/format.h>

#include <algorithm>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "platform/core/Time.h"
#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/UserActions.h"

using namespace platform;

namespace {

bool overlayUp() {
    return AdScreen::covered() || ConsentForm::showing() || ReviewManager::dialogShowing();
}

std::string levelName(const BotLevel& level) {
    return fmt::format("{} {}", AutoplayRange::bandName(level.band), level.level);
}

}  // namespace

// Has to come before the first act: until then the order is empty and screenUpNow finds no screen.
bool BotScreens::configure(const nlohmann::json& settings, std::string& why) {
    return settings_.read(settings, why);
}

// leaving_ alone makes this true, because act then has the pause button to press while no panel is
// up.
bool BotScreens::screenUp(BotEyes& eyes) {
    return leaving_ || overlayUp() || !screenUpNow(eyes).empty();
}

// The position in the order decides when several panels show at once, so a panel that lies over
// another must stand before it. The view returned points into settings_.order and lasts as long as
// that list is unchanged; act copies it into screen_.
std::string_view BotScreens::screenUpNow(BotEyes& eyes) {
    const BotScreenSettings& s = settings_;
    for (const std::string& name : s.order) {
        if (name == "dismiss") {
            if (std::ranges::any_of(s.dismiss,
                                    [&](const auto& entry) { return eyes.showing(entry.panel); })) {
                return name;
            }
            continue;
        }
        if (name == "waiting") {
            if (std::ranges::any_of(s.waiting,
                                    [&](const std::string& panel) { return eyes.showing(panel); })) {
                return name;
            }
            continue;
        }
        // A name that matches none of those listed is taken for the menu.
        const std::string* panel = name == "rateUs"            ? &s.rateUsPanel
                                   : name == "congratulations" ? &s.congratulationsPanel
                                   : name == "unlock"          ? &s.unlockPanel
                                   : name == "failed"          ? &s.failedPanel
                                   : name == "pause"           ? &s.pausePanel
                                   : name == "results"         ? &s.resultsPanel
                                   : name == "briefing"        ? &s.briefingPanel
                                   : name == "wheel"           ? &s.wheelPanel
                                   : name == "daily"           ? &s.dailyPanel
                                   : name == "settings"        ? &s.settingsPanel
                                   : name == "shop"            ? &s.shopPanel
                                   : name == "levels"          ? &s.levelsPanel
                                                               : &s.menuPanel;
        if (eyes.showing(*panel)) {
            return name;
        }
    }
    return {};
}

void BotScreens::act(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const double now = Time::realtimeSinceStartup();
    // Done before the early return below, so a scene change is noticed even while the hands are
    // busy. playing_ and loading_ are kept: the level picked in one scene is still needed at the
    // briefing in the next.
    if (eyes.scene() != scene_) {
        // What it knew of the last scene's screens goes with it; the band may have changed in play.
        scene_ = eyes.scene();
        band_.reset();
        dailyLooked_ = wheelLooked_ = toMenu_ = leaving_ = false;
    }
    if (hands.busy() || now < nextLookAt_) {
        return;
    }
    if (overlayUp()) {
        // Nothing of the game can be pressed under it, and it is not the game that is stuck.
        idleSince_ = now;
        // Without a press nextLookAt_ stays as it was, so the overlay is looked at again on the
        // next call.
        if (answerOverlay()) {
            nextLookAt_ = now + settings_.clickGapSeconds;
        }
        return;
    }
    const std::string_view screen = screenUpNow(eyes);
    // A new screen starts with a fresh idle clock, its own log line, the first escape button and
    // an unpressed star.
    if (screen != screen_) {
        screen_ = screen;
        idleSince_ = now;
        stuckLogged_ = false;
        escapeNext_ = 0;
        starPressed_ = false;
    }
    // Leaving takes two looks or more: with no panel up the pause button is pressed, and once the
    // pause panel shows, answer presses home there instead of resume.
    const bool pressed = leaving_ && screen.empty() ? press(eyes, hands, settings_.pauseButton)
                                                    : answer(screen, eyes, hands, wanted);
    if (pressed) {
        nextLookAt_ = now + settings_.clickGapSeconds;
        idleSince_ = now;
        stuckLogged_ = false;
    } else if (now - idleSince_ > settings_.stuckSeconds) {
        // idleSince_ is left alone here, so the next look without an answer comes straight back.
        // With stuckSeconds 20 and clickGapSeconds 0.5, the first way out is tried after 20
        // seconds and another one each half second from then on, until a screen is answered or
        // changes.
        stuck(screen, eyes, hands);
        nextLookAt_ = now + settings_.clickGapSeconds;
    }
}

bool BotScreens::answerOverlay() {
    const auto items = overlay_.layout(Screen::width(), Screen::height());
    // Topmost first: the SDKs' dialogs lie over an ad.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        switch (item->action) {
            case SdkOverlay::Action::AcceptConsent:
                Log::log("autoplay: consents to ads");
                return UserActions::perform(UserAction::AcceptConsent);
            case SdkOverlay::Action::CloseAd:
                return UserActions::perform(UserAction::CloseAd);
            case SdkOverlay::Action::WatchAd:
                return UserActions::perform(UserAction::WatchAd);
            case SdkOverlay::Action::LeaveReview:
                return UserActions::perform(UserAction::LeaveReview);
            default:
                break;
        }
    }
    return false;  // its close button has not come yet
}

// False also covers a button that is not there yet; act then looks again on the next call, and the
// idle clock runs on.
bool BotScreens::answer(std::string_view screen, BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const BotScreenSettings& s = settings_;
    if (screen == "dismiss") {
        for (const auto& entry : s.dismiss) {
            if (eyes.showing(entry.panel)) {
                return press(eyes, hands, entry.button);
            }
        }
        return false;
    }
    if (screen == "rateUs") {
        return rateUs(eyes, hands);
    }
    if (screen == "congratulations") {
        return congratulations(eyes, hands, wanted);
    }
    if (screen == "unlock") {
        return press(eyes, hands, s.unlockTake);
    }
    if (screen == "failed") {
        return failed(eyes, hands, wanted);
    }
    if (screen == "pause") {
        return press(eyes, hands, leaving_ ? s.pauseHome : s.pauseResume);
    }
    if (screen == "results") {
        return results(eyes, hands, wanted);
    }
    if (screen == "briefing") {
        return briefing(eyes, hands, wanted);
    }
    if (screen == "wheel") {
        return wheel(eyes, hands);
    }
    if (screen == "daily") {
        return daily(eyes, hands);
    }
    if (screen == "settings") {
        return settingsScreen(eyes, hands, wanted);
    }
    if (screen == "shop") {
        return shop(eyes, hands);
    }
    if (screen == "levels") {
        return levels(eyes, hands, wanted);
    }
    if (screen == "menu") {
        return menu(eyes, hands, wanted);
    }
    return false;  // a loading screen, or none: nothing to press
}

// False when the button is not seen or has no point to press. The screens' methods use this as a
// test, trying one button and falling through to the next, so a false must mean that nothing was
// clicked.
bool BotScreens::press(BotEyes& eyes, BotHands& hands, std::string_view button) {
    const auto seen = eyes.button(button);
    const auto at = seen ? eyes.pressPoint(*seen) : std::nullopt;
    if (!at) {
        return false;
    }
    hands.click(*at);
    return true;
}

void BotScreens::stuck(std::string_view screen, BotEyes& eyes, BotHands& hands) {
    if (!stuckLogged_) {
        stuckLogged_ = true;
        Log::error("autoplay: the {} screen has offered nothing to press for {} s; trying its ways out",
                   screen.empty() ? "unknown" : screen, settings_.stuckSeconds);
    }
    // The search starts after the button pressed last, so that one useless button does not keep
    // the others from their turn. With three buttons, a press of index 2 sets escapeNext_ to 3,
    // and 3 % 3 starts again at 0. An empty list skips the loop, and with it the division by zero.
    const std::size_t count = settings_.escape.size();
    for (std::size_t tried = 0; tried < count; ++tried) {
        const std::size_t at = (escapeNext_ + tried) % count;
        if (press(eyes, hands, settings_.escape[at])) {
            escapeNext_ = at + 1;
            return;
        }
    }
}

bool BotScreens::menu(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const BotScreenSettings& s = settings_;
    // The way back that levels began ends here; if the flag stayed set, shop would keep pressing
    // back.
    toMenu_ = false;
    // Once each time it comes to the menu: the daily prize and the wheel's turns, if they have any to give.
    if (!dailyLooked_) {
        // Set before the press, so a button that takes none is passed over at later looks instead
        // of being tried again.
        dailyLooked_ = true;
        if (press(eyes, hands, s.menuDaily)) {
            return true;
        }
    }
    if (!wheelLooked_) {
        wheelLooked_ = true;
        if (press(eyes, hands, s.menuWheel)) {
            return true;
        }
    }
    // band_ is empty after a scene change, and an empty optional differs from any number. The bot
    // therefore goes through the settings screen once before it presses play, even if the band is
    // already right.
    if (band_ != wanted.band) {
        return press(eyes, hands, s.menuSettings);
    }
    return press(eyes, hands, s.menuPlay);
}

// Works over several looks: one press opens the list, the next picks the band, and when the
// dropdown shows the wanted value band_ is noted and back is pressed. band_ is set from what is
// shown, not from the click, so a click that had no effect is repeated.
bool BotScreens::settingsScreen(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const auto shown = eyes.dropdown(settings_.settingsBand);
    if (!shown) {
        return false;
    }
    if (shown->value == wanted.band) {
        band_ = wanted.band;
        return press(eyes, hands, settings_.settingsBack);
    }
    // The band is the index into the options, counted from 0: band 1 clicks the second one. A band
    // outside the list falls through to a press on the dropdown itself.
    if (shown->open && wanted.band >= 0 && static_cast<std::size_t>(wanted.band) < shown->options.size()) {
        Log::log("autoplay: the band is {}", AutoplayRange::bandName(wanted.band));
        hands.click(shown->options[static_cast<std::size_t>(wanted.band)]);
        return true;
    }
    const auto at = eyes.pressPoint(shown->seen);
    if (!at) {
        return false;
    }
    hands.click(*at);
    return true;
}

bool BotScreens::daily(BotEyes& eyes, BotHands& hands) {
    // Only the day that can be claimed now takes a press.
    for (const std::string& day : settings_.dailyDays) {
        if (press(eyes, hands, day)) {
            Log::log("autoplay: claims the daily prize");
            return true;
        }
    }
    // Reached when no day takes a press, which is also the case at the look after a claim once
    // that day is used up.
    return press(eyes, hands, settings_.dailyClose);
}

bool BotScreens::wheel(BotEyes& eyes, BotHands& hands) {
    const BotScreenSettings& s = settings_;
    // Tested first, since the prize panel is answered while the wheel's own panel is still up.
    // Each prize confirmed leads back to the turn button, until that takes no press and close is
    // left.
    if (eyes.showing(s.wheelPrizePanel)) {
        return press(eyes, hands, s.wheelPrizeOk);
    }
    // The turn button takes a press only while turns are left; the close button hides while the wheel turns.
    if (press(eyes, hands, s.wheelTurn)) {
        Log::log("autoplay: spins the wheel");
        return true;
    }
    return press(eyes, hands, s.wheelClose);
}

bool BotScreens::shop(BotEyes& eyes, BotHands& hands) {
    const BotScreenSettings& s = settings_;
    if (eyes.showing(s.shopConfirmPanel)) {
        return press(eyes, hands, s.shopConfirmYes);
    }
    if (toMenu_) {
        return press(eyes, hands, s.shopBack);
    }
    // Weapons are numbered by price; a lock badge with its price marks one not yet owned.
    const double coins = eyes.number(s.shopCoins).value_or(0);
    int owned = 0;
    int affordable = 0;
    int shown = 0;
    // Going upwards leaves the highest number in each variable. With weapons 1 and 2 owned, prices
    // 500 and 1200 on 3 and 4, and 900 coins, owned ends at 2 and affordable at 3, so 3 is the
    // target. A price that cannot be read counts as not affordable.
    for (int weapon = 1; weapon <= s.weapons; ++weapon) {
        if (!eyes.showing(numbered(s.shopLock, weapon))) {
            owned = weapon;
        } else if (const auto price = eyes.number(numbered(s.shopPrice, weapon)); price && *price <= coins) {
            affordable = weapon;
        }
        if (eyes.showing(numbered(s.shopShown, weapon))) {
            shown = weapon;
        }
    }
    const bool buy = affordable > owned;
    const int target = buy ? affordable : owned;
    if (target == 0) {
        return false;
    }
    // Buy and equip are pressed only when the target is the weapon shown, so its card comes first
    // and the purchase waits for a later look. Once bought, its lock is gone, it counts as owned
    // and is equipped.
    if (shown != target) {
        return press(eyes, hands, numbered(s.shopCard, target));
    }
    if (buy) {
        Log::log("autoplay: buys weapon {} with {} coins", target, coins);
        return press(eyes, hands, s.shopBuy);
    }
    return press(eyes, hands, s.shopEquip);
}

bool BotScreens::levels(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const BotScreenSettings& s = settings_;
    // The band is changed from the menu. toMenu_ makes the shop, if it comes up on the way, press
    // back as well instead of buying or equipping.
    if (band_ != wanted.band) {
        toMenu_ = true;
        return press(eyes, hands, s.levelsBack);
    }
    int level = wanted.level;
    if (eyes.showing(numbered(s.levelsLock, level))) {
        // Still locked: the highest open level before it, which leads on to it.
        do {
            // With level 7 wanted and locks on 5, 6 and 7, this stops at 4. At 0 no level is open
            // and nothing is pressed.
            --level;
        } while (level > 0 && eyes.showing(numbered(s.levelsLock, level)));
        if (level == 0) {
            return false;
        }
    }
    if (press(eyes, hands, numbered(s.levelsLevel, level))) {
        // A choice made by hand replaces what was expected from next or replay; a loading_ left
        // over would overwrite playing_ at the briefing.
        playing_ = BotLevel{wanted.band, level};
        loading_.reset();
        progressTries_ = 0;
        if (level != wanted.level) {
            Log::log("autoplay: {} is locked; {} first", levelName(wanted), levelName(*playing_));
        }
        return true;
    }
    // On another page of the scroll view.
    return press(eyes, hands, level > s.levelsPerPage ? s.levelsNextPage : s.levelsPreviousPage);
}

bool BotScreens::briefing(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    // Moved over once and then cleared, since the briefing can be looked at several times before
    // its button takes a press. After a choice on the level screen loading_ is empty and playing_
    // already holds.
    if (loading_) {
        playing_ = loading_;
        loading_.reset();
    }
    if (!press(eyes, hands, settings_.briefingOk)) {
        return false;  // still typing
    }
    // With level 5 of band 0 wanted, level 3 of that band is played on, while level 1 of band 1 is
    // left.
    if (playing_ && *playing_ != wanted && !onTheWayTo(wanted)) {
        // The game went on to a level not asked for (a band's end moved it on): leave it for the menu.
        Log::log("autoplay: {} is not the level wanted; home", levelName(*playing_));
        leaving_ = true;
    }
    return true;
}

bool BotScreens::results(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const BotScreenSettings& s = settings_;
    if (press(eyes, hands, s.resultsClaim)) {
        return true;
    }
    // Waiting for the next button keeps the bot from judging the screen before the buttons are
    // there.
    if (!eyes.button(s.resultsNext)) {
        return false;  // the buttons come a while after the claim
    }
    const auto next = playing_ ? following(*playing_) : std::nullopt;
    // With level 6 wanted and 4 just won, next leads to 5, which is still on the way; after 5 it
    // leads to 6 itself.
    if ((next && *next == wanted) || onTheWayTo(wanted)) {
        loading_ = next;
        return press(eyes, hands, s.resultsNext);
    }
    return press(eyes, hands, s.resultsHome);
}

bool BotScreens::rateUs(BotEyes& eyes, BotHands& hands) {
    // The star may still take presses after the first, so the flag is what lets the second look
    // reach the OK button.
    if (!starPressed_ && press(eyes, hands, settings_.rateUsStar)) {
        starPressed_ = true;
        return true;
    }
    return press(eyes, hands, settings_.rateUsOk);
}

bool BotScreens::congratulations(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    const auto next = playing_ ? following(*playing_) : std::nullopt;
    // Stricter than results: next is pressed only when it leads to the wanted level itself,
    // otherwise home.
    if (next && *next == wanted) {
        loading_ = next;
        return press(eyes, hands, settings_.congratulationsNext);
    }
    return press(eyes, hands, settings_.congratulationsHome);
}

bool BotScreens::failed(BotEyes& eyes, BotHands& hands, const BotLevel& wanted) {
    // The wanted level is replayed without a count here. A level on the way has progressRetries
    // replays: with 2, the third failure goes home. The count is reset only when a level is picked
    // in levels, so levels reached through next share it.
    const bool again = playing_ && (*playing_ == wanted ||
                                    (onTheWayTo(wanted) && progressTries_ < settings_.progressRetries));
    if (again && press(eyes, hands, settings_.failedReplay)) {
        if (*playing_ != wanted) {
            ++progressTries_;
        }
        loading_ = playing_;
        return true;
    }
    // When a replay is due but its button takes no press yet, this is false and the bot waits
    // rather than going home.
    return !again && press(eyes, hands, settings_.failedHome);
}

std::optional<BotLevel> BotScreens::following(const BotLevel& level) const {
    // A negative band turns into a huge index here and is refused by the range check.
    const auto band = static_cast<std::size_t>(level.band);
    if (band >= settings_.bandLastLevels.size()) {
        return std::nullopt;
    }
    // With last levels 10 and 12 and two bands, band 0 goes from level 9 to 10 and from 10 to
    // level 1 of band 1; after level 12 of band 1 nothing follows.
    if (level.level < settings_.bandLastLevels[band]) {
        return BotLevel{level.band, level.level + 1};
    }
    if (level.band + 1 < AutoplayRange::kBands) {
        return BotLevel{level.band + 1, 1};
    }
    return std::nullopt;
}

// The wanted level itself is not on the way, so callers test for it separately.
bool BotScreens::onTheWayTo(const BotLevel& wanted) const {
    return playing_ && playing_->band == wanted.band && playing_->level < wanted.level;
}

std::string BotScreens::numbered(const std::string& pattern, int number) {
    // The pattern comes from the settings and is not known at compile time, hence fmt::runtime.
    // "Card{}" with 3 gives "Card3".
    return fmt::format(fmt::runtime(pattern), number);
}
