/*
 * Takes a level from its briefing to the loading panel of the next one. start() copies the stored
 * level number into LevelNumber; that field stays on the level being played while the stored
 * number moves on. LevelUpMethod and LevelFailMethod compete through the LevelUpp and LevelFaill
 * flags, and the first to arrive starts a delayed task that opens the results or the failed
 * screen. From the results, NextLevelButton picks a reward by level, and the reward's button
 * action ends in UnlockNextLevelMethod, which stores the progress. Panels are only switched on and
 * off here, so showing a loading panel is the last step of leaving the scene.
 */
#include "level/GamePlayUIControllerModified.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AdManager.h"
#include "frontend/SettingController.h"
#include "frontend/VideoRewards.h"
#include "level/BW_Timer.h"
#include "level/PerLevel.h"
#include "level/TypeWritterModified.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

constexpr float kLevelUpDelay = 2.8f;
constexpr float kLevelFailDelay = 2.0f;
constexpr float kClaimButtonDelay = 2.0f;
constexpr float kResultsButtonsDelay = 2.0f;
// coinTally uses the elapsed seconds directly as the fraction counted, which is right only while
// this is 1. At 2 the text would reach its target after one second and then stand still for
// another.
constexpr float kTallySeconds = 1.0f;
constexpr float kInterstitialRequestDelay = 2.0f;
constexpr int kInterstitialSequence = 0;
constexpr int kRewardedSequence = 0;
// The pictures of the grenade and health-box rewards sit among the weapons' in the catalogue.
constexpr std::size_t kGrenadePicture = 6;
constexpr std::size_t kHealthBoxPicture = 7;
constexpr int kRewardGrenades = 2;
constexpr int kRewardHealthBoxes = 2;

// A band closes when its unlock counter reaches this; the hard band never closes.
constexpr int kEasyBandEnd = 11;
constexpr int kMediumBandEnd = 9;

Morvane::AdManager* ads() {
    return Singleton<Morvane::AdManager>::Instance();
}

void show(const Ref<GameObject>& object, bool active) {
    object.call(&GameObject::setActive, active);
}

void soundOff() {
    SettingController::_Instance.call(&SettingController::SoundOff);
}

void setTimeScaleOne() {
    // Written only when it differs, so a scale that is already 1 is left untouched.
    if (Time::timeScale() != 1) {
        Time::setTimeScale(1);
    }
}

// One more, but never past the largest int, which only a damaged store holds.
int oneMore(int value) {
    return value < std::numeric_limits<int>::max() ? value + 1 : value;
}

// The coin balance as a whole number of coins; a balance beyond the int range (a damaged store) reads as its
// nearest end rather than as whatever an out-of-range conversion makes of it.
int coinBalance() {
    const Data_Store* store = Data_Store::Instance.get();
    // NaN has to be caught before the clamp: it compares false with both limits, would pass
    // through unchanged, and has no defined conversion to int.
    if (store == nullptr || std::isnan(store->totalScore)) {
        return 0;
    }
    // Clamped as double because float cannot hold 2147483647; it rounds up to 2147483648, which
    // would overflow in the cast below. The cast drops the fraction, so 99.9 coins count as 99.
    const double balance = std::clamp(static_cast<double>(store->totalScore),
                                      static_cast<double>(std::numeric_limits<int>::min()),
                                      static_cast<double>(std::numeric_limits<int>::max()));
    return static_cast<int>(balance);
}

// Raises a band's unlock counter when the level just played was its highest; true when it closes the band.
bool advanceBand(std::string_view counterKey, int levelPlayed, int bandEnd) {
    const int unlocked = Prefs::getInt(counterKey);
    // The counter is already past this level, so it was a replay: with 5 unlocked, finishing level
    // 3 changes nothing and cannot close the band.
    if (unlocked > levelPlayed) {
        return false;
    }
    const int raised = oneMore(unlocked);
    Prefs::setInt(counterKey, raised);
    // A bandEnd of 0 means a band without an end. For the easy band, finishing level 10 with the
    // counter at 10 stores 11, which meets kEasyBandEnd and returns true; the medium band closes
    // the same way after level 8.
    return bandEnd > 0 && raised >= bandEnd;
}

}  // namespace

