/*
 * Exercises the overlay that shows ads, banners, the consent form and the review dialog over the
 * game, by asking for its layout, drawing it and clicking on it. Tests put something up through
 * the SDK classes, and each layout reflects what is up at that moment; a click goes back to the
 * SDK side, whose callbacks raise counts or note events. Some answers need a frame to arrive, so
 * tests call frame or wait before they take events. Clicks are in pixels of the last drawn screen,
 * which is why the fixture draws once up front.
 */
#include <imgui.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/render/SdkOverlay.h"
#include "platform/sdk/AdScreen.h"
#include "platform/sdk/ConsentForm.h"
#include "platform/sdk/ConsentInformation.h"
#include "platform/sdk/MobileAdsFixture.h"
#include "platform/sdk/ReviewManager.h"
#include "platform/sdk/mobileads/BannerView.h"
#include "support/UiFrame.h"

namespace platform {
namespace {

using Item = SdkOverlay::Item;
using Action = SdkOverlay::Action;

// At this size one unit of a banner's width or height is one pixel, so the banner tests can state
// sizes and places directly in pixels.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class SdkOverlayTest : public testing::MobileAdsFixture {
  protected:
    // Clicks land on the screen last drawn.
    void SetUp() override { verticesDrawn(); }

    // Short delays for the tests that count them down. Both have to stay below the time after
    // which an ad closes by itself, or a test waiting for a button would find the ad gone.
    static SdkOverlay::Settings settings() {
        SdkOverlay::Settings settings;
        settings.closeDelaySeconds = 2;
        settings.rewardSeconds = 3;
        return settings;
    }

    // Laid out afresh on each call, so a list taken earlier does not follow later changes.
    std::vector<Item> items() { return overlay.layout(kWidth, kHeight); }

    // Returns the first match, as a copy that outlives the list. Where two items share an action,
    // as both review buttons do, the second cannot be reached this way.
    std::optional<Item> itemWithAction(Action action) {
        for (const Item& item : items()) {
            if (item.action == action) {
                return item;
            }
        }
        return std::nullopt;
    }

    std::vector<std::string> texts() {
        std::vector<std::string> texts;
        for (const Item& item : items()) {
            if (!item.text.empty()) {
                texts.push_back(item.text);
            }
        }
        return texts;
    }

    // The whole text has to match: "Close in 1 s" is not found by "Close".
    bool shows(const std::string& text) {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), text) != all.end();
    }

    // Clicks the middle of the item that does this; false when there is none.
    bool press(Action action) {
        const std::optional<Item> item = itemWithAction(action);
        if (!item) {
            return false;
        }
        // The result tells whether the overlay took the click, not whether the action ran:
        // something lying above the item can take the click instead.
        return overlay.click(item->x + item->width / 2, item->y + item->height / 2);
    }

    // How many vertices the overlay adds to a fresh draw list.
    int verticesDrawn() {
        ImDrawList& list = ui.begin();
        // The count is a difference, so whatever the list holds at the start is left out. ui.end()
        // closes the frame that begin() opened, though its result is not needed here.
        const int before = list.VtxBuffer.Size;
        overlay.draw(list, kWidth, kHeight);
        const int added = list.VtxBuffer.Size - before;
        ui.end();
        return added;
    }

    // The overlay drawn over a black screen, as pixels.
    std::vector<std::uint8_t> drawnPixels() {
        overlay.draw(ui.begin(), kWidth, kHeight);
        return ui.rasterise(ui.end());
    }

    // A consent form up, as the consent SDK puts it up when consent is required.
    void consentFormUp() {
        // The order matters: the region's status is set, update asks for the consent status, and a
        // frame lets the answer arrive before the form is asked for. A failed ASSERT in here
        // leaves this helper but not the test that called it.
        ConsentInformation::setRegionStatus(ConsentStatus::Required);
        ConsentInformation::update({}, nullptr);
        frame();
        ASSERT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
        // The dismissal becomes an event, with the error's message if there is one, so a test can
        // tell a plain dismissal from a failed one.
        ConsentForm::loadAndShowConsentFormIfRequired([this](std::optional<FormError> error) {
            note(error ? "dismissed with " + error->message : "dismissed");
        });
        ASSERT_TRUE(ConsentForm::showing());
    }

    testing::UiFrame ui{kWidth, kHeight};
    SdkOverlay overlay{settings()};
};

