#pragma once

namespace platform {

// One weapon's figures, as the game's catalogue hands them to the kit when a level starts.
struct WeaponStats {
    int weapon = 0;  // the weapon's number, 1-based
    float damage = 10;
    float fireRate = 5;     // shots per second
    bool automatic = true;  // fires while the trigger is held, rather than once per press
    int magazine = 30;
    int reserve = 90;
    float reloadTime = 2;  // seconds
    float range = 100;
    float spread = 2;  // half-angle of the cone shots scatter in, degrees
    int pellets = 1;   // rays per shot (a shotgun's charge)
    float zoomFieldOfView = 40;
};

}  // namespace platform