void GamePlayUIControllerModified::awake() {
    // The effects controller gets its star and background choices here, well before checkStars
    // asks it to play.
    if (VictoryEffectsController* effects = mvfxController.get()) {
        effects->currentStarImage = currentStarImage;
        effects->currentStarFx = currentStarFx;
        effects->currentBgFx = currentBgFx;
    }
}

void GamePlayUIControllerModified::start() {
    _FPSPlayer = Engine::current().world().findObjectOfType<FPSPlayer>();
    // Gives other code a way to reach this scene's controller; a later scene's controller replaces
    // it when it starts.
    share = this;
    // PauseBtnClick sets the scale to 0, and neither ReplayBtnClick nor HomeBtClick puts it back,
    // so the scene starts by restoring it.
    setTimeScaleOne();
    // Read once and kept. UnlockNextLevelMethod raises the stored number later but still needs to
    // know which level was played.
    LevelNumber = Prefs::getInt(PrefKeys::LevelNumber);
    _TypeWritter = Engine::current().world().findObjectOfType<TypeWritterModified>();
    StartLevelObective();
    // Undoes the pause that LevelFailPanelActive or congratepnel leaves on the listener when the
    // player moves on.
    AudioListener::setPause(false);
    if (auto* manager = ads()) {
        manager->ShowBanner();
        manager->ShowBanner02();
        manager->RequestInterstitial();
        manager->HideAdmobBannerRectangle();
    }
    Screen::setSleepTimeout(Screen::kNeverSleep);
}

void GamePlayUIControllerModified::StartLevelObective() {
    show(LevelObjectPanel, true);
}

void GamePlayUIControllerModified::ObjectstartBtnClikck() {
    _FPSPlayer.call(&FPSPlayer::setCrosshairShown, true);
    show(LevelObjectPanel, false);
    // Play starts with sound whatever the setting; the sound manager of the next scene applies it again.
    if (AudioListener::volume() == 0) {
        AudioListener::setVolume(1);
    }
    show(LevelContainer, true);
    setTimeScaleOne();
    // The flag is static, so the pause set by LevelUpDelay outlasts that level; the clock is
    // released here, once the briefing is closed.
    BW_Timer::isTimerPaused = false;
}

void GamePlayUIControllerModified::PauseBtnClick() {
    // Stops game time first; ResumeBtnClick is the counterpart that sets it to 1 again and swaps
    // the two panels back.
    Time::setTimeScale(0);
    show(GamePlayPanel, false);
    show(PausePanel, true);
    _FPSPlayer.call(&FPSPlayer::setCrosshairShown, false);
    Prefs::setInt(PrefKeys::PuaseClick, 1);
    soundOff();
    if (auto* manager = ads()) {
        manager->HideBanner();
        manager->ShowBanner02();
        manager->ShowAdmobBannerRectangle();
        manager->ExecuteSequence_Interstitial(kInterstitialSequence);
        // The request comes after the sequence has been executed, with a delay, so that another
        // interstitial can be loaded for the next time one is due.
        manager->RequestInterstitialDelayed(kInterstitialRequestDelay);
    }
}

void GamePlayUIControllerModified::ResumeBtnClick() {
    Time::setTimeScale(1);
    show(GamePlayPanel, true);
    show(PausePanel, false);
    _FPSPlayer.call(&FPSPlayer::setCrosshairShown, true);
    // PauseBtnClick silences the game without looking at the setting, so the setting decides here
    // whether that is undone: a stored 0 leads to SoundOn, another value leaves the game silent.
    if (Prefs::getInt(PrefKeys::Sound) != 0) {
        return;
    }
    SettingController::_Instance.call(&SettingController::SoundOn);
    if (auto* manager = ads()) {
        manager->ShowBanner02();
        manager->HideAdmobBannerRectangle();
    }
}

void GamePlayUIControllerModified::ReplayBtnClick() {
    // Called from the pause, failed or results screen alike, so it closes all three panels without
    // asking which one is open. The stored level number is not touched, which keeps the same level
    // current.
    show(LoadingPanelCurrent, true);
    show(GamePlayPanel, true);
    show(PausePanel, false);
    show(levelFailedPanel, false);
    show(levelUpPanel, false);
    hideVictoryEffects();
}

