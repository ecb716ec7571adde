#include "bot/BotScreens.h"

#include "bot/BotEyes.h"
#include "bot/BotHands.h"

bool BotScreens::configure(const nlohmann::json& /*settings*/, std::string& /*why*/) {
    return true;
}

bool BotScreens::screenUp(BotEyes& /*eyes*/) {
    return false;
}

void BotScreens::act(BotEyes& /*eyes*/, BotHands& /*hands*/, const BotLevel& /*wanted*/) {}
