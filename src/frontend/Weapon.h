#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

// One weapon of the shop's list, as the scene configures it.
struct Weapon {
    float price = 0;
    bool Locked = false;
    // The equipped weapon's record.
    bool Selected = false;
    platform::ObjectRef LockedTitle;
    // The weapon's number (1-based), the suffix of its ownership key.
    int indexofweapon = 0;
    platform::Ref<platform::Text> WeaponPrice;
    platform::ObjectRef HighLighter;
};
