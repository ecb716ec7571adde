/*
 * Spends stored health boxes on the player and keeps the box count on screen. A press is settled
 * by the player's hit points first and the store second, and ends in a short message, a heal, the
 * insufficient-funds panel or nothing. The count is redrawn every frame, so changes made to the
 * store elsewhere show up too.
 */
#include "missions/HealPlayerManager.h"

#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Tied to the limit of 75 in HealPlayer, since 75 + 25 is exactly 100. At 40, a player with 70 hit
// points would get neither message nor heal, because 110 exceeds 100.
constexpr float kBoxHeals = 25;

}  // namespace

void HealPlayerManager::start() {
    _FPSPlayer = Engine::current().world().findObjectOfType<FPSPlayer>();
}

void HealPlayerManager::update() {
    showCount();
    // Searches again while no player is held, so one that appears after start is still found.
    if (_FPSPlayer.empty()) {
        _FPSPlayer = Engine::current().world().findObjectOfType<FPSPlayer>();
    }
}

void HealPlayerManager::showCount() const {
    if (Text* label = Healthcount.get()) {
        label->text = displayNumber(
            Data_Store::Instance.call([](const Data_Store& s) { return s.TotalHealthPackets; }));
    }
}

void HealPlayerManager::HealPlayer() {
    FPSPlayer* player = _FPSPlayer.get();
    Data_Store* store = Data_Store::Instance.get();
    if (player != nullptr) {
        const float hp = player->hitPoints;
        // At 76 the message shows; at 75 a box is used and brings the player to 100. At 0 hit
        // points neither branch runs.
        if (hp > 75) {
            sufficientHealth.call(&GameObject::setActive, true);
            startTask(RemoveAfterSeconds(2, sufficientHealth));
        } else if (hp != 0 && hp + kBoxHeals <= 100) {
            // A missing store is treated like an empty one and leads to the panel.
            if (store != nullptr && store->TotalHealthPackets != 0) {
                player->HealPlayer(kBoxHeals, false);
                // A player the kit would not heal (below 1 hit point) keeps the box.
                if (player->hitPoints > hp) {
                    store->ConsumeHealthBoxes(1);
                }
            } else {
                Prefs::setInt(PrefKeys::Health, 1);
                UnsufficienctAmountPanel::share.call(&UnsufficienctAmountPanel::ShowUnsuffienPanel);
            }
        }
    }
    showCount();
}

void HealPlayerManager::PurchaseGernad() {
    Data_Store::Instance.call(&Data_Store::PurchaseGernades, 1, true);
}

// The reference is taken by value, so the suspended task holds its own copy through the wait.
Task HealPlayerManager::RemoveAfterSeconds(int seconds, ObjectRef obj) {
    co_await WaitForSeconds{static_cast<float>(seconds)};
    obj.call(&GameObject::setActive, false);
}

REGISTER_TYPE(HealPlayerManager) {
    type.field("_FPSPlayer", &HealPlayerManager::_FPSPlayer)
        .field("Healthcount", &HealPlayerManager::Healthcount)
        .field("sufficientHealth", &HealPlayerManager::sufficientHealth)
        .field("playOnce", &HealPlayerManager::playOnce)
        .operation("HealPlayer", &HealPlayerManager::HealPlayer)
        .operation("PurchaseGernad", &HealPlayerManager::PurchaseGernad)
        .task("RemoveAfterSeconds", &HealPlayerManager::RemoveAfterSeconds);
}