TEST_F(SdkOverlayTest, NothingUpDrawsNothingAndTakesNoClick) {
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(verticesDrawn(), 0);
    // A false result tells the caller that nothing of the overlay was hit.
    EXPECT_FALSE(overlay.click(kWidth / 2.0f, kHeight / 2.0f)) << "the click belongs to the game";
}

// The request holds the network, format and unit, then the callbacks for closed and for watched. A
// token other than 0 means that the ad is up.
TEST_F(SdkOverlayTest, AFullScreenAdCoversTheGameAndNamesItsNetworkFormatAndUnit) {
    int closed = 0;
    const std::uint64_t token = AdScreen::cover(
        {"admob", "interstitial", "ca-app-pub-3940256099942544/1033173712", [&] { ++closed; }, {}});
    ASSERT_NE(token, 0u);
    EXPECT_TRUE(shows("Network: admob"));
    EXPECT_TRUE(shows("Format: interstitial"));
    EXPECT_TRUE(shows("Unit: ca-app-pub-3940256099942544/1033173712"));
    // The background is the first item and fills the whole screen, so even a pixel 5 in from the
    // corner must have its colour.
    const Item cover = items().front();
    EXPECT_EQ(cover.kind, Item::Kind::Fill);
    EXPECT_EQ(cover.width, kWidth);
    EXPECT_EQ(cover.height, kHeight);
    const std::vector<std::uint8_t> pixels = drawnPixels();
    EXPECT_EQ(ui.pixel(pixels, 5, kHeight - 5), 0x1B2430u) << "the ad's background covers the game";

    // The names are really drawn: a longer unit name puts more glyphs into the list.
    const int drawn = verticesDrawn();
    EXPECT_GT(drawn, 0);
    // uncover takes the ad down without running its closed callback, as the count of 0 at the end
    // shows. ImGui draws a visible glyph with four vertices, so the nine characters added to the
    // unit raise the total.
    AdScreen::uncover(token);
    ASSERT_NE(
        AdScreen::cover({"admob", "interstitial", "ca-app-pub-3940256099942544/1033173712-and-more", {}, {}}),
        0u);
    EXPECT_GT(verticesDrawn(), drawn);
    EXPECT_EQ(closed, 0);
}

TEST_F(SdkOverlayTest, TheCloseButtonComesOnlyAfterItsDelayAndAnEarlierClickIsTakenButDoesNothing) {
    int closed = 0;
    int watched = 0;
    ASSERT_NE(AdScreen::cover(
                  {"unity", "interstitial", "Interstitial_Android", [&] { ++closed; }, [&] { ++watched; }}),
              0u);
    EXPECT_TRUE(shows("Close in 2 s"));
    EXPECT_FALSE(itemWithAction(Action::CloseAd));
    // Where the button will be, and anywhere else: the ad keeps the click from the game.
    EXPECT_TRUE(overlay.click(kWidth - 100.0f, 50.0f));
    EXPECT_TRUE(overlay.click(10.0f, kHeight - 10.0f));
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(AdScreen::covered());

    // The countdown rounds up: with 0.5 s left it still reads 1, not 0. At 2 s the button is
    // there.
    wait(1.5);
    EXPECT_TRUE(shows("Close in 1 s"));
    wait(0.5);
    ASSERT_TRUE(itemWithAction(Action::CloseAd)) << "the delay is over";
    EXPECT_TRUE(press(Action::CloseAd));
    EXPECT_EQ(closed, 1);
    // The close button runs the closed callback and leaves the watched one alone; the rewarded
    // test checks the reverse.
    EXPECT_EQ(watched, 0);
    EXPECT_FALSE(AdScreen::covered());
    EXPECT_TRUE(items().empty());
}

