#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/kits/shooter/FPSPlayer.h"
#include "platform/ui/Toggle.h"

// The bridge from the on-screen touch controls to the shooter kit's player: every frame it reads the
// controls into its fields and hands them to the player, which the walker and the weapons read. It also owns
// the automatic-fire setting: with it on, the shoot button is hidden and the kit fires by itself while the
// crosshair rests on an enemy, so the fire fields are left to the kit.
class InputControl : public platform::Behaviour {
  public:
    platform::Ref<platform::Toggle> _atuomaticBtn;
    platform::ObjectRef Shootbtn;
    bool fireHold = false;
    bool firePress = false;
    bool fireModePress = false;
    bool sprintHold = false;
    bool zoomHold = false;
    bool zoomPress = false;
    bool useHold = false;
    bool grenadeHold = false;
    bool deadzonePress = false;
    float deadzone = 0.2f;
    platform::Vector2 moveInput;
    float moveX = 0;
    float moveY = 0;
    float lookX = 0;
    float lookY = 0;
    bool selectNextPress = false;
    bool selectPrevPress = false;
    platform::Ref<platform::FPSPlayer> FPSPlayerComponent;

    void start() override;
    void update() override;

    void UpdateAutoFire();
    void AutomaticBtn();
    void ResetRaycast();
    void ResetFunction();
    [[nodiscard]] float AccelerateInput(float input) const;

  private:
    // Shows the toggle and the shoot button as the stored setting says.
    void applySetting();
    // The player's input fields take this frame's readings; the fire fields only in manual fire.
    void handOver(bool manualFire) const;

    float smoothedFrameTime_ = 0;
};
