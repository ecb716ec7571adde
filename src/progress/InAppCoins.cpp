/*
 * Copies the store's counts onto whichever labels the scene has. Coins are polled every frame,
 * while the other counts are drawn at start and when their update method is called. Each update
 * reads Data_Store::Instance at that moment and leaves its label alone if there is no store.
 */
#include "progress/InAppCoins.h"

#include <string>

#include "frontend/FortuneWheelManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"

using platform::Log;
using platform::Text;

REGISTER_TYPE(InAppCoins) {
    type.field("_CoinsCount", &InAppCoins::_CoinsCount)
        .field("_SpinCount", &InAppCoins::_SpinCount)
        .field("_LivesCount", &InAppCoins::_LivesCount)
        .field("_GrenadeCount", &InAppCoins::_GrenadeCount)
        .instance("_Instance", &InAppCoins::_Instance)
        .field("_FortuneWheelManager", &InAppCoins::_FortuneWheelManager)
        .operation("UpdateCoins", &InAppCoins::UpdateCoins)
        .operation("UpdateSpins", &InAppCoins::UpdateSpins)
        .operation("UpdateLives", &InAppCoins::UpdateLives)
        .operation("Updategrenades", &InAppCoins::Updategrenades);
}

namespace {

// A label that is unset or gone is skipped, so callers need not check; the text is taken by value
// so it can be moved in.
void show(const platform::Ref<Text>& label, std::string text) {
    if (Text* target = label.get()) {
        target->text = std::move(text);
    }
}

}  // namespace

void InAppCoins::awake() {
    // Published here so that the store can reach this object through _Instance once it starts
    // changing counts.
    _Instance = this;
}

void InAppCoins::start() {
    if (_CoinsCount) {
        UpdateCoins();
    }
    // Without a spin label UpdateSpins is not run here, so the wheel is not told at this point
    // either.
    if (_SpinCount) {
        UpdateSpins();
    }
    if (_LivesCount) {
        UpdateLives();
    }
    if (_GrenadeCount) {
        Updategrenades();
    }
}

void InAppCoins::update() {
    if (_CoinsCount) {
        UpdateCoins();
    }
}

void InAppCoins::UpdateCoins() {
    const Data_Store* store = Data_Store::Instance.get();
    Text* label = _CoinsCount.get();
    // Both are needed before anything happens, so a missing label also means no log line.
    if (store == nullptr || label == nullptr) {
        return;
    }
    // A whole balance shows without decimals, a round one without an exponent.
    label->text = platform::displayNumber(store->totalScore);
    Log::log("Total Score=={}", label->text);
}

void InAppCoins::UpdateSpins() {
    if (const Data_Store* store = Data_Store::Instance.get()) {
        show(_SpinCount, platform::displayNumber(store->TotalSpinTurns));
    }
    // The wheel keeps its own spin-count text; it is told even when this scene shows no spins.
    _FortuneWheelManager.call(&FortuneWheelManager::Updatebuttons);
}

void InAppCoins::UpdateLives() {
    if (const Data_Store* store = Data_Store::Instance.get()) {
        // The number comes from the store's field, so the store must change it before calling.
        show(_LivesCount, platform::displayNumber(store->TotalHealthPackets));
    }
}

void InAppCoins::Updategrenades() {
    if (const Data_Store* store = Data_Store::Instance.get()) {
        // Shows TotalGernade as it stands at the call, without reading preferences.
        show(_GrenadeCount, platform::displayNumber(store->TotalGernade));
    }
}