void GamePlayUIControllerModified::HomeBtClick() {
    show(LoadingPanelBack, true);
    show(PausePanel, false);
    show(levelFailedPanel, false);
    show(levelUpPanel, false);
    // Leaves a mark in the preferences that the player went home, which outlives this scene.
    Prefs::setInt(PrefKeys::HomeClick, 1);
    hideVictoryEffects();
    if (auto* manager = ads()) {
        manager->ExecuteSequence_Interstitial(kInterstitialSequence);
    }
}

void GamePlayUIControllerModified::LevelUpMethod() {
    // A level ends once: a second completion (an extra kill after the last) would run the results twice.
    const bool completedBefore = LevelUpp;
    // Raised before the test for a failure, so both flags can end up true. If the failure came
    // first, this call still marks the completion but starts nothing; the task that was started,
    // not the flags, tells which end won.
    LevelUpp = true;
    if (LevelFaill || completedBefore) {
        return;
    }
    // Started by name, so the string must stay equal to the task name registered at the end of the
    // file.
    startTask("LevelUpDelay");
}

Task GamePlayUIControllerModified::LevelUpDelay() {
    co_await WaitForSeconds{kLevelUpDelay};
    if (Camera* camera = vfxCamera.get()) {
        // The effects camera is switched on before the results appear; showlevelCompleteButtons
        // later hands it the main canvas.
        camera->gameObject().setActive(true);
    }
    BW_Timer::isTimerPaused = true;
    LevelUPPanelActive();
    show(_ClaimBg, true);
    // The two tallies run side by side on different labels, cashEarn and totalCoin, so neither
    // waits for the other.
    startTask(UpdateCoinsAmount());
    startTask(UpdateTotalCoinsAmount());
    // The delay must stay longer than kTallySeconds. A claim starts another tally on cashEarn, and
    // with 2 seconds against 1 the first has finished before the button can be pressed;
    // overlapping ones would both write the label.
    invoke("showClaimButtons", kClaimButtonDelay);
}

void GamePlayUIControllerModified::LevelUPPanelActive() {
    show(levelUpPanel, true);
    show(GamePlayPanel, false);
}

void GamePlayUIControllerModified::LevelFailMethod() {
    // Done ahead of the checks below, so the level's objects disappear even when the level has
    // already ended; the checks only guard the failed screen.
    show(LevelContainer, false);
    // A level ends once: a death after the time-out would show the failed screen and its ads twice.
    const bool failedBefore = LevelFaill;
    LevelFaill = true;
    // A completion that came first wins: a death during the 2.8 seconds before the results does
    // not replace them with the failed screen.
    if (LevelUpp || failedBefore) {
        return;
    }
    Log::log("Level Fail is called");
    startTask("LevelFailDelay");
}

Task GamePlayUIControllerModified::LevelFailDelay() {
    co_await WaitForSeconds{kLevelFailDelay};
    LevelFailPanelActive();
    LevelFailInstructionText();
}

void GamePlayUIControllerModified::LevelFailPanelActive() {
    // The listener stays paused after this screen; the next start() releases it.
    AudioListener::setPause(true);
    show(levelFailedPanel, true);
    show(GamePlayPanel, false);
    soundOff();
    if (auto* manager = ads()) {
        manager->HideBanner02();
        manager->ExecuteSequence_Interstitial(kInterstitialSequence);
        manager->ShowAdmobBannerRectangle();
    }
}

void GamePlayUIControllerModified::LevelFailInstructionText() {
    if (!MineExploded && !gernadeKill && !TimeOut) {
        Log::log("Code in else text");
    }
}

