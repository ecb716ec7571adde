/*
 * Fills the screen settings from a JSON section, led by two tables that tie a key to the member it
 * goes into. read first refuses unknown keys, then takes the texts, the lists, the numbers, the
 * last level of each band and the panels to dismiss, and last checks the order against the screen
 * names. It stops at the first failure and names the setting in why. Members set before that keep
 * their new values, so the settings are whole only when it returns true.
 */
#include "bot/BotScreenSettings.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "bot/AutoplayRange.h"

namespace {

using S = BotScreenSettings;

// The pointer to member lets one loop check and store every text, whichever member it belongs to.
struct TextKey {
    const char* section;
    const char* key;
    std::string S::*member;
    bool pattern = false;  // holds "{}" for a number
};

// Each row serves twice: it makes its key known and it makes it required. The shop's "card" row,
// for example, reads screens.shop.card into shopCard and, being a pattern, wants "{}" in it. A new
// text needs only a member and a row here.
constexpr TextKey kTexts[] = {
    {"menu", "panel", &S::menuPanel},
    {"menu", "play", &S::menuPlay},
    {"menu", "settings", &S::menuSettings},
    {"menu", "daily", &S::menuDaily},
    {"menu", "wheel", &S::menuWheel},
    {"settings", "panel", &S::settingsPanel},
    {"settings", "band", &S::settingsBand},
    {"settings", "back", &S::settingsBack},
    {"daily", "panel", &S::dailyPanel},
    {"daily", "close", &S::dailyClose},
    {"wheel", "panel", &S::wheelPanel},
    {"wheel", "turn", &S::wheelTurn},
    {"wheel", "prizePanel", &S::wheelPrizePanel},
    {"wheel", "prizeOk", &S::wheelPrizeOk},
    {"wheel", "close", &S::wheelClose},
    {"shop", "panel", &S::shopPanel},
    {"shop", "coins", &S::shopCoins},
    {"shop", "card", &S::shopCard, true},
    {"shop", "lock", &S::shopLock, true},
    {"shop", "price", &S::shopPrice, true},
    {"shop", "shown", &S::shopShown, true},
    {"shop", "buy", &S::shopBuy},
    {"shop", "confirmPanel", &S::shopConfirmPanel},
    {"shop", "confirmYes", &S::shopConfirmYes},
    {"shop", "equip", &S::shopEquip},
    {"shop", "back", &S::shopBack},
    {"levels", "panel", &S::levelsPanel},
    {"levels", "level", &S::levelsLevel, true},
    {"levels", "lock", &S::levelsLock, true},
    {"levels", "nextPage", &S::levelsNextPage},
    {"levels", "previousPage", &S::levelsPreviousPage},
    {"levels", "back", &S::levelsBack},
    {"briefing", "panel", &S::briefingPanel},
    {"briefing", "ok", &S::briefingOk},
    {"pause", "panel", &S::pausePanel},
    {"pause", "button", &S::pauseButton},
    {"pause", "resume", &S::pauseResume},
    {"pause", "home", &S::pauseHome},
    {"results", "panel", &S::resultsPanel},
    {"results", "claim", &S::resultsClaim},
    {"results", "next", &S::resultsNext},
    {"results", "home", &S::resultsHome},
    {"unlock", "panel", &S::unlockPanel},
    {"unlock", "take", &S::unlockTake},
    {"rateUs", "panel", &S::rateUsPanel},
    {"rateUs", "star", &S::rateUsStar},
    {"rateUs", "ok", &S::rateUsOk},
    {"congratulations", "panel", &S::congratulationsPanel},
    {"congratulations", "next", &S::congratulationsNext},
    {"congratulations", "home", &S::congratulationsHome},
    {"failed", "panel", &S::failedPanel},
    {"failed", "replay", &S::failedReplay},
    {"failed", "home", &S::failedHome},
};

// The same for lists of texts, which may also stand directly in the screens section.
struct ListKey {
    const char* section;  // nullptr: the top of the section
    const char* key;
    std::vector<std::string> S::*member;
};

// A section can have rows in both tables: daily takes its panel and close button from the texts
// and its days from here.
constexpr ListKey kLists[] = {
    {nullptr, "order", &S::order},
    {nullptr, "waiting", &S::waiting},
    {nullptr, "escape", &S::escape},
    {"daily", "days", &S::dailyDays},
};

bool isId(const nlohmann::json& value) {
    return value.is_string() && !value.get<std::string>().empty();
}

// A pattern holds "{}" once and no other brace, so that filling it in cannot fail.
bool isPattern(const std::string& text) {
    // "Card{}" passes; "Card{0}" has no "{}", and "{}{}" has too many braces.
    const auto at = text.find("{}");
    return at != std::string::npos && std::count(text.begin(), text.end(), '{') == 1 &&
           std::count(text.begin(), text.end(), '}') == 1;
}

// The name as messages show it: "shop.card" inside a section, "order" at the top.
std::string where(const char* section, const char* key) {
    return section != nullptr ? std::string(section) + "." + key : std::string(key);
}

}  // namespace

