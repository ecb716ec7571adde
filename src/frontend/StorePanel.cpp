/*
 * Sells grenades and health boxes against the coin total in Data_Store and shows the counts owned.
 * A purchase tests the balance against the panel's own price, then either asks Data_Store to carry
 * it out or sets the item's flag and opens the insufficient-funds panel. That panel stops time, so
 * update leaves the labels alone until it is closed.
 */
#include "frontend/StorePanel.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/DisplayNumber.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Reads 0 without a store, so a purchase with a price and amount of zero or more is then refused.
float balance() {
    const Data_Store* store = Data_Store::Instance.get();
    return store != nullptr ? store->totalScore : 0;
}

// Sets the shortage's flag and opens the insufficient-funds panel on it.
void shortOf(std::string_view flag) {
    // The flag goes first, since ShowUnsuffienPanel reads it to pick the icon.
    Prefs::setInt(flag, 1);
    UnsufficienctAmountPanel::share.call(&UnsufficienctAmountPanel::ShowUnsuffienPanel);
}

}  // namespace

void StorePanel::update() {
    if (Time::timeScale() == 0) {
        return;
    }
    if (const Data_Store* store = Data_Store::Instance.get()) {
        GernaCount.call([&](Text& label) { label.text = displayNumber(store->TotalGernade); });
        HealthPackets.call([&](Text& label) { label.text = displayNumber(store->TotalHealthPackets); });
    }
}

void StorePanel::PurchaseGernade(int amount) {
    // At a price of 50, three grenades cost 150: a balance of 150 is refused and 151 passes.
    if (balance() - GernadPrice * static_cast<float>(amount) > 0) {
        Data_Store::Instance.call(&Data_Store::PurchaseGernades, amount, false);
        // The running total stops at the int range rather than wrap round on a damaged store.
        const long long bought = static_cast<long long>(Prefs::getInt(PrefKeys::PurchaseGrenades)) + amount;
        // With 2147483640 stored, buying 10 stores 2147483647. The sum is made in long long
        // because in int it would overflow before the clamp could act.
        Prefs::setInt(PrefKeys::PurchaseGrenades,
                      static_cast<int>(std::clamp<long long>(bought, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max())));
    } else {
        shortOf(PrefKeys::Gernades);
    }
    Log::log("StoreController.Instance.totalScore =={}", displayNumber(balance()));
}

void StorePanel::PurchaseMeidKit(int amount) {
    // The same strict test as for grenades, but no running total of purchases is kept here.
    if (balance() - MidKitPrice * static_cast<float>(amount) > 0) {
        Data_Store::Instance.call(&Data_Store::PurchaseHealthBoxes, amount, false);
    } else {
        shortOf(PrefKeys::Health);
    }
}

void StorePanel::CloseBtnClick() {
    CurrentPanel.call(&GameObject::setActive, false);
    PreviousPanel.call(&GameObject::setActive, true);
}

REGISTER_TYPE(StorePanel) {
    type.field("GernadPrice", &StorePanel::GernadPrice)
        .field("MidKitPrice", &StorePanel::MidKitPrice)
        .field("GernaCount", &StorePanel::GernaCount)
        .field("HealthPackets", &StorePanel::HealthPackets)
        .field("CurrentPanel", &StorePanel::CurrentPanel)
        .field("PreviousPanel", &StorePanel::PreviousPanel)
        .operation("PurchaseGernade", &StorePanel::PurchaseGernade)
        .operation("PurchaseMeidKit", &StorePanel::PurchaseMeidKit)
        .operation("CloseBtnClick", &StorePanel::CloseBtnClick);
}
