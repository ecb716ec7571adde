/*
 * Follows a BannerView from load to destruction against the simulated ad service, reading
 * AdScreen::banners() for what is on screen. loadAd() only starts a load: the answer comes through
 * the view's callbacks half a second later, and the impression with its payment one frame after
 * that if the view is showing. The callbacks write into one event list, which takeEvents() hands
 * over and empties, so each check sees only what happened since the last.
 */
#include <memory>
#include <string>
#include <vector>

#include "MobileAdsFixture.h"
#include "platform/device/Screen.h"
#include "platform/sdk/mobileads/BannerView.h"

namespace platform {
namespace {

using namespace mobileads;

class BannerViewTest : public testing::MobileAdsFixture {
  protected:
    // Each callback notes a line of text, so a test can compare the order of events as well as
    // their content. The lambdas capture the fixture and not the view, so the view holds no
    // reference to itself and goes away when the test lets go of it.
    std::shared_ptr<BannerView> banner(const std::string& unit = "ca-app-pub-test/banner",
                                       AdSize size = AdSize::banner(),
                                       AdPosition position = AdPosition::Bottom) {
        std::shared_ptr<BannerView> view = BannerView::create(unit, size, position);
        view->onBannerAdLoaded = [this] { note("loaded"); };
        view->onBannerAdLoadFailed = [this](const LoadAdError& error) {
            note("failed " + std::to_string(error.getCode()));
        };
        view->onAdPaid = [this](const AdValue& value) {
            note("paid " + std::to_string(value.value) + " " + value.currencyCode);
        };
        view->onAdImpressionRecorded = [this] { note("impression"); };
        view->onAdClicked = [this] { note("clicked"); };
        view->onAdFullScreenContentOpened = [this] { note("opened"); };
        view->onAdFullScreenContentClosed = [this] { note("closed"); };
        return view;
    }
    // Asks the simulation for the amount, so the expected text follows its value; the wording must
    // match what onAdPaid notes above.
    static std::string paid() {
        return "paid " + std::to_string(MobileAdsSimulation::paidValue("banner").value) + " USD";
    }
};

TEST_F(BannerViewTest, ALoadedViewIsOnScreenAtOnceAndRecordsOneImpressionOnTheNextFrame) {
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(AdScreen::banners(), "none") << "nothing to show while it loads";
    // The load answers after 0.5 seconds. Stopping one frame short and then stepping once shows
    // that it comes on that frame and no earlier.
    wait(0.5 - kFrame);
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"loaded"});
    EXPECT_TRUE(view->isLoaded());
    EXPECT_EQ(AdScreen::banners(), "admob:ca-app-pub-test/banner");
    ASSERT_TRUE(view->getResponseInfo().has_value());
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"impression", paid()}));
    wait(2);
    EXPECT_TRUE(events.empty()) << "one impression per load";
}

TEST_F(BannerViewTest, HiddenAtOnceAfterTheLoadItStaysOffScreenUntilShown) {
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    // Hiding comes before the ad has arrived, so the view has to remember it and not go up when
    // the load finishes.
    view->hide();
    wait(0.5);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(AdScreen::banners(), "none");
    frame();
    EXPECT_TRUE(events.empty()) << "no impression while hidden";

    view->show();
    EXPECT_TRUE(view->isOnScreen());
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"impression", paid()}));
    view->hide();
    EXPECT_EQ(AdScreen::banners(), "none");
    view->show();
    frame();
    EXPECT_TRUE(events.empty()) << "seen again, the same ad records no second impression";
}

TEST_F(BannerViewTest, AFailedLoadReportsItsErrorAndShowsNothing) {
    // With fill off the load still takes its half second, then fails with code 3.
    MobileAdsSimulation::setFill(false);
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    wait(0.5);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"failed 3"});
    view->show();
    EXPECT_FALSE(view->isLoaded());
    EXPECT_EQ(AdScreen::banners(), "none");
}

TEST_F(BannerViewTest, ANewLoadReplacesTheAdAndOnlyTheLatestLoadAnswers) {
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    wait(0.5);
    frame();
    // Drops the events of the first load, so the list checked below belongs to the later two.
    takeEvents();
    view->loadAd({});
    EXPECT_EQ(AdScreen::banners(), "none") << "off screen while the new ad loads";
    wait(0.2);
    // This load starts 0.2 seconds into the previous one. By the end of the next wait the earlier
    // load is 0.7 seconds old and would have answered too, so a single "loaded" proves it was
    // superseded.
    view->loadAd({});
    wait(0.5);
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"loaded", "impression", paid()}));
    EXPECT_EQ(AdScreen::banners(), "admob:ca-app-pub-test/banner");
}

