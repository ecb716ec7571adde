/*
 * Checks the simulated device around the game: its local clock, screen, quality level, sound
 * settings and the requests it records, such as an opened address or a shared text. This state is
 * reached through static calls and belongs to no object a test holds, so the last test checks that
 * a new engine puts it back to its start values. The console's way in, by type and field name
 * through the registry, is tested against the same state. Values out of range are either refused,
 * leaving the old value, or clamped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"
#include "platform/device/LocalDateTime.h"
#include "platform/device/Quality.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/ui/ModelFixture.h"
#include "support/TemporaryDirectory.h"

namespace platform {
namespace {

class DeviceTest : public testing::ModelFixture {};

// Fails the test on a text that cannot be parsed but still returns a default value, so the caller
// goes on without reading an empty optional.
LocalDateTime moment(std::string_view text) {
    auto parsed = LocalDateTime::parse(text);
    EXPECT_TRUE(parsed) << text;
    return parsed.value_or(LocalDateTime{});
}

TEST(LocalDateTime, ParsesDatesAndTimesThatExist) {
    const auto leapDay = LocalDateTime::parse("2024-02-29T13:45");
    ASSERT_TRUE(leapDay);
    // Seconds left out count as 0, and the weekday is worked out from the date, with Sunday as 0.
    EXPECT_EQ(*leapDay, (LocalDateTime{2024, 2, 29, 13, 45, 0, 4}));  // a Thursday
    EXPECT_EQ(moment("1999-12-31T23:59:58"), (LocalDateTime{1999, 12, 31, 23, 59, 58, 5}));

    // Days and months that do not exist, then times past the end of the day, hour or minute, then
    // wrong shapes: a one-digit month, a space for the T, a trailing colon, no time at all, a sign
    // in the year.
    for (const char* text : {"2023-02-29T10:00", "2024-13-01T00:00", "2024-00-10T00:00", "2024-04-31T00:00",
                             "2024-01-01T24:00", "2024-01-01T00:60", "2024-01-01T00:00:60", "2024-1-01T00:00",
                             "2024-01-01 00:00", "2024-01-01T00:00:", "2024-01-01", "-024-01-01T00:00", ""}) {
        EXPECT_FALSE(LocalDateTime::parse(text)) << text;
    }
}

TEST(LocalDateTime, CountsSecondsAcrossMonthsYearsAndTheEpoch) {
    // The fields are counted as they stand, with no time zone. The last row crosses the leap day
    // of 2000: 10957 days to the new year plus 31 + 29 make 11017 days of 86400 s.
    const struct {
        const char* text;
        std::int64_t seconds;
    } cases[] = {{"1970-01-01T00:00:00", 0},
                 {"1970-01-02T00:00:01", 86'401},
                 {"1969-12-31T23:59:59", -1},
                 {"2000-03-01T00:00:00", 951'868'800}};
    for (const auto& c : cases) {
        EXPECT_EQ(moment(c.text).secondsSinceEpoch(), c.seconds) << c.text;
        // Before the epoch the division into days must round down: -1 is day -1 at second 86399,
        // whereas rounding towards zero would stay on 1 January 1970.
        EXPECT_EQ(LocalDateTime::fromSecondsSinceEpoch(c.seconds), moment(c.text)) << c.text;
    }
}

TEST_F(DeviceTest, TheLocalClockAdvancesWithRealTimeFromTheValueSet) {
    ASSERT_TRUE(Device::setLocalClock(moment("2024-12-31T23:59:30")));
    EXPECT_EQ(Device::localNow(), moment("2024-12-31T23:59:30"));
    // This leaves the clock at 59.5 s, which reads as 59 because fractions are dropped; the next
    // half second completes the minute and rolls over the year. Frames of 0.25 s add up exactly in
    // binary, so no rounding error shifts the change.
    runFor(29.5, 0.25);
    EXPECT_EQ(Device::localNow(), moment("2024-12-31T23:59:59"));
    runFor(0.5, 0.25);
    EXPECT_EQ(Device::localNow(), moment("2025-01-01T00:00:00"));
    EXPECT_EQ(Device::localNow().dayOfWeek, 3) << "New Year's Day 2025 is a Wednesday";

    // Real time, not game time: a paused game and a long frame move the clock all the same.
    Time::setTimeScale(0);
    engine().runFrame(90);
    EXPECT_EQ(Device::localNow(), moment("2025-01-01T00:01:30"));
}

TEST_F(DeviceTest, ASetLaterStartsFromTheNewValue) {
    // Time passes before the clock is set, so a clock that counted from the engine's start would
    // read 08:00:12 at the end.
    runFor(10, 0.25);
    ASSERT_TRUE(Device::setLocalClock(moment("2030-06-15T08:00")));
    runFor(2, 0.25);
    EXPECT_EQ(Device::localNow(), moment("2030-06-15T08:00:02"));
}

TEST_F(DeviceTest, AMomentThatDoesNotExistIsRefused) {
    ASSERT_TRUE(Device::setLocalClock(moment("2024-05-01T12:00")));
    EXPECT_FALSE(Device::setLocalClock(LocalDateTime{2024, 2, 30, 12, 0, 0, 0}));
    EXPECT_FALSE(Device::setLocalClock(LocalDateTime{2024, -3, 1, 12, 0, 0, 0}));
    EXPECT_EQ(logged("local clock"), 2u) << logText();
    EXPECT_EQ(Device::localNow(), moment("2024-05-01T12:00"));
}

TEST_F(DeviceTest, BeforeAnySetTheClockIsTheMachines) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    // The C library counts years from 1900 and months from 0.
    const LocalDateTime machine{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                local.tm_min,         local.tm_sec,     local.tm_wday};
    const LocalDateTime device = Device::localNow();
    // The two clocks are read one after the other, so a second may tick over in between.
    EXPECT_LE(std::abs(device.secondsSinceEpoch() - machine.secondsSinceEpoch()), 2) << device.format();
    // The weekday is checked against the device's own date, not the machine's reading, so midnight
    // falling between the two readings cannot fail it.
    EXPECT_EQ(device.dayOfWeek, LocalDateTime::fromSecondsSinceEpoch(device.secondsSinceEpoch()).dayOfWeek);
}

TEST_F(DeviceTest, RecordsWhatItIsAskedToDo) {
    EXPECT_EQ(Device::internetReachability(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::lastOpenedUrl(), "");
    EXPECT_FALSE(Device::quitRequested());

    Device::openUrl("https://example.com/strike-force");
    Device::quit();
    Device::recordSharedText("I scored 3 stars");
    EXPECT_EQ(Device::lastOpenedUrl(), "https://example.com/strike-force");
    EXPECT_TRUE(Device::quitRequested());
    EXPECT_EQ(Device::lastSharedText(), "I scored 3 stars");
}

TEST_F(DeviceTest, SleepTimeoutTakesSecondsOrTheTwoSettings) {
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    // The system setting comes last, so that the refusal of -3 below has a known value to leave in
    // place. 0 is an accepted time-out.
    for (int timeout : {Screen::kNeverSleep, 30, 0, Screen::kSystemSetting}) {
        Screen::setSleepTimeout(timeout);
        EXPECT_EQ(Screen::sleepTimeout(), timeout);
    }
    Screen::setSleepTimeout(-3);
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    EXPECT_EQ(logged("sleep time-out -3 refused"), 1u) << logText();
}

TEST_F(DeviceTest, QualityLevelsAreTheEnginesListAndAnIndexOutsideItIsRefused) {
    EXPECT_EQ(Quality::names(), (std::vector<std::string>{"Low", "Medium", "High"}));
    EXPECT_EQ(Quality::level(), 0);
    EXPECT_TRUE(Quality::setLevel(2));
    EXPECT_EQ(Quality::levelName(), "High");
    // Three names make 0 to 2 the valid indexes; these are the nearest values on either side.
    for (int outside : {3, -1}) {
        EXPECT_FALSE(Quality::setLevel(outside)) << outside;
        EXPECT_EQ(Quality::level(), 2);
    }
    EXPECT_EQ(logged("quality: level"), 2u) << logText();
}

// The console reaches the engine's own state as pseudo-types with static properties.
TEST_F(DeviceTest, PseudoTypesReadAndWriteThroughTheRegistry) {
    // Rows run in order and build on each other: the refused level 7 reads back as the 1 set just
    // before. A volume of 3 is taken but clamped to 1. An enum may be written by name or number
    // and reads back as its name, and a quoted string loses its quotes.
    const struct {
        const char* type;
        const char* field;
        const char* write;
        const char* expected;
        bool taken = true;
    } cases[] = {
        {"AudioListener", "volume", "0.25", "0.25"},
        {"AudioListener", "volume", "3", "1"},
        {"AudioListener", "pause", "true", "true"},
        {"Screen", "sleepTimeout", "-1", "-1"},
        {"Quality", "level", "1", "1"},
        {"Quality", "level", "7", "1", false},  // refused: the level stays
        {"Device", "internetReachability", "NotReachable", "NotReachable"},
        {"Device", "internetReachability", "1", "ReachableViaCarrierDataNetwork"},
        {"Device", "lastSharedText", "\"hello there\"", "hello there"},
    };
    for (const auto& c : cases) {
        const TypeInfo* type = TypeRegistry::find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        const FieldInfo* field = type->field(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        // A static field needs no object, which is why locate is given a null pointer below.
        ASSERT_TRUE(field->isStatic) << c.type << "." << c.field;
        const Location at = field->locate(nullptr);
        std::string why;
        EXPECT_EQ(at.assign(c.write, why), c.taken)
            << c.type << "." << c.field << " = " << c.write << ": " << why;
        EXPECT_EQ(at.text(), c.expected) << c.type << "." << c.field << " = " << c.write;
    }

    Device::openUrl("market://details");
    Device::quit();
    for (const auto& [field, expected] :
         {std::pair{"lastOpenedUrl", "market://details"}, {"quitRequested", "true"}}) {
        const Location at = TypeRegistry::find("Device")->field(field)->locate(nullptr);
        EXPECT_EQ(at.text(), expected) << field;
        std::string why;
        EXPECT_FALSE(at.assign("x", why)) << field << " is only recorded, not set";
    }
}

// Every engine starts from a fresh device, whatever the run before it left behind.
TEST(DeviceReset, ANewEngineStartsFromTheStartValues) {
    // Declared ahead of both engines, so it is destroyed after them and they can use the directory
    // to their end.
    const testing::TemporaryDirectory directory("reset");
    {
        // The values set here differ from the start values, or the checks further down would prove
        // nothing. The block destroys this engine before the next one is built.
        Engine first(directory.path());
        AudioListener::setVolume(0.2f);
        AudioListener::setPause(true);
        Screen::setSleepTimeout(Screen::kNeverSleep);
        Screen::setSize(640, 480);
        Quality::setLevel(2);
        Device::setInternetReachability(Reachability::NotReachable);
        Device::openUrl("https://example.com");
        Device::quit();
        Device::recordSharedText("shared");
        Device::setLocalClock(LocalDateTime{2001, 1, 1, 0, 0, 0, 0});
    }
    Engine second(directory.path());
    EXPECT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Screen::sleepTimeout(), Screen::kSystemSetting);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1080);
    EXPECT_EQ(Quality::level(), 0);
    EXPECT_EQ(Device::internetReachability(), Reachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Device::lastOpenedUrl(), "");
    EXPECT_FALSE(Device::quitRequested());
    EXPECT_EQ(Device::lastSharedText(), "");
    // The machine's date is not known to the test, only that it lies after the year set above.
    EXPECT_GT(Device::localNow().year, 2001) << "back on the machine's clock";
}

}  // namespace
}  // namespace platform
