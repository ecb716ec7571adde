#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which levels the demo bot is asked to play, in the order it plays them: a band and a level within it.
struct BotLevel {
    int band = 0;  // 0 easy, 1 medium, 2 hard, as the store's "Difficulty"
    int level = 1;

    constexpr bool operator==(const BotLevel&) const = default;
};

class AutoplayRange {
  public:
    static constexpr int kBands = 3;
    static constexpr int kLevelsPerBand = 10;

    // "all", a band ("easy", "medium", "hard"), or "[BAND:]N[-M]" with levels from 1 to 10 (the easy band
    // when none is named): "1-3", "medium:2", "hard:4-10". Std::nullopt, with why, for anything else.
    [[nodiscard]] static std::optional<AutoplayRange> parse(std::string_view text, std::string& why);

    [[nodiscard]] const std::vector<BotLevel>& levels() const { return levels_; }
    // "easy", "medium", "hard".
    [[nodiscard]] static std::string_view bandName(int band);

  private:
    std::vector<BotLevel> levels_;
};
