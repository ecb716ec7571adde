/*
 * Takes a simulated banner through load, show, hide and destroy, checking both what AdScreen
 * displays and which callbacks arrive. Loading after initialisation takes the network's latency,
 * while show() and hide() change the screen at once and report on a later frame. The callbacks
 * append to a shared journal, which the tests empty with std::exchange as they read it, so each
 * check sees only what came since the last.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/AdScreen.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/UnityAds.h"
#include "platform/sdk/UnityBanner.h"

namespace platform::testing {
namespace {

using Events = std::vector<std::string>;

class UnityBannerTest : public SdkFixture {
  protected:
    // Initialisation completes when a frame runs, hence the frame before the check. A load made
    // without this call fails.
    void initialize() {
        UnityAds::initialize("1234567", false, nullptr);
        frame();
        ASSERT_TRUE(UnityAds::isInitialized());
    }

    UnityBannerLoadOptions loadOptions() {
        return {[this] { events.push_back("loaded"); },
                [this](const std::string& message) {
                    // Notes only whether there was a message, so the tests do not depend on its
                    // wording. Expecting "error: ..." therefore demands a message that is not
                    // empty.
                    events.push_back(message.empty() ? "error" : "error: ...");
                }};
    }
    UnityBannerOptions showOptions() {
        // Filled by position: click, hide, show. Swapping two would compile and mix up the
        // journal.
        return {[this] { events.push_back("click"); }, [this] { events.push_back("hide"); },
                [this] { events.push_back("show"); }};
    }

    Events events;
};

TEST_F(UnityBannerTest, LoadsShowsAndHidesWithCallbacksOnLaterFrames) {
    initialize();
    UnityBanner::setPosition(UnityBannerPosition::TopRight);
    EXPECT_EQ(UnityBanner::position(), UnityBannerPosition::TopRight);

    UnityBanner::load("Banner_Android", loadOptions());
    // Stops 0.05 s short, about three frames, to show that nothing arrives early; the second wait
    // covers the rest.
    wait(UnityAds::kDefaultLatencySeconds - 0.05);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(UnityBanner::isLoaded());
    wait(0.05);
    EXPECT_EQ(std::exchange(events, {}), Events{"loaded"});
    EXPECT_TRUE(UnityBanner::isLoaded());
    EXPECT_EQ(AdScreen::banners(), "none") << "a loaded banner is not shown by its load";

    UnityBanner::show("Banner_Android", showOptions());
    EXPECT_EQ(AdScreen::banners(), "unity:Banner_Android");
    // Has to be an assertion that ends the test, since front() on an empty vector is undefined.
    ASSERT_EQ(AdScreen::bannersShown().size(), 1u);
    EXPECT_EQ(AdScreen::bannersShown().front().place.anchor, AdScreen::BannerAnchor::TopRight)
        << "up where the network was told to put it";
    EXPECT_TRUE(UnityBanner::showing());
    // The banner is already up, but its callback waits for the next frame.
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(std::exchange(events, {}), Events{"show"});
    // No frame runs after this call, so its "show" is still pending and arrives together with the
    // "hide" below, in the order of the calls.
    UnityBanner::show("Banner_Android", showOptions());
    EXPECT_EQ(AdScreen::banners(), "unity:Banner_Android") << "shown twice";

    UnityBanner::hide();
    EXPECT_EQ(AdScreen::banners(), "none");
    frame();
    EXPECT_EQ(std::exchange(events, {}), (Events{"show", "hide"}));
    EXPECT_TRUE(UnityBanner::isLoaded()) << "hiding keeps the banner";
    UnityBanner::hide();
    frame();
    EXPECT_TRUE(events.empty()) << "hiding a hidden banner answered";

    UnityBanner::show("Banner_Android", showOptions());
    // Passing true destroys the banner as well as hiding it, so a later show() has nothing to put
    // up until another load.
    UnityBanner::hide(true);
    EXPECT_FALSE(UnityBanner::isLoaded());
    UnityBanner::show("Banner_Android", showOptions());
    EXPECT_EQ(AdScreen::banners(), "none") << "a destroyed banner came back";
}

TEST_F(UnityBannerTest, FailedLoadsReportAnErrorAndShowNothing) {
    UnityBanner::load("Banner_Android", loadOptions());
    // One frame is enough here: without initialisation the load fails without waiting out the
    // latency.
    frame();
    EXPECT_EQ(std::exchange(events, {}), Events{"error: ..."}) << "a load before initialisation";

    initialize();
    UnityAds::setFill(false);
    UnityBanner::load("Banner_Android", loadOptions());
    wait(UnityAds::kDefaultLatencySeconds);
    EXPECT_EQ(std::exchange(events, {}), Events{"error: ..."});
    EXPECT_FALSE(UnityBanner::isLoaded());
    // Showing with nothing loaded is silent: no banner and no callback, not even after a frame.
    UnityBanner::show("Banner_Android", showOptions());
    frame();
    EXPECT_EQ(AdScreen::banners(), "none");
    EXPECT_TRUE(events.empty());
}

TEST_F(UnityBannerTest, OnlyTheLoadedPlacementShows) {
    initialize();
    UnityBanner::load("Banner_Android", loadOptions());
    wait(1);
    // A banner is loaded, but for another placement, so this show() leaves the screen empty.
    UnityBanner::show("Banner_iOS", showOptions());
    EXPECT_EQ(AdScreen::banners(), "none");
    // A failed reload keeps the banner that was loaded.
    UnityAds::setFill(false);
    UnityBanner::load("Banner_Android", loadOptions());
    wait(1);
    EXPECT_TRUE(UnityBanner::isLoaded());
}

}  // namespace
}  // namespace platform::testing
