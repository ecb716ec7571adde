#include "frontend/IntegrationDailyRewards.h"

#include <algorithm>
#include <climits>

#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/rewards/DailyRewards.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/PrefKeys.h"

using namespace platform;

void IntegrationDailyRewards::onEnable() {
    // The listener list outlives scenes, so it holds a reference that reads empty once this hook is gone.
    const Ref<IntegrationDailyRewards> self(this);
    subscription_ = DailyRewards::subscribeClaimPrize(
        [self](int day) { self.call(&IntegrationDailyRewards::OnClaimPrizeDailyRewards, day); });
}

void IntegrationDailyRewards::onDisable() {
    DailyRewards::unsubscribeClaimPrize(subscription_);
    subscription_ = 0;
}

void IntegrationDailyRewards::OnClaimPrizeDailyRewards(int day) {
    DailyRewards* panel = DailyRewards::instance.get();
    if (panel == nullptr) {
        Log::error("daily rewards: no panel to look day {} up in", day);
        return;
    }
    const DailyReward* reward = panel->getReward(day);  // says why itself when there is no such day
    if (reward == nullptr) {
        return;
    }
    Log::log("Daily reward of day {}: {} {}", day, reward->reward, reward->unit);
    // Widened, so that a damaged store near the int range's end stops there instead of overflowing.
    const long long sum = static_cast<long long>(Prefs::getInt(PrefKeys::MyRewardKey)) + reward->reward;
    Prefs::setInt(PrefKeys::MyRewardKey, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

REGISTER_TYPE(IntegrationDailyRewards) {
    type.operation("OnClaimPrizeDailyRewards", &IntegrationDailyRewards::OnClaimPrizeDailyRewards);
}
