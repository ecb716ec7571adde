#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A wall-clock date and time on the device, to the second. dayOfWeek counts from Sunday (0) to Saturday (6).
struct LocalDateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 4;

    constexpr bool operator==(const LocalDateTime&) const = default;

    // Whether the date exists and the time of day is within a day (dayOfWeek is not checked: it is derived).
    [[nodiscard]] bool valid() const;
    // Seconds since 1970-01-01 00:00 on the same wall clock, so that two values can be compared and
    // subtracted.
    [[nodiscard]] std::int64_t secondsSinceEpoch() const;
    // The wall-clock moment so many seconds after 1970-01-01 00:00, its day of the week filled in.
    [[nodiscard]] static LocalDateTime fromSecondsSinceEpoch(std::int64_t seconds);
    // "YYYY-MM-DDTHH:MM" or "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a moment.
    [[nodiscard]] static std::optional<LocalDateTime> parse(std::string_view text);
    // As parse reads it, with seconds.
    [[nodiscard]] std::string format() const;
};

}  // namespace platform
