#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

// The play screen's weapon buttons as states others read: fire held, zoom toggled, crouch. The buttons set
// them through their handlers; the remote-bomb weapon reads the fire state.
class FPSWeaponInputController : public platform::Behaviour {
  public:
    bool isFirePressed = false;
    bool isZoomPressed = false;
    bool isCrouched = false;
    static inline platform::Ref<FPSWeaponInputController> _instance;
    // Runs after every zoom toggle; its listeners are set in the scene.
    platform::SceneEvent<> m_MyEvent;

    void start() override;

    void FirePressed();
    void FirePUnressed();
    void ZoomPressed();
    void ResetInput();
    void Crouched() {}
    void PurchaseBullet() {}
    void PurchaseGernades() {}
};
