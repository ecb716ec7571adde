#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// What the bot looks for on the game's screens and how long it gives them: the ids of the panels and the
// buttons of each screen, the order it looks at the screens in, and its delays. Read from the "screens"
// section of the bot's settings, checked whole.
struct BotScreenSettings {
    // A panel that one button answers (a message, an offer the bot does not take).
    struct Dismiss {
        std::string panel;
        std::string button;
    };

    double clickGapSeconds = 0;  // after a press, before the next look: the screens change at the frame's end
    double stuckSeconds = 0;     // one screen with nothing to press for longer than this: the bot is stuck
    int weapons = 0;             // weapons the shop sells, numbered from 1
    int levelsPerPage = 0;       // level buttons on each page of the level selection
    int progressRetries = 0;     // replays of a failed level played only on the way to the wanted one
    std::vector<int> bandLastLevels;   // per band: the level after which the game goes on to the next band
    std::vector<std::string> order;    // the screens, the first one up is answered
    std::vector<std::string> waiting;  // panels that end by themselves (loading screens)
    std::vector<std::string> escape;   // buttons tried in turn when stuck
    std::vector<Dismiss> dismiss;

    std::string menuPanel, menuPlay, menuSettings, menuDaily, menuWheel;
    std::string settingsPanel, settingsBand, settingsBack;
    std::string dailyPanel, dailyClose;
    std::vector<std::string> dailyDays;
    std::string wheelPanel, wheelTurn, wheelPrizePanel, wheelPrizeOk, wheelClose;
    // "{}" in a pattern stands for the weapon's or the level's number.
    std::string shopPanel, shopCoins, shopCard, shopLock, shopPrice, shopShown, shopBuy, shopConfirmPanel,
        shopConfirmYes, shopEquip, shopBack;
    std::string levelsPanel, levelsLevel, levelsLock, levelsNextPage, levelsPreviousPage, levelsBack;
    std::string briefingPanel, briefingOk;
    std::string pausePanel, pauseButton, pauseResume, pauseHome;
    std::string resultsPanel, resultsClaim, resultsNext, resultsHome;
    std::string unlockPanel, unlockTake;
    std::string rateUsPanel, rateUsStar, rateUsOk;
    std::string congratulationsPanel, congratulationsNext, congratulationsHome;
    std::string failedPanel, failedReplay, failedHome;

    // The names `order` may hold, each exactly once.
    static const std::vector<std::string>& screenNames();

    // False, with why, for a section that cannot be used: a key missing or unknown, a value of the wrong
    // kind, a pattern without its "{}", an order that misses or repeats a screen.
    bool read(const nlohmann::json& section, std::string& why);
};