Task GamePlayUIControllerModified::coinTally(Ref<Text> label, std::optional<int> target, bool total) {
    // The label and target are taken by value because the task outlives the call that made it;
    // references would dangle after the first wait. An empty target leaves coinEnd alone too,
    // though the total tally always brings a value.
    if (!target) {
        co_return;  // an unconfigured level keeps the text as the scene has it
    }
    float elapsed = 0;
    int from = 0;
    if (total) {
        // Lowered before the first wait and raised after the final figure is written, so a reader
        // of coinEnd never sees true while the total is still counting.
        coinEnd = false;
    }
    while (elapsed < kTallySeconds) {
        const float progress = std::clamp(elapsed, 0.0f, 1.0f);
        // With a target of 300, half a second in gives floor(0.5 * 300 + 0) = 150. The start stays
        // 0 throughout the loop, so the subtraction cannot overflow.
        const int shown = static_cast<int>(
            std::floor(progress * static_cast<float>(*target - from) + static_cast<float>(from)));
        // Looked up again each frame, since the label may have gone during the wait.
        if (Text* text = label.get()) {
            text->text = displayNumber(shown);
        }
        elapsed += Time::deltaTime();
        // Hands the frame back after each step; without it the whole count would run inside one
        // frame and only the end would be seen.
        co_await EndOfFrame{};
    }
    // The loop's last frame falls short of the full second, so the exact target is written here,
    // straight from the int and without the float rounding that large amounts get during the
    // count.
    from = *target;
    if (Text* text = label.get()) {
        text->text = displayNumber(from);
    }
    if (total) {
        coinEnd = true;
    }
}

Task GamePlayUIControllerModified::UpdateCoinsAmount() {
    const int* cash = perLevelEntry(levelCash, LevelNumber, "GamePlayUIControllerModified.levelCash");
    // The figure is copied when the task is created. When perLevelEntry finds none for this level,
    // the empty optional makes the tally end at once with the text unchanged.
    return coinTally(cashEarn, cash != nullptr ? std::optional(*cash) : std::nullopt, false);
}

Task GamePlayUIControllerModified::UpdateTotalCoinsAmount() {
    // The balance is read once, at the call, so coins added while the text counts do not change
    // where it stops.
    return coinTally(totalCoin, coinBalance(), true);
}

Task GamePlayUIControllerModified::UpdateClaimCoinsAmount() {
    const int* cash = perLevelEntry(levelCash, LevelNumber, "GamePlayUIControllerModified.levelCash");
    // Counts from 0 again up to double the level's figure: a level worth 250 ends on 500 in the
    // same label that showed 250.
    return coinTally(cashEarn, cash != nullptr ? std::optional(2 * *cash) : std::nullopt, false);
}

void GamePlayUIControllerModified::showClaimButtons() {
    show(claimButton, true);
}

void GamePlayUIControllerModified::showlevelCompleteButtons() {
    show(_ClaimBg, false);
    show(StarButtonsPanel, true);
    if (Camera* camera = vfxCamera.get()) {
        camera->gameObject().setActive(true);
    }
    if (Canvas* canvas = mainCanvas.get()) {
        // In camera mode the canvas is drawn through vfxCamera, in the same view as the effects.
        // It must be switched before checkStars starts them; showUnlockPanel later returns it to
        // overlay.
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->worldCamera = vfxCamera;
    }
    checkStars(LevelNumber);
    // Called by its registered name after the stars have had two seconds; the buttons and the
    // interstitial wait until then.
    invoke("buttonOn", kResultsButtonsDelay);
}

void GamePlayUIControllerModified::ClaimBtnClick() {
    if (claimRewarded_) {
        return;
    }
    // The video ends some time after this method returns, so the callback keeps a Ref rather than
    // a bare this.
    const Ref<GamePlayUIControllerModified> self = this;
    VideoRewards::watch(kRewardedSequence,
                        [self] { self.call(&GamePlayUIControllerModified::grantClaimReward); });
}

void GamePlayUIControllerModified::grantClaimReward() {
    const int* cash = perLevelEntry(levelCash, LevelNumber, "GamePlayUIControllerModified.levelCash");
    // Tested again because ClaimBtnClick lets presses through until a reward is granted: two
    // videos started before then both end here, and only the first pays. A level without a figure
    // pays nothing and leaves the claim open.
    if (claimRewarded_ || cash == nullptr) {
        return;
    }
    // Set ahead of the tally and the payment, so that nothing they trigger can grant the claim
    // again.
    claimRewarded_ = true;
    startTask(UpdateClaimCoinsAmount());
    // Pays the figure once, not twice: for a level worth 250 the label counts to 500 while this
    // adds 250.
    Data_Store::Instance.call(&Data_Store::PurchasCoins, static_cast<float>(*cash));
}

