#pragma once

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The fortune wheel: one spin turn buys a four-second spin that stops on one of twelve sectors and pays its
// coin prize.
class FortuneWheelManager : public platform::Behaviour {
  public:
    platform::ObjectRef watchVideo;
    platform::ObjectRef TurnButton;
    platform::Ref<platform::Text> SpinTurnCount;
    platform::ObjectRef youGotPanel;
    platform::Ref<platform::Text> youGot;
    platform::Ref<platform::Text> TotalCoinsText;
    bool _isStarted = false;
    std::vector<float> _sectorsAngles;
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    platform::ObjectRef Circle;
    int TotalTurns = 0;
    platform::ObjectRef spinWheelPanel;
    platform::ObjectRef CloseBtn;

    static constexpr float kSpinSeconds = 4;

    void start() override;
    void fixedUpdate() override;

    void TurnWheel();
    void ShowSpinWheel();
    void CloseSpinPanel();
    void Updatebuttons();
    void GiveAwardByAngle();
    void RewardCoins(int awardCoins);

    // The quintic ease of the spin at u (0..1 of its length), clamped to 0..1.
    [[nodiscard]] static float smootherstep(float u);
    // The prize of a stop angle reduced to (-360, 0], by its whole degrees; 0 for an angle of no sector.
    [[nodiscard]] static int prizeOf(int reducedAngle);

  private:
    void setTurnButtonInteractable(bool interactable);
    void showTurns();
};
