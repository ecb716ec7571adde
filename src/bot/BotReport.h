#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "bot/AutoplayRange.h"
#include "platform/core/Ref.h"

namespace platform {
class FPSPlayer;
}

// How each level the bot played went, read from the game as its results screen and counters show it, one
// line per level on the output and in the log, and a summary at the end.
class BotReport {
  public:
    enum class Outcome {
        Won,
        Lost,
        Left,    // for the menu before it was over
        GivenUp  // not over within the bot's time limit
    };
    struct LevelResult {
        BotLevel level;
        Outcome outcome = Outcome::Lost;
        int stars = 0;
        double secondsUsed = 0;  // on the level's timer
        int kills = 0;
        int shots = 0;
        float damageTaken = 0;
        float coinsAfter = 0;

        [[nodiscard]] bool won() const { return outcome == Outcome::Won; }
    };

    explicit BotReport(std::ostream& out) : out_(out) {}

    // Once a frame, before the bot acts: notices a level starting and ending. A won level's line waits for
    // its stars, which the results give once the reward is claimed.
    void observe(double gameSeconds);
    // Ends the level in play as given up.
    void giveUp();

    [[nodiscard]] bool inLevel() const { return inLevel_; }
    [[nodiscard]] BotLevel currentLevel() const { return current_.level; }
    // Game seconds since the level in play started.
    [[nodiscard]] double levelSeconds(double gameSeconds) const { return gameSeconds - levelStartedAt_; }
    [[nodiscard]] const std::vector<LevelResult>& results() const { return results_; }

    [[nodiscard]] static std::string line(const LevelResult& result);
    // Writes the summary line: how many of the levels asked for were won, what else was played on the way
    // and how it went, and the game time it took.
    void summarise(std::size_t asked, std::size_t wonOfAsked, double gameSeconds);

  private:
    // The counters as the level ends; the line itself once the outcome is whole.
    void takeCounts();
    void finish(Outcome outcome);

    std::ostream& out_;
    bool inLevel_ = false;
    bool awaitingStars_ = false;
    int shotsBefore_ = 0;
    double levelStartedAt_ = 0;
    float lastHitPoints_ = 0;
    platform::Ref<platform::FPSPlayer> player_;
    LevelResult current_;
    std::vector<LevelResult> results_;
};
