#include "platform/device/Device.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

LocalDateTime machineLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        return {};
    }
    LocalDateTime moment;
    moment.year = local.tm_year + 1900;
    moment.month = local.tm_mon + 1;
    moment.day = local.tm_mday;
    moment.hour = local.tm_hour;
    moment.minute = local.tm_min;
    moment.second = std::min(local.tm_sec, 59);  // a leap second reads as the one before it
    return moment;
}

}  // namespace

void Device::openUrl(const std::string& address) {
    // The real opener comes with the window; headless, the request is the whole effect.
    lastOpenedUrl_ = address;
    Log::log("device: open {}", address);
}

void Device::quit() {
    quitRequested_ = true;
    Log::log("device: quit requested");
}

LocalDateTime Device::localNow() {
    const double elapsed = Time::realtimeSinceStartup() - clockSetAt_;
    return LocalDateTime::fromSecondsSinceEpoch(static_cast<std::int64_t>(std::floor(clockBase_ + elapsed)));
}

bool Device::setLocalClock(const LocalDateTime& moment) {
    if (!moment.valid()) {
        Log::error("device: local clock {} refused: no such date and time", moment.format());
        return false;
    }
    clockBase_ = static_cast<double>(moment.secondsSinceEpoch());
    clockSetAt_ = Time::realtimeSinceStartup();
    return true;
}

void Device::reset() {
    reachability_ = Reachability::ReachableViaLocalAreaNetwork;
    lastOpenedUrl_.clear();
    lastSharedText_.clear();
    quitRequested_ = false;
    clockBase_ = static_cast<double>(machineLocalTime().secondsSinceEpoch());
    clockSetAt_ = Time::realtimeSinceStartup();
}

REGISTER_ENUM(Reachability, {{"NotReachable", Reachability::NotReachable},
                             {"ReachableViaCarrierDataNetwork", Reachability::ReachableViaCarrierDataNetwork},
                             {"ReachableViaLocalAreaNetwork", Reachability::ReachableViaLocalAreaNetwork}});

// The console reads and drives the simulated device as Device.internetReachability and so on.
REGISTER_TYPE(Device) {
    type.staticProperty("internetReachability", &Device::internetReachability,
                        &Device::setInternetReachability)
        .staticProperty("lastOpenedUrl", &Device::lastOpenedUrl)
        .staticProperty("lastSharedText", &Device::lastSharedText, &Device::recordSharedText)
        .staticProperty("quitRequested", &Device::quitRequested)
        .staticProperty("localNow", &Device::localNow)
        .staticOperation("openUrl", &Device::openUrl)
        .staticOperation("quit", &Device::quit);
}

}  // namespace platform