TEST_F(BannerViewTest, ADestroyedViewLeavesTheScreenAndRaisesNothing) {
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    wait(0.5);
    // Falls between the load's answer and the next frame, when the impression would have been
    // recorded.
    view->destroy();
    EXPECT_EQ(AdScreen::banners(), "none");
    view->show();
    view->loadAd({});
    wait(1);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"loaded"}) << "the impression due went with it";
    EXPECT_FALSE(view->isOnScreen());

    std::shared_ptr<BannerView> loading = banner();
    loading->loadAd({});
    loading->destroy();
    wait(1);
    EXPECT_TRUE(events.empty()) << "a load under way answers no destroyed view";
}

TEST_F(BannerViewTest, AViewLetGoLeavesTheScreen) {
    std::shared_ptr<BannerView> view = banner();
    view->loadAd({});
    wait(0.5);
    ASSERT_EQ(AdScreen::banners(), "admob:ca-app-pub-test/banner");
    // The test holds the view's only lasting reference, so this destroys it without a call to
    // destroy(), and the banner must still come down.
    view.reset();
    EXPECT_EQ(AdScreen::banners(), "none");
    // Runs the frames in which the impression would have come due, with the view already gone.
    wait(1);
}

TEST_F(BannerViewTest, TheBannersOnScreenReadInTheOrderTheyWentUp) {
    std::shared_ptr<BannerView> first = banner("first");
    std::shared_ptr<BannerView> second = banner("second", AdSize::mediumRectangle(), AdPosition::Top);
    // The second view loads at 0 and answers at 0.5 seconds; the first loads at 0.2 and answers at
    // 0.7, just as the wait ends. The order on screen therefore follows the loads, not the order
    // of creation.
    second->loadAd({});
    wait(0.2);
    first->loadAd({});
    wait(0.5);
    EXPECT_EQ(AdScreen::banners(), "admob:second admob:first");
    EXPECT_EQ(AdScreen::bannerLabels(), (std::vector<std::string>{"admob:second", "admob:first"}));
    EXPECT_EQ(MobileAdsSimulation::journal(),
              (std::vector<std::string>{"load banner second 300x250 0", "load banner first 320x50 1"}));
}

TEST_F(BannerViewTest, ANamedViewIsListedByItsNameAndOtherwiseByItsAdUnit) {
    std::shared_ptr<BannerView> first = banner("shared-unit");
    std::shared_ptr<BannerView> second = banner("shared-unit");
    first->setScreenName("Banner_HighECPM");
    first->loadAd({});
    second->loadAd({});
    wait(0.5);
    EXPECT_EQ(AdScreen::banners(), "admob:Banner_HighECPM admob:shared-unit");
    // Renaming a view that is already up changes its label at once and keeps its place in the
    // list.
    second->setScreenName("Banner_HighECPM02");
    EXPECT_EQ(AdScreen::banners(), "admob:Banner_HighECPM admob:Banner_HighECPM02");
}

TEST_F(BannerViewTest, AClickOpensTheAdvertisersPageWhichClosesOnTheFrameAfter) {
    std::shared_ptr<BannerView> view = banner();
    EXPECT_FALSE(MobileAdsSimulation::clickBanner(0)) << "no banner on screen";
    view->loadAd({});
    wait(0.5);
    frame();
    takeEvents();
    ASSERT_TRUE(MobileAdsSimulation::clickBanner(0));
    // Banners are clicked by index from 0, so with one on screen index 1 finds nothing.
    EXPECT_FALSE(MobileAdsSimulation::clickBanner(1));
    // The click is accepted at once, but its callbacks wait for the next frame.
    EXPECT_TRUE(events.empty());
    frame();
    EXPECT_EQ(takeEvents(), (std::vector<std::string>{"clicked", "opened"}));
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"closed"});
}

TEST_F(BannerViewTest, TheSizesAreTheStandardOnesAndTheAdaptiveOneSpansTheScreen) {
    EXPECT_EQ(AdSize::banner(), AdSize(320, 50));
    EXPECT_EQ(AdSize::mediumRectangle(), AdSize(300, 250));
    const AdSize adaptive = AdSize::currentOrientationAnchoredAdaptive(AdSize::kFullWidth);
    EXPECT_EQ(adaptive.type(), AdSize::Type::AnchoredAdaptive);
    // kFullWidth is resolved to the screen's width when the size is made, while an explicit width
    // such as 400 is kept.
    EXPECT_EQ(adaptive.width(), Screen::width());
    EXPECT_GE(adaptive.height(), 50);
    EXPECT_LE(adaptive.height(), 90);
    EXPECT_EQ(AdSize::currentOrientationAnchoredAdaptive(400).width(), 400);
    // Pins the enumerator's number, so reordering AdPosition or inserting a value ahead of this
    // one fails here.
    EXPECT_EQ(static_cast<int>(AdPosition::BottomLeft), 4);
}

}  // namespace
}  // namespace platform
