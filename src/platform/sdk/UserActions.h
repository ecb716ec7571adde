#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace platform {

// What the user can do to what the SDKs put on the phone's screen. The window's overlay and the demo bot act
// through here alike, so a recording of a run can hold these acts and a replay make them again.
enum class UserAction { CloseAd, WatchAd, AcceptConsent, DeclineConsent, LeaveReview, ClickBanner };

class UserActions {
  public:
    // Told of every act that took, with the banner's place for ClickBanner (in the order banners went up).
    using Observer = std::function<void(UserAction action, int banner)>;

    // True when there was something to act on.
    static bool perform(UserAction action, int banner = 0);
    static void setObserver(Observer observer) { observer_ = std::move(observer); }

    // Each act's name in words ("close-ad", "click-banner"), as a recording writes it, and back.
    [[nodiscard]] static std::string_view name(UserAction action);
    [[nodiscard]] static std::optional<UserAction> named(std::string_view name);

  private:
    static inline Observer observer_;
};

}  // namespace platform
