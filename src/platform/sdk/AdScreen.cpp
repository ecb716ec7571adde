/*
 * Keeps the simulated screen's state in static members: one optional full-screen ad and a list of
 * banners. Networks put things up and keep the token they get back, which is what later takes the
 * same thing down. A user's close or watch to the end runs the callback the network supplied, and
 * poll makes the second of these happen by itself once the ad has been up long enough.
 */
#include "platform/sdk/AdScreen.h"

#include <algorithm>

#include "platform/core/PlatformServices.h"
#include "platform/core/Time.h"

namespace platform {

// An ad already up is never replaced: the newcomer gets 0, a value no ad or banner holds because
// the counter starts at 1.
std::uint64_t AdScreen::cover(FullScreenAd ad) {
    if (showing_) {
        return 0;
    }
    const std::uint64_t token = nextToken_++;
    showing_ = Showing{token, std::move(ad), Time::realtimeSinceStartup()};
    return token;
}

void AdScreen::uncover(std::uint64_t token) {
    // The token must match, so a late call for an ad that has already gone cannot take down its
    // successor.
    if (showing_ && showing_->token == token) {
        showing_.reset();
    }
}

std::string AdScreen::showing() {
    if (!showing_) {
        return "none";
    }
    const FullScreenAd& ad = showing_->ad;
    return ad.network + " " + ad.format + " " + ad.unit;
}

std::optional<AdScreen::OnScreen> AdScreen::onScreen() {
    if (!showing_) {
        return std::nullopt;
    }
    const FullScreenAd& ad = showing_->ad;
    return OnScreen{ad.network, ad.format, ad.unit, Time::realtimeSinceStartup() - showing_->shownAt};
}

bool AdScreen::userActs(std::function<void()> FullScreenAd::*action) {
    if (!showing_) {
        return false;
    }
    // The network takes the ad off the screen itself; the copy keeps the action alive while it runs.
    const std::function<void()> act = showing_->ad.*action;
    // Read before the action runs, since the action may empty showing_ or put up another ad. If ad
    // 4 uncovers itself and ad 5 goes up, uncover(4) below leaves 5 alone.
    const std::uint64_t token = showing_->token;
    if (act) {
        act();
    }
    uncover(token);
    return true;
}

bool AdScreen::close() {
    return userActs(&FullScreenAd::close);
}

bool AdScreen::watchToEnd() {
    return userActs(&FullScreenAd::watchToEnd);
}

std::uint64_t AdScreen::showBanner(std::string label) {
    return showBanner(std::move(label), BannerPlace{});
}

std::uint64_t AdScreen::showBanner(std::string label, BannerPlace place) {
    // Banners draw from the same counter as full-screen ads, so a token names one or the other,
    // and several banners may be up together.
    const std::uint64_t token = nextToken_++;
    banners_.push_back(Banner{token, std::move(label), place});
    return token;
}

void AdScreen::hideBanner(std::uint64_t token) {
    std::erase_if(banners_, [token](const Banner& banner) { return banner.token == token; });
}

std::vector<std::string> AdScreen::bannerLabels() {
    std::vector<std::string> labels;
    labels.reserve(banners_.size());
    for (const Banner& banner : banners_) {
        labels.push_back(banner.label);
    }
    return labels;
}

std::vector<AdScreen::BannerShown> AdScreen::bannersShown() {
    std::vector<BannerShown> shown;
    shown.reserve(banners_.size());
    for (const Banner& banner : banners_) {
        shown.push_back(BannerShown{banner.label, banner.place});
    }
    return shown;
}

std::string AdScreen::banners() {
    std::string text;
    for (const Banner& banner : banners_) {
        text += (text.empty() ? "" : " ") + banner.label;
    }
    return text.empty() ? "none" : text;
}

// With a limit of 5 seconds, an ad put up at 12.0 is watched to its end by the first poll at or
// after 17.0.
void AdScreen::poll() {
    // A hair of slack: real time adds up in frame-sized steps.
    if (showing_ && Time::realtimeSinceStartup() - showing_->shownAt + 1e-9 >= kAutoCloseSeconds) {
        watchToEnd();
    }
}

// Drops the ad without running its callbacks. The token counter carries on, so tokens from before
// the reset match nothing shown later.
void AdScreen::reset() {
    showing_.reset();
    banners_.clear();
}

namespace {

const bool adScreenService = PlatformServices::add({"ad screen", &AdScreen::reset, &AdScreen::poll});

}  // namespace

}  // namespace platform
