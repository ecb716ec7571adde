/*
 * Sets the local clock, loads a scene with a panel and a dated gate, runs one frame and checks
 * whether the gate switched the panel on or off. The clock is set before the load so that the
 * gate's first frame already sees the chosen moment. The boundary is midnight: 23:59 on May 10
 * still hides a panel dated May 11, while 00:00 on May 10 shows one dated May 10.
 */
#include "frontend/FrontendFixture.h"
#include "frontend/TimeAds.h"
#include "platform/device/Device.h"

using namespace platform;

namespace {

using TimeAdsTest = frontend::testing::FrontendFixture;

TEST_F(TimeAdsTest, ThePanelShowsFromMidnightOfItsReleaseDateOn) {
    struct Case {
        const char* now;
        int day, month, year;
        // Holds the opposite of the expected result in each row, so a gate that leaves the panel
        // untouched fails.
        bool panelActiveBefore;
        bool shown;
    };
    const Case cases[] = {
        {"2026-05-10T12:00", 11, 5, 2026, true, false},   // tomorrow
        {"2026-05-10T23:59", 11, 5, 2026, true, false},   // a minute before
        {"2026-05-10T00:00", 10, 5, 2026, false, true},   // today, at midnight
        {"2026-05-10T12:00", 10, 5, 2026, false, true},   // today
        {"2026-05-10T12:00", 31, 12, 2025, false, true},  // earlier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now);
        ASSERT_TRUE(Device::setLocalClock(*LocalDateTime::parse(c.now)));
        ASSERT_TRUE(loadScene(R"({"objects": [{"id": "panel", "active": )" +
                              std::string(c.panelActiveBefore ? "true" : "false") +
                              R"(}, {"id": "gate", "components": [{"type": "TimeAds", "Day": )" +
                              std::to_string(c.day) + R"(, "Month": )" + std::to_string(c.month) +
                              R"(, "Year": )" + std::to_string(c.year) + R"(, "AdsPanl": "panel"}]}]})"))
            << logText();
        runFrames(1);
        const TimeAds& gate = component<TimeAds>("gate");
        EXPECT_EQ(gate.releaseDate.format(), (LocalDateTime{c.year, c.month, c.day}.format()));
        EXPECT_EQ(object("panel").activeSelf(), c.shown);
        // The next row loads objects with the same ids, so this pair is removed and a frame is run
        // first.
        world().destroy(object("panel"));
        world().destroy(object("gate"));
        runFrames(1);
    }
}

TEST_F(TimeAdsTest, ADateThatDoesNotExistKeepsThePanelHiddenWithOneLine) {
    ASSERT_TRUE(loadScene(R"({"objects": [{"id": "panel"}, {"id": "gate", "components": [
        {"type": "TimeAds", "Day": 30, "Month": 2, "Year": 2020, "AdsPanl": "panel"}]}]})"))
        << logText();
    // 2020 is a leap year, so February has 29 days and day 30 is still out of range.
    runFrames(1);
    EXPECT_FALSE(object("panel").activeSelf());
    EXPECT_EQ(logged("TimeAds \"gate\": 2020-2-30 is no date"), 1u) << logText();
}

}  // namespace
