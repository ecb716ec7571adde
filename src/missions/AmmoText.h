#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// The ammunition read-out: the drawn weapon's loaded count and reserve, which the kit's weapons write and
// then ask to be shown.
class AmmoText : public platform::Behaviour {
  public:
    int ammoGui = 0;
    int ammoGui2 = 0;
    bool showMags = true;
    int oldAmmo = -512;
    int oldAmmo2 = -512;
    platform::Color textColor{1, 1, 1, 1};
    platform::Ref<platform::Text> uiTextComponent;

    void start() override;
    void onEnable() override;

    void updateAmo();
};
