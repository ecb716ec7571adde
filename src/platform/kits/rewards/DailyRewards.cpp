/*
 * Decides which daily prize may be claimed from two kinds of stored preference: a flag for each
 * claimed day and the date of the last claim. availableDay works the answer out afresh each time,
 * and both ClaimPrize and Refresh rely on it, so the panel caches no claim state. A claim is
 * recorded and logged here, then passed to the listeners as a day number. Listeners and their
 * tokens are static, shared by all panels.
 */
#include "platform/kits/rewards/DailyRewards.h"

#include <cstdio>

#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"

namespace platform {
namespace {

std::string dateOf(const LocalDateTime& moment) {
    char text[16];
    // Zero padding gives each date one spelling, such as 2024-03-05, which matters because dates
    // are compared as text.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", moment.year, moment.month, moment.day);
    return text;
}

}  // namespace

REGISTER_TYPE(DailyReward) {
    type.field("unit", &DailyReward::unit).field("reward", &DailyReward::reward);
}

REGISTER_TYPE(DailyRewards) {
    type.instance("instance", &DailyRewards::instance)
        .field("rewards", &DailyRewards::rewards)
        .field("dayButtons", &DailyRewards::dayButtons)
        .field("keyPrefix", &DailyRewards::keyPrefix)
        .operation("availableDay", &DailyRewards::availableDay)
        .operation("isClaimed", &DailyRewards::isClaimed)
        .operation("ClaimPrize", &DailyRewards::ClaimPrize)
        .operation("Refresh", &DailyRewards::Refresh);
}

std::map<int, DailyRewards::ClaimListener>& DailyRewards::listeners() {
    // Created on first use, so subscribing works even during another file's static initialisation.
    static std::map<int, ClaimListener> registered;
    return registered;
}

void DailyRewards::awake() {
    instance = this;
}

void DailyRewards::onEnable() {
    Refresh();
}

void DailyRewards::onDestroy() {
    // A panel that woke later may have taken the slot, and destroying the older one must not clear
    // it.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

int DailyRewards::subscribeClaimPrize(ClaimListener listener) {
    const int token = nextToken_++;
    listeners()[token] = std::move(listener);
    return token;
}

void DailyRewards::unsubscribeClaimPrize(int token) {
    listeners().erase(token);
}

const DailyReward* DailyRewards::getReward(int day) const {
    if (day < 1 || day > static_cast<int>(rewards.size())) {
        Log::error("daily rewards: no day {} in the table of {} days", day, rewards.size());
        return nullptr;
    }
    // Day 1 is entry 0. The pointer leads into the table itself, so it holds only until the vector
    // is changed.
    return &rewards[static_cast<std::size_t>(day - 1)];
}

std::string DailyRewards::dayKey(int day) const {
    return keyPrefix + std::to_string(day);
}

bool DailyRewards::isClaimed(int day) const {
    return Prefs::getInt(dayKey(day), 0) == 1;
}

int DailyRewards::availableDay() const {
    // Tests equality alone, so after several missed dates the next unclaimed day is offered and
    // the table does not start over.
    if (Prefs::getString(lastDateKey()) == dateOf(Device::localNow())) {
        return 0;
    }
    for (int day = 1; day <= static_cast<int>(rewards.size()); ++day) {
        if (!isClaimed(day)) {
            return day;
        }
    }
    return 0;
}

void DailyRewards::ClaimPrize(int day) {
    // Looked up before the availability test because availableDay returns 0 for "none": day 0
    // would match that, but is already turned away here.
    const DailyReward* prize = getReward(day);
    if (prize == nullptr) {
        return;
    }
    if (day != availableDay()) {
        Log::log("daily rewards: day {} cannot be claimed now", day);
        return;
    }
    // Both preferences are written before Refresh and the listeners run, so the buttons show the
    // new state and a listener asking availableDay sees this claim.
    Prefs::setInt(dayKey(day), 1);
    Prefs::setString(lastDateKey(), dateOf(Device::localNow()));
    Log::log("daily rewards: day {} claimed: {} {}", day, prize->reward, prize->unit);
    Refresh();
    // A copy, so that a listener may subscribe or unsubscribe while it hears the claim.
    const auto current = listeners();
    // Walking the copy also means that a listener removed during the loop still hears this claim.
    for (const auto& [token, listener] : current) {
        listener(day);
    }
}

void DailyRewards::Refresh() {
    const int available = availableDay();
    for (std::size_t i = 0; i < dayButtons.size(); ++i) {
        if (GameObject* object = dayButtons[i].get()) {
            if (auto* button = object->getComponent<Button>()) {
                // Button 0 stands for day 1; when available is 0, no button matches and all are
                // disabled.
                button->interactable = static_cast<int>(i) + 1 == available;
            }
        }
    }
}

}  // namespace platform
