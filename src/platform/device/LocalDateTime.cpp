/*
 * Converts a wall-clock moment between calendar fields, a count of seconds and text. The count is
 * whole days since 1970-01-01 plus the time of day, with no time zone or daylight saving applied.
 * Parsing reads the fields, checks them with valid() and only then goes through the count to find
 * the day of the week.
 */
#include "platform/device/LocalDateTime.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>

#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;

// The casts would wrap a negative month or day, and nothing is checked here: secondsSinceEpoch
// relies on its caller for a valid date.
std::chrono::year_month_day dateOf(const LocalDateTime& moment) {
    return std::chrono::year_month_day{std::chrono::year{moment.year},
                                       std::chrono::month{static_cast<unsigned>(moment.month)},
                                       std::chrono::day{static_cast<unsigned>(moment.day)}};
}

// Reads exactly `digits` decimal digits at `at`, moving past them.
bool readNumber(std::string_view text, std::size_t& at, std::size_t digits, int& out) {
    if (at + digits > text.size()) {
        return false;
    }
    // Each character is tested first because from_chars would accept a minus sign and stop quietly
    // at a letter, reading "1x" as 1.
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    at += digits;
    return true;
}

bool readSeparator(std::string_view text, std::size_t& at, char separator) {
    if (at >= text.size() || text[at] != separator) {
        return false;
    }
    ++at;
    return true;
}

}  // namespace

// The day limit of 31 lets 2023-02-29 through; ok() then refuses it, as it knows the length of
// each month.
bool LocalDateTime::valid() const {
    // Months and days are checked before the unsigned conversion, so that negative values cannot wrap round.
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31 &&
           dateOf(*this).ok() && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 &&
           second <= 59;
}

// One hour into 1970-01-02 gives 1 * 86400 + 3600 = 90000. The sum is made in 64 bits, since late
// years exceed 32.
std::int64_t LocalDateTime::secondsSinceEpoch() const {
    const auto days = std::chrono::sys_days(dateOf(*this)).time_since_epoch().count();
    return static_cast<std::int64_t>(days) * kSecondsPerDay + std::int64_t{hour} * 3600 +
           std::int64_t{minute} * 60 + second;
}

LocalDateTime LocalDateTime::fromSecondsSinceEpoch(std::int64_t seconds) {
    // Floor division, so that moments before 1970 fall on the right day.
    std::int64_t days = seconds / kSecondsPerDay;
    std::int64_t rest = seconds % kSecondsPerDay;
    // Division rounds towards zero: -1 gives day 0, rest -1, corrected here to day -1, rest 86399,
    // which is 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    const std::chrono::sys_days date{std::chrono::days{days}};
    const std::chrono::year_month_day calendar{date};
    LocalDateTime moment;
    moment.year = static_cast<int>(calendar.year());
    moment.month = static_cast<int>(static_cast<unsigned>(calendar.month()));
    moment.day = static_cast<int>(static_cast<unsigned>(calendar.day()));
    moment.hour = static_cast<int>(rest / 3600);
    moment.minute = static_cast<int>(rest / 60 % 60);
    moment.second = static_cast<int>(rest % 60);
    moment.dayOfWeek = static_cast<int>(std::chrono::weekday{date}.c_encoding());
    return moment;
}

std::optional<LocalDateTime> LocalDateTime::parse(std::string_view text) {
    LocalDateTime moment;
    std::size_t at = 0;
    bool good = readNumber(text, at, 4, moment.year) && readSeparator(text, at, '-') &&
                readNumber(text, at, 2, moment.month) && readSeparator(text, at, '-') &&
                readNumber(text, at, 2, moment.day) && readSeparator(text, at, 'T') &&
                readNumber(text, at, 2, moment.hour) && readSeparator(text, at, ':') &&
                readNumber(text, at, 2, moment.minute);
    // Text may end after the minutes, leaving second at 0; anything further must be exactly a
    // colon and two digits. Testing good first keeps an earlier failure from being overwritten.
    if (good && at < text.size()) {
        good = readSeparator(text, at, ':') && readNumber(text, at, 2, moment.second) && at == text.size();
    }
    if (!good || !moment.valid()) {
        return std::nullopt;
    }
    // Without this the default 4 would stay, and operator== compares dayOfWeek too, so equal
    // moments could differ.
    moment.dayOfWeek = fromSecondsSinceEpoch(moment.secondsSinceEpoch()).dayOfWeek;
    return moment;
}

// Zero padding gives valid moments the fixed widths parse demands. Device::setLocalClock also
// formats refused moments for its error line, so validity is not required here.
std::string LocalDateTime::format() const {
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year, month, day, hour, minute, second);
}

REGISTER_TYPE(LocalDateTime) {
    type.field("year", &LocalDateTime::year)
        .field("month", &LocalDateTime::month)
        .field("day", &LocalDateTime::day)
        .field("hour", &LocalDateTime::hour)
        .field("minute", &LocalDateTime::minute)
        .field("second", &LocalDateTime::second)
        .field("dayOfWeek", &LocalDateTime::dayOfWeek);
}

}  // namespace platform
