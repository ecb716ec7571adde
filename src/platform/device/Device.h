#pragma once

#include <string>

#include "platform/device/LocalDateTime.h"

namespace platform {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The phone's services as the game sees them. Headless, every one is simulated: the network is whatever the
// console says, and opening a web address, quitting and sharing are only recorded.
class Device {
  public:
    [[nodiscard]] static Reachability internetReachability() { return reachability_; }
    static void setInternetReachability(Reachability reachability) { reachability_ = reachability; }

    static void openUrl(const std::string& address);
    [[nodiscard]] static std::string lastOpenedUrl() { return lastOpenedUrl_; }
    static void quit();
    [[nodiscard]] static bool quitRequested() { return quitRequested_; }
    // The share plugin records what it was asked to share.
    static void recordSharedText(std::string text) { lastSharedText_ = std::move(text); }
    [[nodiscard]] static std::string lastSharedText() { return lastSharedText_; }

    // The local date and time: from the last setLocalClock (else the machine's clock when the engine
    // started), advanced by the real time that has passed since.
    [[nodiscard]] static LocalDateTime localNow();
    // Refused, with one error line, for a moment that does not exist; dayOfWeek is worked out from the date.
    static bool setLocalClock(const LocalDateTime& moment);

    // Back to a fresh start: online over the local network, nothing recorded, the machine's clock.
    static void reset();

  private:
    static inline Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    static inline std::string lastOpenedUrl_;
    static inline std::string lastSharedText_;
    static inline bool quitRequested_ = false;
    // The clock: a wall-clock second count and the real time at which it held.
    static inline double clockBase_ = 0;
    static inline double clockSetAt_ = 0;
};

}  // namespace platform
