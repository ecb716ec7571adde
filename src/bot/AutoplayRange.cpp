/*
 * Turns the text of a level range into an ordered list of band and level pairs. Whole words are
 * tried first, then an optional band before a colon, then one level or two joined by a dash.
 */
#include "bot/AutoplayRange.h"

#include <array>
#include <charconv>

namespace {

constexpr std::array<std::string_view, AutoplayRange::kBands> kBandNames{"easy", "medium", "hard"};

std::optional<int> bandNamed(std::string_view name) {
    for (int band = 0; band < AutoplayRange::kBands; ++band) {
        if (kBandNames[static_cast<std::size_t>(band)] == name) {
            return band;
        }
    }
    return std::nullopt;
}

// The whole text must be one number from 1 to 10: "3x" fails because parsing stops before the end,
// and "0", "11" and an empty text fail too.
std::optional<int> levelNumber(std::string_view digits) {
    int value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        value < 1 || value > AutoplayRange::kLevelsPerBand) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string_view AutoplayRange::bandName(int band) {
    return band >= 0 && band < kBands ? kBandNames[static_cast<std::size_t>(band)] : "?";
}

std::optional<AutoplayRange> AutoplayRange::parse(std::string_view text, std::string& why) {
    AutoplayRange range;
    const auto addBand = [&range](int band, int from, int to) {
        for (int level = from; level <= to; ++level) {
            range.levels_.push_back({band, level});
        }
    };
    // Gives 30 entries: easy 1 to 10, then medium, then hard.
    if (text == "all") {
        for (int band = 0; band < kBands; ++band) {
            addBand(band, 1, kLevelsPerBand);
        }
        return range;
    }
    if (const auto band = bandNamed(text)) {
        addBand(*band, 1, kLevelsPerBand);
        return range;
    }
    int band = 0;
    std::string_view levels = text;
    if (const auto colon = text.find(':'); colon != std::string_view::npos) {
        const auto named = bandNamed(text.substr(0, colon));
        if (!named) {
            why = "\"" + std::string(text.substr(0, colon)) + "\" is no band: easy, medium or hard";
            return std::nullopt;
        }
        band = *named;
        levels = text.substr(colon + 1);
    }
    // "hard:4-6" arrives here as band 2 and "4-6", and adds levels 4, 5 and 6. Without a dash, as
    // in "medium:2", the end equals the start. "4-" is refused for its empty end, and "1-2-3"
    // because "2-3" is not one number.
    const auto dash = levels.find('-');
    const auto from = levelNumber(levels.substr(0, dash));
    const auto to = dash == std::string_view::npos ? from : levelNumber(levels.substr(dash + 1));
    if (!from || !to || *to < *from) {
        why = "\"" + std::string(text) +
              "\" is no range of levels: all, easy, medium, hard, or [BAND:]N[-M] with levels from 1 to 10 "
              "and N at most M";
        return std::nullopt;
    }
    addBand(band, *from, *to);
    return range;
}
