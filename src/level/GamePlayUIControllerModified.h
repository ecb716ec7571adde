#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/kits/effects/VictoryEffectsController.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/player.h"

class TypeWritterModified;

// The gameplay scene's controller: the level from its briefing through play and pause to its end, the
// results screen, and the reward and progress that lead to the next level.
class GamePlayUIControllerModified : public platform::Behaviour {
  public:
    platform::Ref<platform::GameObject> LoadingPanelBack;
    platform::Ref<platform::GameObject> LoadingPanelCurrent;
    platform::Ref<platform::GameObject> PausePanel;
    platform::Ref<platform::GameObject> GamePlayPanel;
    platform::Ref<platform::GameObject> levelFailedPanel;
    platform::Ref<platform::GameObject> LevelObjectPanel;
    std::vector<std::string> LevelObjectiveTxts;
    platform::Ref<platform::Text> LevelObejctiveText;
    std::vector<std::string> LevelCompleteText;
    platform::Ref<platform::Text> LevelUpText;
    std::vector<std::string> LevelFailText_Grenad;
    std::vector<std::string> LevelFailText_Mines;
    std::vector<std::string> LevelFailText_Time;
    std::vector<std::string> LevelFailTexts;
    platform::Ref<platform::Text> LevelFailText;
    platform::Ref<platform::GameObject> LevelContainer;
    int LevelNumber = 0;
    static inline platform::Ref<GamePlayUIControllerModified> share;
    bool MineExploded = false;
    bool TimeOut = false;
    bool gernadeKill = false;
    bool IsRewardReady = false;
    platform::Ref<TypeWritterModified> _TypeWritter;
    bool LevelUpp = false;
    bool LevelFaill = false;
    platform::Ref<platform::FPSPlayer> _FPSPlayer;
    platform::Ref<platform::GameObject> _FPSPlayerObject;
    platform::Ref<platform::VictoryEffectsController> mvfxController;
    int currentStarImage = 0;
    int currentStarFx = 0;
    int currentLevel = 0;
    int currentBgFx = 0;
    platform::Ref<platform::Camera> mainCamera;
    platform::Ref<platform::Camera> vfxCamera;
    platform::Ref<platform::Canvas> mainCanvas;
    platform::Ref<platform::Image> nextPlayerUnlocImage;
    platform::Ref<platform::GameObject> NexPlayerUnlockPanel;
    int nextUnlockPlayer = 0;
    platform::Ref<player> playerData;
    platform::Ref<platform::Button> PlayerUnlockBtn;
    platform::Ref<platform::GameObject> Reviewpanel;
    std::vector<platform::Ref<platform::GameObject>> LevelUpButtons;
    platform::Ref<platform::GameObject> levelUpPanel;
    bool coinEnd = false;
    std::vector<int> levelCash;
    platform::Ref<platform::Text> cashEarn;
    platform::Ref<platform::Text> totalCoin;
    platform::Ref<platform::GameObject> _ClaimBg;
    platform::Ref<platform::GameObject> claimButton;
    platform::Ref<platform::GameObject> StarButtonsPanel;
    platform::Ref<platform::GameObject> RateUspanel;
    platform::Ref<platform::GameObject> CongratesPanel;
    platform::Ref<platform::GameObject> SkipLevel;

    void awake() override;
    void start() override;

    // Briefing, play and pause.
    void StartLevelObective();
    void ObjectstartBtnClikck();
    void PauseBtnClick();
    void ResumeBtnClick();
    void ReplayBtnClick();
    void HomeBtClick();

    // The two ends of a level; whichever comes first decides.
    void LevelUpMethod();
    platform::Task LevelUpDelay();
    void LevelUPPanelActive();
    void LevelFailMethod();
    platform::Task LevelFailDelay();
    void LevelFailPanelActive();
    void LevelFailInstructionText();
    void ComplementTextLevelComplete() {}

    // The results screen.
    platform::Task UpdateCoinsAmount();
    platform::Task UpdateTotalCoinsAmount();
    platform::Task UpdateClaimCoinsAmount();
    void showClaimButtons();
    void showlevelCompleteButtons();
    // The claim button's rewarded video: once watched, the claim tally counts the doubled figure and the
    // level's figure is paid once more.
    void ClaimBtnClick();
    void checkStars(int level);
    void buttonOn();

    // Rewards and progress.
    void NextLevelButton();
    void checkWhichPlayerUnlockNext(int WeaponType);
    void GetGrenades();
    void GetHealthBoxes();
    void GetCurrentWeapon();
    void congratepnel();
    void UnlockNextLevelMethod();
    void SkipLevelBtnClick();
    void OnSkipLevel();

  private:
    // Counts a text up from 0 to its target over a second of play; the total tally also drives coinEnd.
    platform::Task coinTally(platform::Ref<platform::Text> label, std::optional<int> target, bool total);
    // The unlock panel's button carries one action at a time.
    void setUnlockAction(void (GamePlayUIControllerModified::*action)());
    // Shows the unlock panel with that picture of the catalogue, over the screen.
    void showUnlockPanel(std::size_t picture);
    void offerNextWeapon();
    void hideVictoryEffects();
    void grantClaimReward();

    bool claimRewarded_ = false;
};