// Both formats must count as rewarded, so they follow the reward time of 3 s and not the close
// delay of 2 s. That is why there is still no close button after 2 s.
TEST_F(SdkOverlayTest, ARewardedAdCountsDownToItsRewardAndIsThenClosedAsWatched) {
    for (const char* format : {"rewarded", "rewardedinterstitial"}) {
        int closed = 0;
        int watched = 0;
        ASSERT_NE(AdScreen::cover({"admob", format, "unit", [&] { ++closed; }, [&] { ++watched; }}), 0u);
        EXPECT_TRUE(shows("Reward in 3 s")) << format;
        wait(2);
        EXPECT_TRUE(shows("Reward in 1 s")) << format;
        EXPECT_FALSE(itemWithAction(Action::CloseAd)) << format << ": no way out without the reward";
        wait(1);
        // Once the reward is due, the way out is WatchAd and not CloseAd. It runs the watched
        // callback alone, and the ad is down afterwards.
        EXPECT_TRUE(press(Action::WatchAd)) << format;
        EXPECT_EQ(watched, 1) << format;
        EXPECT_EQ(closed, 0) << format;
        EXPECT_FALSE(AdScreen::covered());
    }
}

// The places follow from the 1280 by 720 screen. A centred strip of 320 starts at (1280 - 320) / 2
// = 480, and a bottom one of height 50 at 720 - 50 = 670. Centred both ways, 300 by 250 starts at
// (490, 235). A banner wider than the screen, such as 4000, is cut to 1280.
TEST_F(SdkOverlayTest, BannersAreStripsAtTheirPlacesAndTakeTheClicksThatLandOnThem) {
    const struct {
        AdScreen::BannerPlace place;
        float x, y, width, height;
    } cases[] = {
        {{AdScreen::BannerAnchor::Top, 320, 50}, 480, 0, 320, 50},
        {{AdScreen::BannerAnchor::Bottom, 320, 50}, 480, 670, 320, 50},
        {{AdScreen::BannerAnchor::TopLeft, 300, 250}, 0, 0, 300, 250},
        {{AdScreen::BannerAnchor::TopRight, 320, 50}, 960, 0, 320, 50},
        {{AdScreen::BannerAnchor::BottomLeft, 320, 50}, 0, 670, 320, 50},
        {{AdScreen::BannerAnchor::BottomRight, 300, 250}, 980, 470, 300, 250},
        {{AdScreen::BannerAnchor::Center, 300, 250}, 490, 235, 300, 250},
        {{AdScreen::BannerAnchor::Bottom, AdScreen::kFullWidth, 90}, 0, 630, 1280, 90},
        {{AdScreen::BannerAnchor::Top, 4000, 50}, 0, 0, 1280, 50},
    };
    for (const auto& c : cases) {
        const std::uint64_t token = AdScreen::showBanner("unity:Banner_Android", c.place);
        const std::vector<Item> shown = items();
        ASSERT_EQ(shown.size(), 1u);
        const Item& banner = shown.front();
        EXPECT_EQ(banner.kind, Item::Kind::Banner);
        EXPECT_EQ(banner.text, "unity:Banner_Android");
        EXPECT_EQ(std::vector<float>({banner.x, banner.y, banner.width, banner.height}),
                  std::vector<float>({c.x, c.y, c.width, c.height}))
            << "anchor " << static_cast<int>(c.place.anchor) << " " << c.place.width << "x" << c.place.height;
        // One pixel in from the corner shows that the strip reacts from its very edge, not just in
        // its middle.
        EXPECT_TRUE(overlay.click(c.x + 1, c.y + 1)) << "a click on the banner is the banner's";
        // Each case expects a single item, so its banner must go before the next one comes.
        AdScreen::hideBanner(token);
    }

    // At twice the reference size a banner is twice as large; a click beside it goes to the game.
    const std::uint64_t token =
        AdScreen::showBanner("unity:Banner_Android", {AdScreen::BannerAnchor::Top, 320, 50});
    const std::vector<Item> large = overlay.layout(2 * kWidth, 2 * kHeight);
    ASSERT_EQ(large.size(), 1u);
    EXPECT_EQ(large.front().width, 640);
    EXPECT_EQ(large.front().height, 100);
    // Drawing again at 1280 by 720 sets the scale for the clicks that follow: the banner covers x
    // from 480 to 800 and y from 0 to 50, so y = 40 hits it and y = 60 misses.
    EXPECT_GT(verticesDrawn(), 0);
    EXPECT_FALSE(overlay.click(10, 10));
    EXPECT_FALSE(overlay.click(kWidth / 2.0f, 60));
    EXPECT_TRUE(overlay.click(kWidth / 2.0f, 40));
    AdScreen::hideBanner(token);
}

