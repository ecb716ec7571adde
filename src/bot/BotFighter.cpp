#include "bot/BotFighter.h"

#include "bot/BotEyes.h"
#include "bot/BotHands.h"

bool BotFighter::configure(const nlohmann::json& /*settings*/, std::string& /*why*/) {
    return true;
}

void BotFighter::beginLevel(BotEyes& /*eyes*/) {}

void BotFighter::act(BotEyes& /*eyes*/, BotHands& /*hands*/) {}
