#include "platform/device/Device.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/core/PlatformServices.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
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

// Openers run on their own; those that have ended are collected at the next start, so none is left as a
// zombie for long. Only our own children are waited for.
std::vector<pid_t>& runningOpeners() {
    static std::vector<pid_t> openers;
    return openers;
}

void collectOpeners() {
    std::erase_if(runningOpeners(), [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool Device::startOpener(const std::string& program, const std::string& address) {
    collectOpeners();
    // The address is the opener's one argument, handed straight to it: no shell ever reads it.
    std::string programArgument = program;
    std::string addressArgument = address;
    std::vector<char*> arguments{programArgument.data(), addressArgument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments.data(), environ);
    if (failed != 0) {
        Log::error("device: could not start {} to open {}: {}", program, address, std::strerror(failed));
        return false;
    }
    runningOpeners().push_back(child);
    return true;
}

bool Device::acceptableUrl(std::string_view address, std::string& why) {
    if (address.empty()) {
        why = "the address is empty";
        return false;
    }
    // Printable ASCII only: a space, a line break or a control character has no place in an address, and
    // would let one address pass for another in the log.
    for (const char c : address) {
        if (c <= ' ' || c > '~') {
            why = "the address holds a space or a character that is not printable ASCII";
            return false;
        }
    }
    const std::size_t colon = address.find(':');
    std::string scheme(address.substr(0, colon == std::string_view::npos ? 0 : colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "market") {
        why = scheme.empty() ? "the address has no scheme" : "the scheme \"" + scheme + "\" is not opened";
        return false;
    }
    // What follows the scheme: "//" and at least a host (or, for market, a path such as details?id=...).
    const std::string_view rest = address.substr(colon + 1);
    const std::string_view afterSlashes = rest.starts_with("//") ? rest.substr(2) : std::string_view{};
    if (afterSlashes.substr(0, afterSlashes.find_first_of("/?#")).empty()) {
        why = "the address has no host after \"" + scheme + "://\"";
        return false;
    }
    return true;
}

bool Device::openUrl(const std::string& address) {
    std::string why;
    if (!acceptableUrl(address, why)) {
        Log::error("device: not opening \"{}\": {}", values::escape(address), why);
        return false;
    }
    if (windowed_ && !startOpener(urlOpener_, address)) {
        return false;
    }
    lastOpenedUrl_ = address;
    Log::log("device: open {}", address);
    return true;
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
    windowed_ = false;
    urlOpener_ = "xdg-open";
    lastSharedText_.clear();
    quitRequested_ = false;
    clockBase_ = static_cast<double>(machineLocalTime().secondsSinceEpoch());
    clockSetAt_ = Time::realtimeSinceStartup();
}

namespace {

// Every engine starts from the start values.
const bool resetWithEngine = PlatformServices::add({"device", &Device::reset, nullptr});

}  // namespace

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
