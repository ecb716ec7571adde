#pragma once

// The kinds of objective a level's briefing can list.
enum class TasksNames {
    Enemykill = 0,
    HeadShot = 1,
    PlayerHealth = 2,
    UsedBullet = 3,
    GernadeKill = 4,
    BarrelKill = 5,
    DroneKill = 6,
    HelliKill = 7,
    PickGernade = 8,
    PickHealth = 9,
    Pickweapon = 10,
    PickSecretdocs = 11,
    HostageRescue = 12,
    DestroyTank = 13,
    EscapeOnHeli = 14,
};