TEST_F(SdkOverlayTest, AClickOnAnSdkBannerIsTheSdksClickOnThatBanner) {
    using mobileads::AdPosition;
    using mobileads::AdSize;
    using mobileads::BannerView;
    // The second network's banner first, so that the SDK's banner is not the first one on screen.
    const std::uint64_t unity =
        AdScreen::showBanner("unity:Banner_Android", {AdScreen::BannerAnchor::Top, 320, 50});
    std::shared_ptr<BannerView> bottom =
        BannerView::create("unit-bottom", AdSize::banner(), AdPosition::Bottom);
    std::shared_ptr<BannerView> corner =
        BannerView::create("unit-corner", AdSize::banner(), AdPosition::TopRight);
    // Each banner notes its own name, so the events tell which of the two was clicked.
    bottom->onAdClicked = [this] { note("bottom clicked"); };
    corner->onAdClicked = [this] { note("corner clicked"); };
    bottom->loadAd({});
    corner->loadAd({});
    wait(0.5);
    frame();
    // Drops whatever was noted while the banners loaded, so that the next take holds clicks alone.
    takeEvents();

    EXPECT_TRUE(overlay.click(kWidth - 10.0f, 10.0f));
    // A frame runs between the click and the check, so that the callback has noted its event.
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"corner clicked"});
    EXPECT_TRUE(overlay.click(kWidth / 2.0f, kHeight - 10.0f));
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"bottom clicked"});
    // The click is taken, yet neither SDK banner hears of it: a click must go to the banner it
    // hits and not to just any banner that is up.
    EXPECT_TRUE(overlay.click(kWidth / 2.0f, 10.0f)) << "the other network's banner takes its click too";
    frame();
    EXPECT_TRUE(takeEvents().empty());
    AdScreen::hideBanner(unity);
}

TEST_F(SdkOverlayTest, AcceptingTheConsentFormByClickSettlesItAsTheConsoleDoes) {
    Console console(engine());
    struct Outcome {
        ConsentStatus status;
        std::vector<std::string> events;
    };
    // Takes one form from unknown consent to an answer. The reset to Unknown gives each round the
    // same start; otherwise the status settled by the round before would carry over. The frame
    // after the answer lets the dismissal arrive before the events are taken.
    const auto answered = [&](const std::function<void()>& answer) {
        ConsentInformation::setConsentStatus(ConsentStatus::Unknown);
        consentFormUp();
        answer();
        EXPECT_FALSE(ConsentForm::showing());
        frame();
        return Outcome{ConsentInformation::consentStatus(), takeEvents()};
    };
    for (const auto& [accept, settled] :
         {std::pair{true, ConsentStatus::Obtained}, std::pair{false, ConsentStatus::Required}}) {
        // The console's answer serves as the reference: the click must settle the same status and
        // cause the same events.
        const Outcome bySim = answered([&] {
            EXPECT_EQ(console.execute(accept ? "sim consent accept" : "sim consent decline")->text, "ok");
        });
        const Outcome byClick = answered([&] {
            EXPECT_TRUE(shows("Consent"));
            EXPECT_TRUE(press(accept ? Action::AcceptConsent : Action::DeclineConsent));
        });
        // Accepting gives Obtained, while declining leaves the status at Required. Both are noted
        // as a plain "dismissed", since declining is not an error.
        EXPECT_EQ(byClick.status, settled);
        EXPECT_EQ(byClick.status, bySim.status);
        EXPECT_EQ(byClick.events, bySim.events);
        EXPECT_EQ(byClick.events, std::vector<std::string>{"dismissed"});
    }
}

