/*
 * Turns the JSON section into settings, or into a reason why it cannot be used. read() asks a
 * Reader for one key after another; the Reader notes the key, checks the value and stores it, and
 * after a mistake carries on but keeps the first reason. finish() then refuses keys that were not
 * asked for, so a new setting needs both its field and its line in read(), ahead of finish(). Two
 * further checks on the values come last.
 */
#include "bot/BotFighterSettings.h"

#include <set>

namespace {

// Reads each key into its field, checking kinds and ranges as it goes.
class Reader {
  public:
    // A section that is not an object fails here. As the first reason is the one kept, the
    // complaints about missing keys that follow do not hide it.
    Reader(const nlohmann::json& section, std::string& why) : section_(section), why_(why) {
        if (!section_.is_object()) {
            fail("the section wants an object");
        }
    }

    // Takes a number above 0, written with or without a fraction, and converts it to the field's
    // own type. On failure the field is left as it was.
    template <class T>
    void positive(const char* key, T& into) {
        // Noted before anything can fail, since finish() takes keys_ as the full list of known
        // settings.
        keys_.insert(key);
        const nlohmann::json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // Put as "not above 0" rather than "0 or less", so that NaN is refused as well.
        if (!value->is_number() || !(value->get<double>() > 0)) {
            fail(std::string("\"") + key + "\" wants a number above 0");
            return;
        }
        into = value->get<T>();
    }
    void whole(const char* key, int& into) {
        keys_.insert(key);
        const nlohmann::json* value = find(key);
        if (value == nullptr) {
            return;
        }
        // The kind is checked before the value, so 4.0 is refused just as 4.5 is: JSON numbers
        // with a fraction part are stored as floating point. 0 passes.
        if (!value->is_number_integer() || value->get<int>() < 0) {
            fail(std::string("\"") + key + "\" wants a whole number from 0");
            return;
        }
        into = value->get<int>();
    }
    void text(const char* key, std::string& into) {
        keys_.insert(key);
        const nlohmann::json* value = find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_string() || value->get<std::string>().empty()) {
            fail(std::string("\"") + key + "\" wants a text");
            return;
        }
        into = value->get<std::string>();
    }
    void texts(const char* key, std::vector<std::string>& into) {
        keys_.insert(key);
        const nlohmann::json* value = find(key);
        if (value == nullptr) {
            return;
        }
        into.clear();
        if (value->is_array()) {
            for (const nlohmann::json& item : *value) {
                // Stopping at the first bad item leaves the result shorter than the list, which
                // the size test below catches: "a", 3, "b" gives one text against three items.
                if (!item.is_string() || item.get<std::string>().empty()) {
                    break;
                }
                into.push_back(item.get<std::string>());
            }
        }
        // An empty list has matching sizes, so it needs its own test to be refused.
        if (!value->is_array() || into.size() != value->size() || into.empty()) {
            fail(std::string("\"") + key + "\" wants a list of texts");
        }
    }
    // After every key has been read: anything else is a mistake.
    bool finish() {
        if (section_.is_object()) {
            for (const auto& [key, value] : section_.items()) {
                if (keys_.count(key) == 0) {
                    fail("unknown setting \"" + key + "\"");
                }
            }
        }
        return ok_;
    }

  private:
    // Null means the failure is already recorded and the caller has only to return. The contains()
    // test must come first, because [] on a const object is undefined for a key that is not there.
    const nlohmann::json* find(const char* key) {
        if (!section_.is_object() || !section_.contains(key)) {
            fail(std::string("\"") + key + "\" is missing");
            return nullptr;
        }
        return &section_[key];
    }
    // Later failures are dropped: they often follow from the first, and the caller gets one
    // reason.
    void fail(const std::string& why) {
        if (ok_) {
            why_ = "fighter: " + why;
            ok_ = false;
        }
    }

    // Both references belong to the caller and must outlive the Reader.
    const nlohmann::json& section_;
    std::string& why_;
    std::set<std::string> keys_;
    bool ok_ = true;
};

}  // namespace