void GamePlayUIControllerModified::checkStars(int /*level*/) {
    const BW_Timer* timer = BW_Timer::instance.get();
    if (timer == nullptr) {
        return;
    }
    // The rating comes from the level timer alone; the level argument plays no part. Without a
    // timer the effects are not played at all.
    const int stars = timer->givingStars();
    if (VictoryEffectsController* effects = mvfxController.get()) {
        // The count must be in place before playStarEffects is called.
        effects->currentStars = stars;
        effects->playStarEffects();
    }
}

void GamePlayUIControllerModified::buttonOn() {
    // The buttons stay hidden until this point, so the player cannot leave the results before the
    // stars have been shown.
    for (const Ref<GameObject>& button : LevelUpButtons) {
        show(button, true);
    }
    soundOff();
    if (auto* manager = ads()) {
        manager->HideBanner02();
        manager->ExecuteSequence_Interstitial(kInterstitialSequence);
        manager->ShowAdmobBannerRectangle();
    }
}

void GamePlayUIControllerModified::NextLevelButton() {
    hideVictoryEffects();
    show(levelUpPanel, false);
    // Read once into a local because the calls below may already advance the stored number. With
    // level 2 and no weapon left, it becomes 3 during the switch, while the log still names 2.
    const int level = Prefs::getInt(PrefKeys::LevelNumber);
    switch (level) {
        case 1:
        case 8:
        case 9:
            checkWhichPlayerUnlockNext(0);
            break;
        case 2:
        case 5:
        case 6:
        case 7:
            checkWhichPlayerUnlockNext(2);
            break;
        case 3:
            checkWhichPlayerUnlockNext(1);
            break;
        case 4:
            // A stored 1 skips the rating panel and goes on to the weapon offer, like levels 2, 5,
            // 6 and 7.
            if (Prefs::getInt(PrefKeys::Rate) == 1) {
                checkWhichPlayerUnlockNext(2);
            } else {
                show(RateUspanel, true);
            }
            break;
        case 10:
            checkWhichPlayerUnlockNext(3);
            break;
        default:
            break;
    }
    Log::log("levelNumber={}", level);
}

void GamePlayUIControllerModified::checkWhichPlayerUnlockNext(int WeaponType) {
    // Kinds 0 and 1 wait for the player to press the unlock button. Kind 2 may move on at once
    // when there is nothing to present, and kind 3 shows the congratulations without storing
    // progress.
    switch (WeaponType) {
        case 0:
            showUnlockPanel(kGrenadePicture);
            setUnlockAction(&GamePlayUIControllerModified::GetGrenades);
            Log::log("Case _000");
            break;
        case 1:
            Log::log("Case _0001");
            showUnlockPanel(kHealthBoxPicture);
            setUnlockAction(&GamePlayUIControllerModified::GetHealthBoxes);
            break;
        case 2:
            offerNextWeapon();
            break;
        case 3:
            Log::log("Case _0003");
            congratepnel();
            break;
        default:
            break;
    }
}

