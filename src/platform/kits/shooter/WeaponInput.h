#pragma once

namespace platform {

// The player's controls as the weapons see them in one frame: held states and presses made this frame.
struct WeaponInput {
    bool fireHold = false;
    bool firePress = false;
    bool zoomHold = false;
    bool reloadPress = false;
    bool meleePress = false;
    bool grenadeHold = false;
    bool selectNextPress = false;
    bool selectPrevPress = false;
};

}  // namespace platform
