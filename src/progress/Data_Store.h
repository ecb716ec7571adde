#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// The player's consumables: coins, health boxes, grenades and fortune-wheel spins. Each change is written
// to the preference store at once, so every scene's store starts from the last saved values.
class Data_Store : public platform::Behaviour {
  public:
    float score = 0;       // coins earned since this store was made
    float totalScore = 0;  // the coin balance
    float highscore = 0;
    int TotalHealthPackets = 0;
    int TotalGernade = 0;
    static inline platform::Ref<Data_Store> Instance;
    int TotalSpinTurns = 0;

    void awake() override;
    void start() override;
    void update() override;

    void PurchasCoins(float Amount);
    // Spends only what the balance covers; otherwise nothing changes.
    void ConsumeCoins(float Amount);
    void PurchaseHealthBoxes(int Amount, bool rewarded);
    void pickhealthBox(int Amount);
    void ConsumeHealthBoxes(int Amount);
    void PurchaseGernades(int amount, bool rewarded);
    void ConsumeGernades(int Amount);
    void PurchaseSpinTurns(int Amount);
    void ConsumeSpinTurns(int Amount);
};