void GamePlayUIControllerModified::offerNextWeapon() {
    Log::log("Case _0002");
    const player* catalogue = playerData.get();
    // The shorter of the two lists sets the limit, so an index below it is valid for both price
    // and picture. A missing catalogue counts as 0 weapons and takes the way out below.
    const std::size_t weapons =
        catalogue != nullptr ? std::min(catalogue->playerPrice.size(), catalogue->playerImages.size()) : 0;
    int weapon = 1;
    // Finds the first weapon not yet marked as owned. The search starts at 1, so entry 0 is never
    // offered; with 1 and 2 owned it stops at 3.
    while (static_cast<std::size_t>(weapon) < weapons && Prefs::getInt(PrefKeys::weaponKey(weapon)) == 1) {
        ++weapon;
    }
    if (static_cast<std::size_t>(weapon) >= weapons) {
        // Every weapon of the catalogue is already the player's: nothing to offer, on to the next level.
        Log::log("no weapon left to unlock");
        UnlockNextLevelMethod();
        return;
    }
    nextUnlockPlayer = weapon;
    Log::log("nextUnlockPlayer=={}", weapon);
    const auto index = static_cast<std::size_t>(weapon);
    const int cash = coinBalance();
    // Getting this far means the catalogue exists, as weapons would otherwise be 0. The price is a
    // threshold, not a charge: at a price of 500, a balance of 300 goes straight to the next
    // level, while 500 or more opens the panel, and nothing is deducted here.
    if (cash < catalogue->playerPrice[index]) {
        UnlockNextLevelMethod();
        show(NexPlayerUnlockPanel, false);
        if (Image* picture = nextPlayerUnlocImage.get()) {
            picture->sprite = catalogue->playerImages[index];
            picture->gameObject().setActive(false);
        }
    } else {
        Log::log("cash=={}", cash);
        // Equips the weapon before the panel opens, so GetCurrentWeapon has nothing left to hand
        // over.
        Prefs::setInt(PrefKeys::SlectedWeaponIndex, weapon);
        setUnlockAction(&GamePlayUIControllerModified::GetCurrentWeapon);
        showUnlockPanel(index);
    }
    // The weapon is the player's either way; the balance only decides whether it is presented and equipped.
    Prefs::setInt(PrefKeys::weaponKey(weapon), 1);
}

void GamePlayUIControllerModified::showUnlockPanel(std::size_t picture) {
    if (Image* image = nextPlayerUnlocImage.get()) {
        const player* catalogue = playerData.get();
        if (catalogue != nullptr && picture < catalogue->playerImages.size()) {
            image->sprite = catalogue->playerImages[picture];
        } else {
            // A missing picture is logged but does not stop the panel: its button is the way on to
            // the next level, so the panel must open even with the old sprite.
            Log::error("player.playerImages has no picture {}", picture);
        }
        // offerNextWeapon may have hidden the picture on its other path, so it is switched on
        // explicitly.
        image->gameObject().setActive(true);
    }
    if (Canvas* canvas = mainCanvas.get()) {
        // Takes the canvas back from vfxCamera, where showlevelCompleteButtons put it, so the
        // panel is drawn over everything the cameras show.
        canvas->renderMode = RenderMode::ScreenSpaceOverlay;
    }
    show(NexPlayerUnlockPanel, true);
    show(levelUpPanel, false);
}

void GamePlayUIControllerModified::setUnlockAction(void (GamePlayUIControllerModified::*action)()) {
    if (Button* button = PlayerUnlockBtn.get()) {
        // Old listeners go first; otherwise one press would run the earlier action as well, giving
        // two rewards and advancing the stored level twice.
        button->onClick.removeAllListeners();
        button->onClick.addListener(
            [self = Ref<GamePlayUIControllerModified>(this), action] { self.call(action); });
    }
}

void GamePlayUIControllerModified::GetGrenades() {
    // Adds to what is stored, so 3 grenades become 5. Like the other two unlock actions, this one
    // closes the panel and then calls UnlockNextLevelMethod; an action that left that out would
    // strand the player.
    Prefs::setInt(PrefKeys::PurchaseGrenades, Prefs::getInt(PrefKeys::PurchaseGrenades) + kRewardGrenades);
    Data_Store::Instance.call(&Data_Store::PurchaseGernades, kRewardGrenades, true);
    show(NexPlayerUnlockPanel, false);
    UnlockNextLevelMethod();
}

void GamePlayUIControllerModified::GetHealthBoxes() {
    Data_Store::Instance.call(&Data_Store::pickhealthBox, kRewardHealthBoxes);
    show(NexPlayerUnlockPanel, false);
    UnlockNextLevelMethod();
}

void GamePlayUIControllerModified::GetCurrentWeapon() {
    // Only closes the panel and moves on: offerNextWeapon has already stored both the ownership
    // and the selection.
    show(NexPlayerUnlockPanel, false);
    UnlockNextLevelMethod();
}

