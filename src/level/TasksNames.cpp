/*
 * Registers the objective kinds with the type registry under text names, the link between a kind
 * written as text and its TasksNames value.
 */
#include "level/TasksNames.h"

#include "platform/core/TypeRegistry.h"

// Each string repeats its enumerator's spelling, odd forms included. Renaming an enumerator leaves
// the registered text as it was, and a new kind needs its own pair here to have a name.
REGISTER_ENUM(TasksNames, {{"Enemykill", TasksNames::Enemykill},
                           {"HeadShot", TasksNames::HeadShot},
                           {"PlayerHealth", TasksNames::PlayerHealth},
                           {"UsedBullet", TasksNames::UsedBullet},
                           {"GernadeKill", TasksNames::GernadeKill},
                           {"BarrelKill", TasksNames::BarrelKill},
                           {"DroneKill", TasksNames::DroneKill},
                           {"HelliKill", TasksNames::HelliKill},
                           {"PickGernade", TasksNames::PickGernade},
                           {"PickHealth", TasksNames::PickHealth},
                           {"Pickweapon", TasksNames::Pickweapon},
                           {"PickSecretdocs", TasksNames::PickSecretdocs},
                           {"HostageRescue", TasksNames::HostageRescue},
                           {"DestroyTank", TasksNames::DestroyTank},
                           {"EscapeOnHeli", TasksNames::EscapeOnHeli}});
