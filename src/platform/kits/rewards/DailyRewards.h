#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {

// One day's prize of the daily-rewards panel: what it is ("coins", "grenades") and how many.
struct DailyReward {
    std::string unit;
    int reward = 0;
};

// The daily-rewards kit's panel: a prize table, one entry a day (day 1 first), each day claimed once, at most
// one claim per local calendar date, in order. Claimed days and the date of the last claim are kept in the
// preference store under the panel's own keys, so a reinstall of the panel keeps the player's streak.
class DailyRewards : public Behaviour {
  public:
    using ClaimListener = std::function<void(int day)>;

    static inline Ref<DailyRewards> instance;

    std::vector<DailyReward> rewards;
    // The claim button of each day, same order; only the day that can be claimed now is interactable.
    std::vector<Ref<GameObject>> dayButtons;
    // Keys: prefix + day number for each claimed day (1), prefix + "LastDate" for the last claim's date.
    std::string keyPrefix = "DailyRewards.";

    void awake() override;
    void onEnable() override;
    void onDestroy() override;

    // Listeners hear every claim, wherever they were added from; the token removes one again.
    static int subscribeClaimPrize(ClaimListener listener);
    static void unsubscribeClaimPrize(int token);

    // The prize of a day of the table; none (and one error line) for a day outside it.
    [[nodiscard]] const DailyReward* getReward(int day) const;
    [[nodiscard]] bool isClaimed(int day) const;
    // The day that may be claimed now: the first unclaimed one, unless a prize was already claimed today;
    // 0 when there is none.
    [[nodiscard]] int availableDay() const;
    // Claims the day's prize when it is the available day, then tells the listeners. A day outside the
    // table is one error line; a day that cannot be claimed now is one log line; neither changes anything.
    void ClaimPrize(int day);
    // Sets the day buttons from what can be claimed now.
    void Refresh();

  private:
    [[nodiscard]] std::string dayKey(int day) const;
    [[nodiscard]] std::string lastDateKey() const { return keyPrefix + "LastDate"; }

    static std::map<int, ClaimListener>& listeners();
    static inline int nextToken_ = 1;
};

}  // namespace platform