void GamePlayUIControllerModified::congratepnel() {
    AudioListener::setPause(true);
    show(CongratesPanel, true);
    Log::log("Congrates ovr here");
}

void GamePlayUIControllerModified::UnlockNextLevelMethod() {
    // Moves the stored number on by one whether or not the level was a replay; a closing band
    // below overrides it.
    const int next = oneMore(Prefs::getInt(PrefKeys::LevelNumber));
    Prefs::setInt(PrefKeys::LevelNumber, next);
    Log::log("levelNumber in unlock={}", next);
    switch (Prefs::getInt(PrefKeys::Difficulty)) {
        case 0:
            // Compares with the level played, not with next. With 5 unlocked and level 4 replayed,
            // next is 5 and would wrongly raise the counter. It also keeps a second call in the
            // same scene from raising it twice.
            if (advanceBand(PrefKeys::EasyLevelUnlock, LevelNumber, kEasyBandEnd)) {
                // Closing the band starts the next difficulty at its first level: after easy level
                // 10 the stored number goes from 11 back to 1.
                Prefs::setInt(PrefKeys::Difficulty, 1);
                Prefs::setInt(PrefKeys::LevelNumber, 1);
            }
            break;
        case 1:
            if (advanceBand(PrefKeys::MediamLevelUnlock, LevelNumber, kMediumBandEnd)) {
                Prefs::setInt(PrefKeys::Difficulty, 2);
                Prefs::setInt(PrefKeys::LevelNumber, 1);
            }
            break;
        case 2:
            // The result is ignored because a band end of 0 always gives false, so the hard
            // counter simply keeps rising.
            advanceBand(PrefKeys::HardLevelUnlock, LevelNumber, 0);
            break;
        default:
            break;
    }
    show(LoadingPanelCurrent, true);
}

void GamePlayUIControllerModified::SkipLevelBtnClick() {
    // Only notes that a skip is wanted; the level moves on when OnSkipLevel is called.
    Prefs::setInt(PrefKeys::LevelSkipped, 1);
}

void GamePlayUIControllerModified::OnSkipLevel() {
    // The request is cleared before advancing, so it is not still pending when the next level
    // begins.
    Prefs::setInt(PrefKeys::LevelSkipped, 0);
    UnlockNextLevelMethod();
}

void GamePlayUIControllerModified::hideVictoryEffects() {
    mvfxController.call(&VictoryEffectsController::hideEffects);
}