std::optional<BotFighterSettings> BotFighterSettings::read(const nlohmann::json& section, std::string& why) {
    // Starts from the defaults in the header, but since each key is required, none of them
    // outlasts a successful read.
    BotFighterSettings s;
    Reader r(section, why);
    // The order of these lines decides which mistake is reported when there are several.
    r.positive("sightRange", s.sightRange);
    r.positive("aimHeight", s.aimHeight);
    r.positive("sightEvery", s.sightEvery);
    r.positive("readEvery", s.readEvery);
    r.positive("aimGain", s.aimGain);
    r.positive("maxTurn", s.maxTurn);
    r.positive("sensitivityGuess", s.sensitivityGuess);
    r.positive("fireWithin", s.fireWithin);
    r.positive("targetRadius", s.targetRadius);
    r.positive("switchNearer", s.switchNearer);
    r.positive("zoomBeyond", s.zoomBeyond);
    r.whole("triggerPulse", s.triggerPulse);
    r.positive("replanEvery", s.replanEvery);
    r.positive("cornerReached", s.cornerReached);
    r.positive("stuckSeconds", s.stuckSeconds);
    r.positive("stuckDistance", s.stuckDistance);
    r.positive("goalReach", s.goalReach);
    r.positive("exploreSpacing", s.exploreSpacing);
    r.positive("exploreVisited", s.exploreVisited);
    r.positive("scanEvery", s.scanEvery);
    r.positive("scanSpeed", s.scanSpeed);
    r.positive("closeInBeyond", s.closeInBeyond);
    r.positive("coverRange", s.coverRange);
    r.whole("coverTries", s.coverTries);
    r.positive("coverHeight", s.coverHeight);
    r.positive("coverBelow", s.coverBelow);
    r.positive("coverSeconds", s.coverSeconds);
    r.positive("healBelow", s.healBelow);
    r.positive("healEvery", s.healEvery);
    r.whole("reloadAtMost", s.reloadAtMost);
    r.positive("reloadEvery", s.reloadEvery);
    r.positive("switchEvery", s.switchEvery);
    r.whole("grenadeGroup", s.grenadeGroup);
    r.positive("grenadeGroupRadius", s.grenadeGroupRadius);
    r.positive("grenadeMinDistance", s.grenadeMinDistance);
    r.positive("grenadeMaxDistance", s.grenadeMaxDistance);
    r.positive("grenadeEvery", s.grenadeEvery);
    r.positive("useStandOff", s.useStandOff);
    r.positive("useAimHeight", s.useAimHeight);
    r.positive("useEvery", s.useEvery);
    r.positive("targetAimHeight", s.targetAimHeight);
    r.positive("shootStandOff", s.shootStandOff);
    r.positive("plantReach", s.plantReach);
    r.positive("safeDistance", s.safeDistance);
    r.texts("pickUpIcons", s.pickUpIcons);
    r.text("targetIcon", s.targetIcon);
    r.text("shootWord", s.shootWord);
    r.text("plantWord", s.plantWord);
    r.text("healthText", s.healthText);
    r.text("enemiesText", s.enemiesText);
    r.text("grenadesText", s.grenadesText);
    r.text("healthBoxesText", s.healthBoxesText);
    r.text("ammoText", s.ammoText);
    r.text("notificationText", s.notificationText);
    r.text("healButton", s.healButton);
    r.text("moveX", s.moveX);
    r.text("moveY", s.moveY);
    r.text("lookX", s.lookX);
    r.text("lookY", s.lookY);
    r.text("fire", s.fire);
    r.text("reload", s.reload);
    r.text("grenade", s.grenade);
    r.text("use", s.use);
    r.text("nextWeapon", s.nextWeapon);
    r.text("zoom", s.zoom);
    // Comes before the checks below, which would otherwise overwrite the first reason and judge
    // values that were never read.
    if (!r.finish()) {
        return std::nullopt;
    }
    // The gunner lets go of the trigger whenever its frame count divides by this number: with 1 it
    // would never fire, and 0 would be a division by zero.
    if (s.triggerPulse < 2) {
        why = "fighter: \"triggerPulse\" wants 2 frames or more";
        return std::nullopt;
    }
    // Equal limits pass. The wrong way round, no distance would lie between them and no grenade
    // would ever be thrown.
    if (s.grenadeMinDistance > s.grenadeMaxDistance) {
        why = "fighter: \"grenadeMinDistance\" is beyond \"grenadeMaxDistance\"";
        return std::nullopt;
    }
    return s;
}