TEST_F(SdkOverlayTest, TheConsentFormIsModalAndThePrivacyOptionsFormHasItsOwnTitle) {
    consentFormUp();
    // The point (5, 5) lies outside the form. The click counts as taken, so the game does not get
    // it, but it does not answer the form either.
    EXPECT_TRUE(overlay.click(5, 5)) << "the dimmed game behind the form takes no click";
    EXPECT_TRUE(ConsentForm::showing());
    EXPECT_TRUE(shows("Consent"));
    EXPECT_FALSE(shows("Privacy options"));
    EXPECT_GT(verticesDrawn(), 0);
    ASSERT_TRUE(press(Action::AcceptConsent));
    frame();
    // Clears the first form's dismissal, so that the check further down sees the event of the
    // privacy form alone.
    takeEvents();

    ConsentForm::showPrivacyOptionsForm([this](std::optional<FormError>) { note("privacy dismissed"); });
    ASSERT_TRUE(ConsentForm::showing());
    EXPECT_TRUE(shows("Privacy options"));
    EXPECT_TRUE(press(Action::DeclineConsent));
    frame();
    EXPECT_EQ(takeEvents(), std::vector<std::string>{"privacy dismissed"});
    // The status was Obtained after the acceptance above, so declining in the privacy form takes
    // the consent back.
    EXPECT_EQ(ConsentInformation::consentStatus(), ConsentStatus::Required);
}

TEST_F(SdkOverlayTest, TheReviewDialogStaysUntilEitherOfItsButtonsIsPressed) {
    ReviewManager manager;
    for (const char* label : {"Not now", "Rate now"}) {
        const auto request = manager.requestReviewFlow();
        frame();
        // The launch needs the result of the request, so a frame runs first to complete it. The
        // cast marks the returned value as dropped on purpose.
        static_cast<void>(manager.launchReviewFlow(request.getResult()));
        ASSERT_TRUE(ReviewManager::dialogShowing());
        EXPECT_TRUE(shows(label));
        EXPECT_TRUE(overlay.click(5, 5));
        EXPECT_TRUE(ReviewManager::dialogShowing()) << "a click beside the dialog leaves it up";

        std::optional<Item> pressed;
        // Both buttons carry the action LeaveReview, so press() would pick the same one in both
        // rounds. Searching by label reaches each in turn.
        for (const Item& item : items()) {
            if (item.text == label) {
                pressed = item;
            }
        }
        ASSERT_TRUE(pressed);
        EXPECT_EQ(pressed->action, Action::LeaveReview);
        EXPECT_TRUE(overlay.click(pressed->x + 1, pressed->y + 1));
        EXPECT_FALSE(ReviewManager::dialogShowing()) << label;
    }
}

TEST_F(SdkOverlayTest, ClicksGoToTheTopmostThing) {
    // A review dialog over a full-screen ad over a banner: the dialog answers first, then the ad.
    const std::uint64_t banner =
        AdScreen::showBanner("unity:Banner_Android", {AdScreen::BannerAnchor::Top, 320, 50});
    int closed = 0;
    ASSERT_NE(AdScreen::cover({"unity", "interstitial", "Interstitial_Android", [&] { ++closed; }, {}}), 0u);
    ReviewManager manager;
    const auto request = manager.requestReviewFlow();
    frame();
    static_cast<void>(manager.launchReviewFlow(request.getResult()));
    // Two seconds bring out the ad's close button, which at this point lies under the dialog.
    wait(2);
    // press() finds the ad's button in the layout, but the click goes by position and the dialog
    // is on top. So the click is taken while closed stays 0 and both the ad and the dialog remain
    // up.
    EXPECT_TRUE(press(Action::CloseAd)) << "taken, by the dialog over the ad's button";
    EXPECT_EQ(closed, 0);
    EXPECT_TRUE(ReviewManager::dialogShowing());
    EXPECT_TRUE(press(Action::LeaveReview));
    // With the dialog gone, the same press reaches the ad, and closing the ad leaves the banner
    // beneath as the one item.
    EXPECT_TRUE(press(Action::CloseAd));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(items().size(), 1u) << "the banner is left";
    AdScreen::hideBanner(banner);
}

