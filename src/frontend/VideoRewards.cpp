#include "frontend/VideoRewards.h"

#include <utility>

#include "ads/AdManager.h"
#include "frontend/ConnectionavailabiltyModified.h"
#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "progress/Data_Store.h"
#include "progress/PrefKeys.h"

using namespace platform;

namespace {

// Offline the offer's own button has already raised the no-network panel; no video is asked for.
bool offline() {
    ConnectionavailabiltyModified* check = ConnectionavailabiltyModified::share.get();
    if (check == nullptr) {
        check = Engine::current().world().findObjectOfType<ConnectionavailabiltyModified>();
    }
    return check != nullptr && !check->InternetConectionAvailable();
}

bool shortagePanelOpen() {
    const UnsufficienctAmountPanel* panel = UnsufficienctAmountPanel::share.get();
    const GameObject* shown = panel != nullptr ? panel->thisPanel.get() : nullptr;
    return shown != nullptr && shown->activeInHierarchy();
}

}  // namespace

void VideoRewards::watch(int sequenceNo, std::function<void()> grant) {
    Morvane::AdManager* ads = Singleton<Morvane::AdManager>::Instance();
    if (ads == nullptr) {
        Log::error("video rewards: no ad manager to show a rewarded video, so nothing is granted");
        return;
    }
    Morvane::AdManager::OnRewardEarned = std::move(grant);
    ads->ExecuteSequence_Rewarded(sequenceNo);
}

void VideoRewards::WatchForCoins() {
    offer(Item::Coins, false);
}

void VideoRewards::WatchForGrenades() {
    offer(Item::Grenades, false);
}

void VideoRewards::WatchForHealthBoxes() {
    offer(Item::HealthBoxes, false);
}

void VideoRewards::WatchForShortage() {
    // The same order as the panel's icon: health over grenades over coins.
    if (Prefs::getInt(PrefKeys::Health) == 1) {
        offer(Item::HealthBoxes, true);
    } else if (Prefs::getInt(PrefKeys::Gernades) == 1) {
        offer(Item::Grenades, true);
    } else if (Prefs::getInt(PrefKeys::Coins) == 1) {
        offer(Item::Coins, true);
    } else {
        Log::error("video rewards \"{}\": the insufficient-funds panel is open for no item",
                   gameObject().id());
    }
}

void VideoRewards::offer(Item item, bool closesShortage) {
    if (offline()) {
        return;
    }
    if (!closesShortage && !shortagePanelOpen()) {
        // The store's offers share the panel's item flags; left set, a later shortage would show and
        // reward this item instead of its own. (Offline the no-network panel clears them when it closes.)
        Prefs::setInt(PrefKeys::Health, 0);
        Prefs::setInt(PrefKeys::Gernades, 0);
        Prefs::setInt(PrefKeys::Coins, 0);
    }
    // Held by handle: a video that ends after this screen has gone grants nothing rather than reach a
    // destroyed screen.
    const Ref<VideoRewards> self = this;
    watch(RewardedSequence, [self, item, closesShortage] {
        self.call([&](const VideoRewards& rewards) { rewards.grant(item, closesShortage); });
    });
}

void VideoRewards::grant(Item item, bool closesShortage) const {
    Data_Store* store = Data_Store::Instance.get();
    if (store == nullptr) {
        Log::error("video rewards \"{}\": no economy store to grant the reward to", gameObject().id());
        return;
    }
    switch (item) {
        case Item::Coins:
            store->PurchasCoins(CoinsReward);
            break;
        case Item::Grenades:
            store->PurchaseGernades(GrenadesReward, true);
            break;
        case Item::HealthBoxes:
            store->PurchaseHealthBoxes(HealthBoxesReward, true);
            break;
    }
    if (closesShortage) {
        UnsufficienctAmountPanel::share.call(&UnsufficienctAmountPanel::closeUnsuffienPanel);
    }
}

REGISTER_TYPE(VideoRewards) {
    type.field("CoinsReward", &VideoRewards::CoinsReward)
        .field("GrenadesReward", &VideoRewards::GrenadesReward)
        .field("HealthBoxesReward", &VideoRewards::HealthBoxesReward)
        .field("RewardedSequence", &VideoRewards::RewardedSequence)
        .operation("WatchForCoins", &VideoRewards::WatchForCoins)
        .operation("WatchForGrenades", &VideoRewards::WatchForGrenades)
        .operation("WatchForHealthBoxes", &VideoRewards::WatchForHealthBoxes)
        .operation("WatchForShortage", &VideoRewards::WatchForShortage);
}
