#pragma once

#include <cstddef>
#include <ostream>

#include "bot/AutoplayRange.h"
#include "bot/BotEyes.h"
#include "bot/BotFighter.h"
#include "bot/BotHands.h"
#include "bot/BotReport.h"
#include "bot/BotScreens.h"
#include "bot/BotSettings.h"
#include "platform/input/InputSource.h"

// The demo bot: one more input source, which each frame looks at what a player would see and writes the
// controls it would touch. The screens take it to the next level it is asked to play, the fighter plays it,
// and the report notes how each level went.
class DemoBot : public platform::InputSource {
  public:
    DemoBot(platform::Engine& engine, AutoplayRange range, BotSettings settings, std::ostream& out);

    // False, with why, when a section of the settings cannot be used.
    bool configure(std::string& why);

    void feed(platform::InputState& frame) override;
    // Without acting the bot only watches a run (a replay of its own) and reports it, ending it as it would.
    void setActing(bool acting) { acting_ = acting; }

    // Every level asked for is played, a level could not be won in its tries, or a limit of time was reached.
    [[nodiscard]] bool finished() const { return finished_; }
    // Ends the run where it is: the level in play counts as given up.
    void stop();
    // The summary line, once.
    void summarise();
    // 0 only when every level asked for was won.
    [[nodiscard]] int exitCode() const;

    [[nodiscard]] const BotReport& report() const { return report_; }

  private:
    // After the report has closed a level: on to the next, or the same again, or the end.
    void levelOver();

    AutoplayRange range_;
    BotSettings settings_;
    BotEyes eyes_;
    BotHands hands_;
    BotScreens screens_;
    BotFighter fighter_;
    BotReport report_;
    std::size_t next_ = 0;  // the level of range_ to play next
    int triesLeft_ = 0;
    std::size_t won_ = 0;
    bool wasInLevel_ = false;
    bool fighterBegun_ = false;
    bool finished_ = false;
    bool summarised_ = false;
    bool acting_ = true;
};
