#pragma once

#include <string>

#include "level/TasksNames.h"

// One objective of a level, as the briefing lists it, with the player's progress counters it is checked
// against. The counters are shared by every objective and outlive scene loads.
struct ObjectiveTasks {
    TasksNames task = TasksNames::Enemykill;
    std::string taskText;
    bool taskDone = false;
    int targetEnemykilled = 0;
    int targetheadShotFire = 0;
    float GivenhealthMax = 0;
    float GivenBulletsMax = 0;
    int TargetgernadeKill = 0;
    int TargetBarrelKill = 0;
    int TargetDroneKill = 0;
    int TargetHelliKill = 0;
    int targetedpickGernade = 0;
    int targetPickHealth = 0;
    int Pickweaponindex = 0;
    int PickSecretDoxindex = 0;
    int HostagerescueIndex = 0;
    int DestroyTank_targtet = 0;

    static inline int Enemykilled_Player = 0;
    static inline int headshotCount_Player = 0;
    static inline float UsedHealth_Player = 0;
    static inline int UsedBullets_Player = 0;
    static inline int grenadkillCount_Player = 0;
    static inline int BarrelKill_Player = 0;
    static inline int DroneKill_Player = 0;
    static inline int HelliKill_Player = 0;
    static inline int PickGernade_Player = 0;
    static inline int PickHealth_Player = 0;
    static inline int Pickweapon = 0;
    static inline int PickSecretDox = 0;
    static inline int Hostagerescue = 0;
    static inline int DestroyTank_player = 0;
    static inline int EscapeHeli_Player = 0;
    static inline int EscapeHeliIndex = 0;

    // Sets taskDone from the counters; a hostage objective has no rule and keeps its value.
    void checktask();
    // Zeroes the counters, all but EscapeHeli_Player.
    static void ResetAllvariabel();
};