REGISTER_TYPE(GamePlayUIControllerModified) {
    using C = GamePlayUIControllerModified;
    // showClaimButtons, buttonOn, LevelUpDelay and LevelFailDelay are also started through these
    // strings in the code above, so renaming one means changing both places. The private helpers
    // are called directly and need no entry.
    type.field("LoadingPanelBack", &C::LoadingPanelBack)
        .field("LoadingPanelCurrent", &C::LoadingPanelCurrent)
        .field("PausePanel", &C::PausePanel)
        .field("GamePlayPanel", &C::GamePlayPanel)
        .field("levelFailedPanel", &C::levelFailedPanel)
        .field("LevelObjectPanel", &C::LevelObjectPanel)
        .field("LevelObjectiveTxts", &C::LevelObjectiveTxts)
        .field("LevelObejctiveText", &C::LevelObejctiveText)
        .field("LevelCompleteText", &C::LevelCompleteText)
        .field("LevelUpText", &C::LevelUpText)
        .field("LevelFailText_Grenad", &C::LevelFailText_Grenad)
        .field("LevelFailText_Mines", &C::LevelFailText_Mines)
        .field("LevelFailText_Time", &C::LevelFailText_Time)
        .field("LevelFailTexts", &C::LevelFailTexts)
        .field("LevelFailText", &C::LevelFailText)
        .field("LevelContainer", &C::LevelContainer)
        .field("LevelNumber", &C::LevelNumber)
        .instance("share", &C::share)
        .field("MineExploded", &C::MineExploded)
        .field("TimeOut", &C::TimeOut)
        .field("gernadeKill", &C::gernadeKill)
        .field("IsRewardReady", &C::IsRewardReady)
        .field("_TypeWritter", &C::_TypeWritter)
        .field("LevelUpp", &C::LevelUpp)
        .field("LevelFaill", &C::LevelFaill)
        .field("_FPSPlayer", &C::_FPSPlayer)
        .field("_FPSPlayerObject", &C::_FPSPlayerObject)
        .field("mvfxController", &C::mvfxController)
        .field("currentStarImage", &C::currentStarImage)
        .field("currentStarFx", &C::currentStarFx)
        .field("currentLevel", &C::currentLevel)
        .field("currentBgFx", &C::currentBgFx)
        .field("mainCamera", &C::mainCamera)
        .field("vfxCamera", &C::vfxCamera)
        .field("mainCanvas", &C::mainCanvas)
        .field("nextPlayerUnlocImage", &C::nextPlayerUnlocImage)
        .field("NexPlayerUnlockPanel", &C::NexPlayerUnlockPanel)
        .field("nextUnlockPlayer", &C::nextUnlockPlayer)
        .field("playerData", &C::playerData)
        .field("PlayerUnlockBtn", &C::PlayerUnlockBtn)
        .field("Reviewpanel", &C::Reviewpanel)
        .field("LevelUpButtons", &C::LevelUpButtons)
        .field("levelUpPanel", &C::levelUpPanel)
        .field("coinEnd", &C::coinEnd)
        .field("levelCash", &C::levelCash)
        .field("cashEarn", &C::cashEarn)
        .field("totalCoin", &C::totalCoin)
        .field("_ClaimBg", &C::_ClaimBg)
        .field("claimButton", &C::claimButton)
        .field("StarButtonsPanel", &C::StarButtonsPanel)
        .field("RateUspanel", &C::RateUspanel)
        .field("CongratesPanel", &C::CongratesPanel)
        .field("SkipLevel", &C::SkipLevel)
        .operation("StartLevelObective", &C::StartLevelObective)
        .operation("ObjectstartBtnClikck", &C::ObjectstartBtnClikck)
        .operation("PauseBtnClick", &C::PauseBtnClick)
        .operation("ResumeBtnClick", &C::ResumeBtnClick)
        .operation("ReplayBtnClick", &C::ReplayBtnClick)
        .operation("HomeBtClick", &C::HomeBtClick)
        .operation("LevelUpMethod", &C::LevelUpMethod)
        .operation("LevelUPPanelActive", &C::LevelUPPanelActive)
        .operation("LevelFailMethod", &C::LevelFailMethod)
        .operation("LevelFailPanelActive", &C::LevelFailPanelActive)
        .operation("LevelFailInstructionText", &C::LevelFailInstructionText)
        .operation("ComplementTextLevelComplete", &C::ComplementTextLevelComplete)
        .operation("showClaimButtons", &C::showClaimButtons)
        .operation("showlevelCompleteButtons", &C::showlevelCompleteButtons)
        .operation("ClaimBtnClick", &C::ClaimBtnClick)
        .operation("checkStars", &C::checkStars)
        .operation("buttonOn", &C::buttonOn)
        .operation("NextLevelButton", &C::NextLevelButton)
        .operation("checkWhichPlayerUnlockNext", &C::checkWhichPlayerUnlockNext)
        .operation("GetGrenades", &C::GetGrenades)
        .operation("GetHealthBoxes", &C::GetHealthBoxes)
        .operation("GetCurrentWeapon", &C::GetCurrentWeapon)
        .operation("congratepnel", &C::congratepnel)
        .operation("UnlockNextLevelMethod", &C::UnlockNextLevelMethod)
        .operation("SkipLevelBtnClick", &C::SkipLevelBtnClick)
        .operation("OnSkipLevel", &C::OnSkipLevel)
        .task("LevelUpDelay", &C::LevelUpDelay)
        .task("LevelFailDelay", &C::LevelFailDelay)
        .task("UpdateCoinsAmount", &C::UpdateCoinsAmount)
        .task("UpdateTotalCoinsAmount", &C::UpdateTotalCoinsAmount)
        .task("UpdateClaimCoinsAmount", &C::UpdateClaimCoinsAmount);
}
