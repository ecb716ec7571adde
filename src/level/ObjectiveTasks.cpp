/*
 * Decides whether an objective is met by comparing what the player has done with the objective's
 * own target. The targets and taskDone belong to each objective, while the player's counts are
 * static and shared by all objectives, so one kill advances every objective that counts kills.
 * checktask has to be called after the counts change, as nothing here updates taskDone by itself.
 * ResetAllvariabel clears shared counts, which would otherwise carry over from one level to the
 * next.
 */
#include "level/ObjectiveTasks.h"

#include "platform/core/TypeRegistry.h"

namespace {

// Every rule but the bullet limit: the counter has moved and has reached the target.
template <class T>
bool reached(T counter, T target) {
    // The test for zero keeps an objective whose target was left at 0 from being done before
    // anything has happened: 0 against 0 is false, 1 against 0 is true. Both arguments share one
    // type, so a counter and target of different types need a cast first.
    return counter != 0 && counter >= target;
}

}  // namespace

void ObjectiveTasks::checktask() {
    // The result is worked out afresh on each call rather than latched, so taskDone can also fall
    // back to false.
    switch (task) {
        case TasksNames::Enemykill:
            taskDone = reached(Enemykilled_Player, targetEnemykilled);
            break;
        case TasksNames::HeadShot:
            taskDone = reached(headshotCount_Player, targetheadShotFire);
            break;
        case TasksNames::PlayerHealth:
            taskDone = reached(UsedHealth_Player, GivenhealthMax);
            break;
        case TasksNames::UsedBullet:
            // A limit rather than a goal, so the comparison is reversed: with 30 bullets allowed,
            // 0 used is not done, 1 to 30 is done, and the 31st undoes it. The count is cast
            // because the limit is compared as a float.
            taskDone = UsedBullets_Player != 0 && GivenBulletsMax >= static_cast<float>(UsedBullets_Player);
            break;
        case TasksNames::GernadeKill:
            taskDone = reached(grenadkillCount_Player, TargetgernadeKill);
            break;
        case TasksNames::BarrelKill:
            taskDone = reached(BarrelKill_Player, TargetBarrelKill);
            break;
        case TasksNames::DroneKill:
            taskDone = reached(DroneKill_Player, TargetDroneKill);
            break;
        case TasksNames::HelliKill:
            taskDone = reached(HelliKill_Player, TargetHelliKill);
            break;
        case TasksNames::PickGernade:
            taskDone = reached(PickGernade_Player, targetedpickGernade);
            break;
        case TasksNames::PickHealth:
            taskDone = reached(PickHealth_Player, targetPickHealth);
            break;
        // The pick-up rules compare the objective's own index with the counter, the other way round.
        case TasksNames::Pickweapon:
            // The objective's index takes the counter's place in reached, so an objective with
            // index 0 is never done.
            taskDone = reached(Pickweaponindex, Pickweapon);
            break;
        case TasksNames::PickSecretdocs:
            taskDone = reached(PickSecretDoxindex, PickSecretDox);
            break;
        case TasksNames::HostageRescue:
            // Nothing is compared for this kind; taskDone keeps the value it already has.
            break;
        case TasksNames::DestroyTank:
            taskDone = reached(DestroyTank_player, DestroyTank_targtet);
            break;
        case TasksNames::EscapeOnHeli:
            taskDone = reached(EscapeHeli_Player, EscapeHeliIndex);
            break;
    }
}

void ObjectiveTasks::ResetAllvariabel() {
    // Clears shared values only. The targets stay, and taskDone keeps its old result until the
    // next checktask, which then finds a zero kill count and reports the kill objective as not
    // done.
    Enemykilled_Player = 0;
    headshotCount_Player = 0;
    UsedHealth_Player = 0;
    UsedBullets_Player = 0;
    grenadkillCount_Player = 0;
    BarrelKill_Player = 0;
    DroneKill_Player = 0;
    HelliKill_Player = 0;
    PickGernade_Player = 0;
    PickHealth_Player = 0;
    Pickweapon = 0;
    PickSecretDox = 0;
    Hostagerescue = 0;
    DestroyTank_player = 0;
    EscapeHeliIndex = 0;
}

REGISTER_TYPE(ObjectiveTasks) {
    // The objective's own settings are registered as fields and the shared counts as static
    // fields. Pickweapon and PickSecretDox belong to the shared group despite lacking the _Player
    // ending; the objective's side of those two is the member ending in index.
    type.field("task", &ObjectiveTasks::task)
        .field("taskText", &ObjectiveTasks::taskText)
        .field("taskDone", &ObjectiveTasks::taskDone)
        .field("targetEnemykilled", &ObjectiveTasks::targetEnemykilled)
        .field("targetheadShotFire", &ObjectiveTasks::targetheadShotFire)
        .field("GivenhealthMax", &ObjectiveTasks::GivenhealthMax)
        .field("GivenBulletsMax", &ObjectiveTasks::GivenBulletsMax)
        .field("TargetgernadeKill", &ObjectiveTasks::TargetgernadeKill)
        .field("TargetBarrelKill", &ObjectiveTasks::TargetBarrelKill)
        .field("TargetDroneKill", &ObjectiveTasks::TargetDroneKill)
        .field("TargetHelliKill", &ObjectiveTasks::TargetHelliKill)
        .field("targetedpickGernade", &ObjectiveTasks::targetedpickGernade)
        .field("targetPickHealth", &ObjectiveTasks::targetPickHealth)
        .field("Pickweaponindex", &ObjectiveTasks::Pickweaponindex)
        .field("PickSecretDoxindex", &ObjectiveTasks::PickSecretDoxindex)
        .field("HostagerescueIndex", &ObjectiveTasks::HostagerescueIndex)
        .field("DestroyTank_targtet", &ObjectiveTasks::DestroyTank_targtet)
        .staticField("Enemykilled_Player", &ObjectiveTasks::Enemykilled_Player)
        .staticField("headshotCount_Player", &ObjectiveTasks::headshotCount_Player)
        .staticField("UsedHealth_Player", &ObjectiveTasks::UsedHealth_Player)
        .staticField("UsedBullets_Player", &ObjectiveTasks::UsedBullets_Player)
        .staticField("grenadkillCount_Player", &ObjectiveTasks::grenadkillCount_Player)
        .staticField("BarrelKill_Player", &ObjectiveTasks::BarrelKill_Player)
        .staticField("DroneKill_Player", &ObjectiveTasks::DroneKill_Player)
        .staticField("HelliKill_Player", &ObjectiveTasks::HelliKill_Player)
        .staticField("PickGernade_Player", &ObjectiveTasks::PickGernade_Player)
        .staticField("PickHealth_Player", &ObjectiveTasks::PickHealth_Player)
        .staticField("Pickweapon", &ObjectiveTasks::Pickweapon)
        .staticField("PickSecretDox", &ObjectiveTasks::PickSecretDox)
        .staticField("Hostagerescue", &ObjectiveTasks::Hostagerescue)
        .staticField("DestroyTank_player", &ObjectiveTasks::DestroyTank_player)
        .staticField("EscapeHeli_Player", &ObjectiveTasks::EscapeHeli_Player)
        .staticField("EscapeHeliIndex", &ObjectiveTasks::EscapeHeliIndex)
        .operation("checktask", &ObjectiveTasks::checktask)
        .staticOperation("ResetAllvariabel", &ObjectiveTasks::ResetAllvariabel);
}
