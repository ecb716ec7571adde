/*
 * Turns the words of a `sim` command into calls on the simulated platform, consent, ads and review
 * classes, and what comes of them into a SimAnswer. simControls() maps the first word to a
 * handler, which gets the remaining words as a span. Wrong words are refused with a usage line
 * before any setter runs, so a mistyped command changes nothing. No settings are kept here: they
 * live in the static members of the classes called.
 */
#include "platform/sdk/SimControls.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/Application.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/mobileads/MobileAdsSimulation.h"

namespace platform {
namespace {

using Words = std::span<const std::string>;
using mobileads::MobileAdsSimulation;

// The match is exact, so "On" or "1" gives nullopt. Callers have to test for presence before
// reading the value, because "off" is a present false and not a missing answer.
std::optional<bool> onOff(const std::string& word) {
    if (word == "on") {
        return true;
    }
    if (word == "off") {
        return false;
    }
    return std::nullopt;
}

// Fill is spelt with digits: `sim ads unity fill on` ends here as nullopt and is answered with the
// usage line.
std::optional<bool> zeroOne(const std::string& word) {
    if (word == "1") {
        return true;
    }
    if (word == "0") {
        return false;
    }
    return std::nullopt;
}

// Reads the whole word as a finite number of seconds from 0 up, with a point as decimal sign
// whatever the locale.
std::optional<double> seconds(const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    const auto [last, error] = std::from_chars(word.data(), end, value);
    // from_chars stops at the first character it cannot use and still reports success, so "0.5s"
    // yields 0.5 with last at the "s"; comparing last with end refuses it. It also accepts "inf"
    // and "nan", which isfinite turns away. An empty word already fails with an error code.
    if (error != std::errc{} || last != end || !std::isfinite(value) || value < 0) {
        return std::nullopt;
    }
    return value;
}

SimAnswer platformControl(Words words) {
    // The count is tested first so that words[0] is not read from an empty span. A wrong count and
    // an unknown name both end as nullopt and share one usage answer.
    const auto platform = words.size() == 1 ? Application::platformNamed(words[0]) : std::nullopt;
    if (!platform) {
        return SimAnswer::error("usage: sim platform android|iphone|other");
    }
    Application::setPlatform(*platform);
    return SimAnswer::ok();
}

SimAnswer consentControl(Words words) {
    static constexpr std::string_view kUsage =
        "usage: sim consent required|notrequired|obtained|update-error on|off|form|accept|decline|error";
    // The one form with two words is handled before the check for a single word below.
    // "update-error" without on or off passes that check, matches nothing and reaches the usage
    // line at the end.
    if (words.size() == 2 && words[0] == "update-error") {
        const auto failing = onOff(words[1]);
        if (!failing) {
            return SimAnswer::error(kUsage);
        }
        ConsentInformation::setUpdateError(*failing);
        return SimAnswer::ok();
    }
    if (words.size() != 1) {
        return SimAnswer::error(kUsage);
    }
    const std::string& word = words[0];
    if (word == "required" || word == "notrequired" || word == "obtained") {
        // The last arm has no test of its own: it means "obtained" only because the condition
        // above lets in just three words. A word added there needs an arm here too, or it would
        // set Obtained.
        ConsentInformation::setRegionStatus(word == "required"      ? ConsentStatus::Required
                                            : word == "notrequired" ? ConsentStatus::NotRequired
                                                                    : ConsentStatus::Obtained);
        return SimAnswer::ok();
    }
    if (word == "form") {
        return SimAnswer::value(ConsentForm::showing() ? "showing" : "none");
    }
    if (word == "accept" || word == "decline" || word == "error") {
        const auto answer = word == "accept"    ? ConsentForm::Answer::Accept
                            : word == "decline" ? ConsentForm::Answer::Decline
                                                : ConsentForm::Answer::Error;
        // The answer depends on a form being up: false from ConsentForm::answer becomes a refusal,
        // so a script notices that it answered too early.
        return ConsentForm::answer(answer) ? SimAnswer::ok() : SimAnswer::error("no consent form is showing");
    }
    return SimAnswer::error(kUsage);
}

SimAnswer adsControl(Words words) {
    static constexpr std::string_view kUsage =
        "usage: sim ads admob|unity fill 0|1 | latency SECONDS | init-error on|off | show-error on|off";
    if (words.size() != 3 || (words[0] != "admob" && words[0] != "unity")) {
        return SimAnswer::error(kUsage);
    }
    // False can stand for unity because the check above has refused every other network name.
    const bool admob = words[0] == "admob";
    const std::string& setting = words[1];
    if (setting == "fill") {
        const auto fill = zeroOne(words[2]);
        if (!fill) {
            return SimAnswer::error(kUsage);
        }
        admob ? MobileAdsSimulation::setFill(*fill) : UnityAds::setFill(*fill);
        return SimAnswer::ok();
    }
    if (setting == "latency") {
        const auto latency = seconds(words[2]);
        if (!latency) {
            return SimAnswer::error("usage: sim ads admob|unity latency SECONDS, a number of seconds from 0");
        }
        // Both arms of a conditional must agree in type. UnityAds::setLatency returns void, so the
        // cast drops whatever the other setter returns.
        admob ? static_cast<void>(MobileAdsSimulation::setLatency(*latency)) : UnityAds::setLatency(*latency);
        return SimAnswer::ok();
    }
    if (setting == "init-error" || setting == "show-error") {
        const auto failing = onOff(words[2]);
        if (!failing) {
            return SimAnswer::error(kUsage);
        }
        if (setting == "init-error") {
            admob ? MobileAdsSimulation::setInitError(*failing) : UnityAds::setInitError(*failing);
        } else {
            admob ? MobileAdsSimulation::setShowError(*failing) : UnityAds::setShowError(*failing);
        }
        return SimAnswer::ok();
    }
    return SimAnswer::error(kUsage);
}

SimAnswer adControl(Words words) {
    if (words.size() == 1 && words[0] == "showing") {
        return SimAnswer::value(AdScreen::showing());
    }
    if (words.size() == 1 && (words[0] == "close" || words[0] == "watch")) {
        // Both calls report whether there was an ad to act on, and that decides between ok and the
        // refusal below.
        const bool done = words[0] == "close" ? AdScreen::close() : AdScreen::watchToEnd();
        return done ? SimAnswer::ok() : SimAnswer::error("no full-screen ad is showing");
    }
    return SimAnswer::error("usage: sim ad showing|close|watch");
}

SimAnswer bannersControl(Words words) {
    if (!words.empty()) {
        return SimAnswer::error("usage: sim banners");
    }
    // Sorted, so that the answer does not hang on which banner's load came back first.
    std::vector<std::string> labels = AdScreen::bannerLabels();
    std::sort(labels.begin(), labels.end());
    // With no banners the join would give an empty text, so "none" is answered instead.
    return SimAnswer::value(labels.empty() ? "none" : fmt::format("{}", fmt::join(labels, " ")));
}

SimAnswer nativeControl(Words words) {
    if (words.size() != 1 || (words[0] != "loaded" && words[0] != "failed")) {
        return SimAnswer::error("usage: sim native loaded|failed");
    }
    MobileAdsSimulation::setNativeFill(words[0] == "loaded");
    return SimAnswer::ok();
}

// "dialog" and "dismiss" concern the dialog that is up now, while "ok" and "error" set how later
// calls of the review service end.
SimAnswer reviewControl(Words words) {
    static constexpr std::string_view kUsage = "usage: sim review ok|error|dialog|dismiss";
    if (words.size() != 1) {
        return SimAnswer::error(kUsage);
    }
    if (words[0] == "dialog") {
        return SimAnswer::value(ReviewManager::dialogShowing() ? "showing" : "none");
    }
    if (words[0] == "dismiss") {
        return ReviewManager::dismissDialog() ? SimAnswer::ok()
                                              : SimAnswer::error("no review dialog is showing");
    }
    if (words[0] != "ok" && words[0] != "error") {
        return SimAnswer::error(kUsage);
    }
    // The flag is read by the request and again by the launch, so a flow granted under "ok" still
    // fails to launch if "error" is set in between. A dialog already showing stays up.
    ReviewManager::setFailing(words[0] == "error");
    return SimAnswer::ok();
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the reference may be
// kept. std::less<> lets a string_view be looked up without making a std::string.
const std::map<std::string, SimControl, std::less<>>& simControls() {
    static const std::map<std::string, SimControl, std::less<>> controls{
        {"platform", platformControl}, {"consent", consentControl},
        {"ads", adsControl},           {"ad", adControl},
        {"banners", bannersControl},   {"native", nativeControl},
        {"review", reviewControl}};
    return controls;
}

}  // namespace platform
