#pragma once

#include <string>
#include <string_view>

#include "platform/device/LocalDateTime.h"

namespace platform {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// The phone's services as the game sees them. Headless, every one is simulated: the network is whatever the
// console says, and opening a web address, quitting and sharing are only recorded.
class Device {
  public:
    [[nodiscard]] static Reachability internetReachability() { return reachability_; }
    static void setInternetReachability(Reachability reachability) { reachability_ = reachability; }

    // Opens an http, https or market address in the desktop's opener (headless: only records it). Anything
    // else, empty or malformed is refused with one error line: nothing is opened or recorded.
    static bool openUrl(const std::string& address);
    // Whether the address is one openUrl takes; why not, when it is not.
    [[nodiscard]] static bool acceptableUrl(std::string_view address, std::string& why);
    // Set by the window: addresses then go to the opener program, started directly with the address as its
    // one argument (never through a shell).
    static void setWindowed(bool windowed) { windowed_ = windowed; }
    [[nodiscard]] static bool windowed() { return windowed_; }
    static void setUrlOpener(std::string program) { urlOpener_ = std::move(program); }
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
    static bool startOpener(const std::string& program, const std::string& address);

    static inline Reachability reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    static inline std::string lastOpenedUrl_;
    static inline bool windowed_ = false;
    static inline std::string urlOpener_ = "xdg-open";
    static inline std::string lastSharedText_;
    static inline bool quitRequested_ = false;
    // The clock: a wall-clock second count and the real time at which it held.
    static inline double clockBase_ = 0;
    static inline double clockSetAt_ = 0;
};

}  // namespace platform