// The names that order must hold. The list is built on the first call and lives as long as the
// program, so the reference can be kept.
const std::vector<std::string>& BotScreenSettings::screenNames() {
    static const std::vector<std::string> kNames{
        "dismiss",  "waiting", "rateUs", "congratulations", "unlock", "failed", "pause", "results",
        "briefing", "wheel",   "daily",  "settings",        "shop",   "levels", "menu"};
    return kNames;
}

bool BotScreenSettings::read(const nlohmann::json& section, std::string& why) {
    if (!section.is_object()) {
        why = "screens: wants an object";
        return false;
    }
    // Every key the table names, and nothing else.
    std::set<std::string> known{"clickGapSeconds", "stuckSeconds",   "weapons", "levelsPerPage",
                                "progressRetries", "bandLastLevels", "dismiss"};
    // The keys allowed inside each section, by the section's name. The ones written out in known
    // above are read one by one further down, so a new setting of that kind has to be added there
    // as well.
    std::map<std::string, std::set<std::string>> knownIn;
    for (const TextKey& text : kTexts) {
        known.insert(text.section);
        knownIn[text.section].insert(text.key);
    }
    // Only the list's key is added, not its section's name. daily is known through its texts; a
    // section with lists alone would be refused as unknown.
    for (const ListKey& list : kLists) {
        (list.section != nullptr ? knownIn[list.section] : known).insert(list.key);
    }
    // Unknown keys are looked for before missing ones, so a misspelt "ply" in menu is reported by
    // that name and not as a missing play.
    for (const auto& [key, value] : section.items()) {
        if (known.count(key) == 0) {
            why = "screens: unknown setting \"" + key + "\"";
            return false;
        }
        // Keys such as "weapons" have no entry here; their values are checked where they are read.
        // count is used because indexing would add an empty entry for them.
        if (knownIn.count(key) != 0) {
            if (!value.is_object()) {
                why = "screens." + key + ": wants an object";
                return false;
            }
            for (const auto& [inner, ignored] : value.items()) {
                if (knownIn[key].count(inner) == 0) {
                    why = "screens." + key + ": unknown setting \"" + inner + "\"";
                    return false;
                }
            }
        }
    }
    // Gives nullptr if the section or the key is missing, which the checks below report with the
    // same message as a value of the wrong kind. The pointer leads into the JSON passed in, so
    // nothing is copied until a value is stored.
    const auto find = [&](const char* sectionName, const char* key) -> const nlohmann::json* {
        const nlohmann::json* at = &section;
        if (sectionName != nullptr) {
            const auto inner = section.find(sectionName);
            if (inner == section.end()) {
                return nullptr;
            }
            at = &*inner;
        }
        const auto value = at->find(key);
        return value != at->end() ? &*value : nullptr;
    };
    for (const TextKey& text : kTexts) {
        const nlohmann::json* value = find(text.section, text.key);
        if (value == nullptr || !isId(*value)) {
            why = "screens." + where(text.section, text.key) + ": wants an id or a name";
            return false;
        }
        // Stored before the pattern check, which reads it back from the member.
        this->*text.member = value->get<std::string>();
        if (text.pattern && !isPattern(this->*text.member)) {
            why = "screens." + where(text.section, text.key) +
                  ": wants a pattern with one \"{}\" for the number";
            return false;
        }
    }
    for (const ListKey& list : kLists) {
        const nlohmann::json* value = find(list.section, list.key);
        // An empty list passes, as no entry breaks the rule; for order the comparison at the end
        // still refuses it.
        if (value == nullptr || !value->is_array() || !std::ranges::all_of(*value, isId)) {
            why = "screens." + where(list.section, list.key) + ": wants a list of ids or names";
            return false;
        }
        this->*list.member = value->get<std::vector<std::string>>();
    }
    // Takes whole numbers as well as fractions, but not 0, and leaves the member alone when it
    // fails.
    const auto number = [&](const char* key, double& into) {
        const nlohmann::json* value = find(nullptr, key);
        if (value == nullptr || !value->is_number() || !std::isfinite(value->get<double>()) ||
            value->get<double>() <= 0) {
            why = std::string("screens.") + key + ": wants a number above 0";
            return false;
        }
        into = value->get<double>();
        return true;
    };
    // The JSON library keeps 3 and 3.0 apart: the first is taken, the second is refused as no
    // whole number.
    const auto count = [&](const char* key, int& into, int least) {
        const nlohmann::json* value = find(nullptr, key);
        if (value == nullptr || !value->is_number_integer() || value->get<int>() < least) {
            why = std::string("screens.") + key + ": wants a whole number from " + std::to_string(least);
            return false;
        }
        into = value->get<int>();
        return true;
    };
    // The chain stops at the first failure, so why tells of that one. Only progressRetries may be
    // 0.
    if (!number("clickGapSeconds", clickGapSeconds) || !number("stuckSeconds", stuckSeconds) ||
        !count("weapons", weapons, 1) || !count("levelsPerPage", levelsPerPage, 1) ||
        !count("progressRetries", progressRetries, 0)) {
        return false;
    }
    const nlohmann::json* last = find(nullptr, "bandLastLevels");
    if (last == nullptr || !last->is_array() || last->size() != AutoplayRange::kBands ||
        !std::ranges::all_of(*last, [](const nlohmann::json& level) {
            // The type is tested first because get throws on a text or a list.
            return level.is_number_integer() && level.get<int>() >= 1 &&
                   level.get<int>() <= AutoplayRange::kLevelsPerBand;
        })) {
        // The 10 and the three are written out here, so this text has to follow if the constants
        // of AutoplayRange change.
        why = "screens.bandLastLevels: wants one level from 1 to 10 for each of the three bands";
        return false;
    }
    bandLastLevels = last->get<std::vector<int>>();
    const nlohmann::json* dismissed = find(nullptr, "dismiss");
    if (dismissed == nullptr || !dismissed->is_array()) {
        why = "screens.dismiss: wants a list of {\"panel\", \"button\"}";
        return false;
    }
    // Entries are appended below, so a second read would otherwise add to those of the first.
    dismiss.clear();
    for (const nlohmann::json& entry : *dismissed) {
        // Exactly two entries with both names present leaves no room for an unknown key. contains
        // has to come before the indexing, since indexing a constant object needs the key to
        // exist.
        if (!entry.is_object() || entry.size() != 2 || !entry.contains("panel") ||
            !entry.contains("button") || !isId(entry["panel"]) || !isId(entry["button"])) {
            why = "screens.dismiss: wants a list of {\"panel\", \"button\"}, not " + entry.dump();
            return false;
        }
        dismiss.push_back({entry["panel"].get<std::string>(), entry["button"].get<std::string>()});
    }
    // Sorted copies are compared, so order itself keeps its sequence. One comparison catches
    // missing, repeated and unknown names: with "menu" twice and no "shop" the length is right but
    // the lists differ.
    std::vector<std::string> sorted = order;
    std::ranges::sort(sorted);
    std::vector<std::string> names = screenNames();
    std::ranges::sort(names);
    if (sorted != names) {
        why = "screens.order: wants each of the screens once: ";
        for (const std::string& name : screenNames()) {
            // The names are all different, so only the last one goes without a comma.
            why += name + (name == screenNames().back() ? "" : ", ");
        }
        return false;
    }
    return true;
}