TEST_F(SdkOverlayTest, TheSettingsFileIsReadAndABrokenOneIsRefusedWithItsReason) {
    std::string why;
    const auto shipped = SdkOverlay::Settings::read(
        std::filesystem::path(STRIKEFORCE_ASSET_DIR) / "data" / "sdkoverlay.json", why);
    ASSERT_TRUE(shipped) << why;
    // A close button due no earlier than the automatic close would never be of use, so the delay
    // must be strictly below it. The reward may fall due at that very moment.
    EXPECT_LT(shipped->closeDelaySeconds, AdScreen::kAutoCloseSeconds);
    EXPECT_LE(shipped->rewardSeconds, AdScreen::kAutoCloseSeconds);

    writeFile("data/good.json", R"({"closeDelaySeconds": 1.5, "texts": {"adClose": "Skip"},
                                    "colours": {"button": "#102030", "backdrop": "#10203040"}})");
    const auto good = SdkOverlay::Settings::read(assets() / "data" / "good.json", why);
    ASSERT_TRUE(good) << why;
    EXPECT_EQ(good->closeDelaySeconds, 1.5);
    EXPECT_EQ(good->adClose, "Skip");
    // Colours are packed with red in the lowest byte, as ImGui does by default, so the pairs of
    // #102030 appear reversed in 0xFF302010. Without a fourth pair alpha is full; with one, as in
    // #10203040, the 40 becomes the top byte.
    EXPECT_EQ(good->button, 0xFF302010u);
    EXPECT_EQ(good->backdrop, 0x40302010u);
    EXPECT_EQ(good->adCloseIn, SdkOverlay::Settings{}.adCloseIn) << "what the file leaves out stays";

    // The cases run from text that is not JSON to values that are wrong by themselves or only
    // against a limit. A delay of 6 is a fine number, yet not below the automatic close time.
    // "#12345G" has the right length, but G is not a hexadecimal digit.
    const struct {
        const char* file;
        const char* reason;
    } cases[] = {
        {R"({"closeDelaySeconds": )", "is not a JSON object"},
        {R"({"closeDelaySeconds": -1})", "\"closeDelaySeconds\" must be a number of 0 or more"},
        {R"({"rewardSeconds": "soon"})", "\"rewardSeconds\" must be a number of 0 or more"},
        {R"({"closeDelaySeconds": 6})", "the close delay must be below"},
        {R"({"referenceHeight": 0})", "the reference size must be more than 0"},
        {R"({"texts": {"adClose": 3}})", "text \"adClose\" must be a string"},
        {R"({"colours": {"panel": "white"}})", "colour \"panel\" must read"},
        {R"({"colours": {"panel": "#12345G"}})", "colour \"panel\" must read"},
    };
    for (const auto& c : cases) {
        writeFile("data/broken.json", c.file);
        // Emptied each time, so that a reason left by the case before cannot satisfy the search.
        why.clear();
        EXPECT_FALSE(SdkOverlay::Settings::read(assets() / "data" / "broken.json", why)) << c.file;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.file << ": " << why;
    }
}

TEST_F(SdkOverlayTest, WithoutItsFileTheOverlayStillWorksAndSaysSoOnce) {
    SdkOverlay unread;  // this engine's assets hold no settings file
    ASSERT_NE(AdScreen::cover({"unity", "interstitial", "Interstitial_Android", {}, {}}), 0u);
    // Laid out twice on purpose: both calls must give items from the built-in defaults, and the
    // second must not log the missing file again.
    EXPECT_FALSE(unread.layout(kWidth, kHeight).empty());
    EXPECT_FALSE(unread.layout(kWidth, kHeight).empty());
    const std::vector<std::string> lines = logLines();
    // Counts the log lines that name the file, so other messages in the log do not disturb the
    // result.
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& line) { return line.find("sdkoverlay.json") != std::string::npos; }),
              1)
        << logText();
}

}  // namespace
}  // namespace platform
