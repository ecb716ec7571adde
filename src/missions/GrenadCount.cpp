/*
 * Copies the store's grenade total into the kit's grenade weapon on every update, so the store is
 * the source and the weapon's ammo follows it. The label is a separate matter: it is rewritten at
 * start and when UpdateGrenade_Count is called, not by the per-frame copy.
 */
#include "missions/GrenadCount.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "progress/Data_Store.h"

using namespace platform;

REGISTER_TYPE(GrenadCount) {
    type.field("GernadCount", &GrenadCount::GernadCount)
        .field("_PlayerWeapons", &GrenadCount::_PlayerWeapons)
        .field("_GerandBehaviourComponent", &GrenadCount::_GerandBehaviourComponent)
        .instance("_Instance", &GrenadCount::_Instance)
        .operation("UpdateGrenade_Count", &GrenadCount::UpdateGrenade_Count)
        .operation("WatchVedio_Grenades", &GrenadCount::WatchVedio_Grenades);
}

void GrenadCount::awake() {
    _Instance = this;
    World& world = Engine::current().world();
    _PlayerWeapons = world.findObjectOfType<PlayerWeapons>();
    if (GameObject* label = world.findWithTag("GernadCount")) {
        GernadCount = label->getComponent<Text>();
    }
}

void GrenadCount::start() {
    // The weapon is reached through the PlayerWeapons found in awake, so that search has to come
    // first.
    _GerandBehaviourComponent =
        _PlayerWeapons.call([](PlayerWeapons& weapons) { return weapons.grenadeWeapon; });
    if (Data_Store* store = Data_Store::Instance.get(); store != nullptr && _GerandBehaviourComponent) {
        _GerandBehaviourComponent.get()->ammo = store->TotalGernade;
        show();
    }
}

void GrenadCount::update() {
    if (Data_Store* store = Data_Store::Instance.get(); store != nullptr && _GerandBehaviourComponent) {
        // Overwrites any change made to the weapon's own ammo since the last update; a lasting
        // change has to go through the store's total.
        _GerandBehaviourComponent.get()->ammo = store->TotalGernade;
    }
}

void GrenadCount::UpdateGrenade_Count() {
    GrenadeWeapon* grenades = _GerandBehaviourComponent.get();
    if (grenades == nullptr) {
        return;
    }
    // Without a store the weapon keeps its ammo, and that figure is shown.
    if (Data_Store* store = Data_Store::Instance.get()) {
        grenades->ammo = store->TotalGernade;
    }
    show();
    Log::log("Code in Update Grenad Metho");
}

// Both callers make sure that the grenade weapon exists before coming here.
void GrenadCount::show() {
    if (Text* label = GernadCount.get()) {
        label->text = std::to_string(_GerandBehaviourComponent.call([](GrenadeWeapon& g) { return g.ammo; }));
    }
}
