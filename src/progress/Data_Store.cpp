/*
 * Keeps the player's coins, health boxes, grenades and spins in fields mirrored to preferences.
 * Saved values are read in awake and start, and later changes update a field and write it back.
 * Paid purchases charge through ConsumeCoins, while rewarded ones skip it. Spin changes and
 * picked-up health boxes also tell InAppCoins to redraw.
 */
#include "progress/Data_Store.h"

#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/InAppCoins.h"
#include "progress/PrefKeys.h"

using platform::Log;
using platform::Prefs;

namespace {

// Every paid grenade and health box costs this, whatever the store panel shows for its own test.
constexpr float kPricePerItem = 100;

// Worked out in float, the type of the balance, so that no amount can overflow an int.
float priceOf(int amount) {
    // Three items come to 300 coins.
    return static_cast<float>(amount) * kPricePerItem;
}

}  // namespace

REGISTER_TYPE(Data_Store) {
    type.field("score", &Data_Store::score)
        .field("totalScore", &Data_Store::totalScore)
        .field("highscore", &Data_Store::highscore)
        .field("TotalHealthPackets", &Data_Store::TotalHealthPackets)
        .field("TotalGernade", &Data_Store::TotalGernade)
        .instance("Instance", &Data_Store::Instance)
        .field("TotalSpinTurns", &Data_Store::TotalSpinTurns)
        .operation("PurchasCoins", &Data_Store::PurchasCoins)
        .operation("ConsumeCoins", &Data_Store::ConsumeCoins)
        .operation("PurchaseHealthBoxes", &Data_Store::PurchaseHealthBoxes)
        .operation("pickhealthBox", &Data_Store::pickhealthBox)
        .operation("ConsumeHealthBoxes", &Data_Store::ConsumeHealthBoxes)
        .operation("PurchaseGernades", &Data_Store::PurchaseGernades)
        .operation("ConsumeGernades", &Data_Store::ConsumeGernades)
        .operation("PurchaseSpinTurns", &Data_Store::PurchaseSpinTurns)
        .operation("ConsumeSpinTurns", &Data_Store::ConsumeSpinTurns);
}

void Data_Store::awake() {
    Instance = this;
    // Spins must be loaded before start, which adds two to this total: 5 saved become 7.
    TotalSpinTurns = Prefs::getInt(PrefKeys::TotalSpinTurns);
}

void Data_Store::start() {
    Instance = this;
    highscore = Prefs::getFloat(PrefKeys::HighScore);
    totalScore = Prefs::getFloat(PrefKeys::TotalScore);
    TotalHealthPackets = Prefs::getInt(PrefKeys::HealthBoxes);
    // Read before the grant below, because a rewarded purchase adds to this field: 4 saved and 3
    // granted give 8 - 1 = 7, which is saved as the new total.
    TotalGernade = Prefs::getInt(PrefKeys::PurchaseGrenade);
    // Bought and granted grenades are added again at every start: the running total is never reset.
    PurchaseGernades(Prefs::getInt(PrefKeys::PurchaseGrenades), true);
    PurchaseSpinTurns(2);
}

void Data_Store::update() {
    // Compares the coins earned by this store, not the balance, so spending never affects the high
    // score; preferences are written only when the record is beaten.
    if (score > highscore) {
        highscore = score;
        Prefs::setFloat(PrefKeys::HighScore, highscore);
    }
    Log::log("Total Grenades=={}", Prefs::getInt(PrefKeys::PurchaseGrenade));
}

void Data_Store::PurchasCoins(float Amount) {
    // Earning raises both counters, but spending lowers only totalScore.
    score += Amount;
    totalScore += Amount;
    Prefs::setFloat(PrefKeys::TotalScore, totalScore);
}

void Data_Store::ConsumeCoins(float Amount) {
    const float remaining = totalScore - Amount;
    // A balance of 300 covers a price of 300 and drops to 0; with 250 the remainder is -50, so
    // nothing is changed or saved.
    if (remaining >= 0) {
        totalScore = remaining;
        Prefs::setFloat(PrefKeys::TotalScore, remaining);
    }
}

void Data_Store::PurchaseHealthBoxes(int Amount, bool rewarded) {
    TotalHealthPackets += Amount;
    if (!rewarded) {
        ConsumeCoins(priceOf(Amount));
    }
    Prefs::setInt(PrefKeys::HealthBoxes, TotalHealthPackets);
}

void Data_Store::pickhealthBox(int Amount) {
    TotalHealthPackets += Amount;
    Log::log("TotalHealthPackets");
    Prefs::setInt(PrefKeys::HealthBoxes, TotalHealthPackets);
    // Called after the field changes, because UpdateLives reads TotalHealthPackets from the store.
    InAppCoins::_Instance.call(&InAppCoins::UpdateLives);
}

void Data_Store::ConsumeHealthBoxes(int Amount) {
    // An exact spend is allowed: using 2 of 2 leaves 0, while asking for 3 changes nothing.
    if (TotalHealthPackets - Amount >= 0) {
        TotalHealthPackets -= Amount;
        Prefs::setInt(PrefKeys::HealthBoxes, TotalHealthPackets);
    }
}

void Data_Store::PurchaseGernades(int amount, bool rewarded) {
    int count = 0;
    // A reward builds on the field, a paid purchase on the saved count; both then set field and
    // preference to the same result.
    if (rewarded) {
        count = TotalGernade + amount;
    } else {
        ConsumeCoins(priceOf(amount));
        count = Prefs::getInt(PrefKeys::PurchaseGrenade) + amount;
    }
    TotalGernade = count;
    Prefs::setInt(PrefKeys::PurchaseGrenade, count);
}

void Data_Store::ConsumeGernades(int Amount) {
    // Starts from the saved count rather than the field. With 2 saved, using 3 leaves 2, and the
    // field is still brought into line with it.
    int count = Prefs::getInt(PrefKeys::PurchaseGrenade);
    if (count - Amount >= 0) {
        count -= Amount;
    }
    TotalGernade = count;
    Prefs::setInt(PrefKeys::PurchaseGrenade, count);
}

void Data_Store::PurchaseSpinTurns(int Amount) {
    TotalSpinTurns += Amount;
    Prefs::setInt(PrefKeys::TotalSpinTurns, TotalSpinTurns);
    // The new total must be in place first, since UpdateSpins takes it from the store's field.
    InAppCoins::_Instance.call(&InAppCoins::UpdateSpins);
}

void Data_Store::ConsumeSpinTurns(int Amount) {
    TotalSpinTurns -= Amount;
    Prefs::setInt(PrefKeys::TotalSpinTurns, TotalSpinTurns);
    InAppCoins::_Instance.call(&InAppCoins::UpdateSpins);
}
