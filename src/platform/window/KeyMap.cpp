/*
 * Turns the JSON text of a key map into lookup tables from SDL scancodes and mouse buttons to
 * input bindings. Loading slurps the file and hands its text to the parser, which walks the
 * top-level sections one after another and fills a single map object. A bad entry is logged and
 * dropped while its neighbours stay, and a missing section leaves that part at its default. The
 * small readers in the unnamed namespace check a value's type before taking it, because the JSON
 * library throws when asked for the wrong one. Afterwards the lookups only read the tables.
 */
#include "platform/window/KeyMap.h"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// Gives -1 both for a value that is not a string and for a name SDL does not know, so callers need
// a single test, code < 0. A missing "key" arrives here as JSON null and takes the first way out.
int scancodeOf(const Json& name) {
    if (!name.is_string()) {
        return -1;
    }
    const SDL_Scancode code = SDL_GetScancodeFromName(name.get<std::string>().c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

// "button": "Fire" or "buttons": ["Throw Grenade", "ThrowGrenade"]; "axis" with a finite "value".
bool readBinding(const Json& entry, InputBinding& binding, std::string& why) {
    // "button" and "buttons" add to the same list, so an entry with both holds all the names. On
    // failure the binding may be half filled; the caller drops it.
    if (const auto one = entry.find("button"); one != entry.end()) {
        if (!one->is_string() || one->get<std::string>().empty()) {
            why = "\"button\" is not a name";
            return false;
        }
        binding.buttons.push_back(one->get<std::string>());
    }
    if (const auto many = entry.find("buttons"); many != entry.end()) {
        if (!many->is_array()) {
            why = "\"buttons\" is not a list of names";
            return false;
        }
        for (const Json& name : *many) {
            if (!name.is_string() || name.get<std::string>().empty()) {
                why = "\"buttons\" is not a list of names";
                return false;
            }
            binding.buttons.push_back(name.get<std::string>());
        }
    }
    if (const auto axis = entry.find("axis"); axis != entry.end()) {
        const auto value = entry.find("value");
        // The order of the tests matters: value is compared with end() before it is dereferenced,
        // and its type is checked before get<double>() reads it.
        if (!axis->is_string() || axis->get<std::string>().empty() || value == entry.end() ||
            !value->is_number() || !std::isfinite(value->get<double>())) {
            why = "\"axis\" needs a name and a number \"value\"";
            return false;
        }
        binding.axis = axis->get<std::string>();
        binding.value = value->get<float>();
    }
    // Catches an entry with none of the fields, and also "buttons": [], which passes the loop
    // above without adding a name.
    if (binding.buttons.empty() && binding.axis.empty()) {
        why = "it binds no button and no axis";
        return false;
    }
    return true;
}

// Appends as it goes, so after a false the names before the bad one are still in the list and the
// caller has to discard them. An empty list is valid.
bool readNames(const Json& list, std::vector<std::string>& names) {
    if (!list.is_array()) {
        return false;
    }
    for (const Json& name : list) {
        if (!name.is_string() || name.get<std::string>().empty()) {
            return false;
        }
        names.push_back(name.get<std::string>());
    }
    return true;
}

}  // namespace

KeyMap KeyMap::load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::error("keymap: cannot read {}; no key or mouse button does anything", file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

// The false passed to Json::parse turns its exceptions off; broken text comes back as a discarded
// value, tested together with the wrong kind of root.
KeyMap KeyMap::parse(std::string_view json, std::string_view source) {
    KeyMap map;
    const Json root = Json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        Log::error("keymap: {} is not a JSON object; no key or mouse button does anything", source);
        return map;
    }
    if (const auto keys = root.find("keys"); keys != root.end() && keys->is_array()) {
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const Json& entry = (*keys)[i];
            std::string why;
            InputBinding binding;
            // value() throws on anything but an object, hence the is_object() test in front of it.
            const int code = entry.is_object() ? scancodeOf(entry.value("key", Json())) : -1;
            if (code < 0) {
                why = "no known \"key\"";
            }
            // With no known key readBinding is not called, so the reason set above is the one
            // logged.
            if (code < 0 || !readBinding(entry, binding, why)) {
                Log::error("keymap: {}: keys[{}] skipped: {}", source, i, why);
                continue;
            }
            // Appends rather than replaces: two entries for "W" leave two bindings under its
            // scancode, in file order.
            map.keys_[code].push_back(std::move(binding));
        }
    } else if (keys != root.end()) {
        Log::error("keymap: {}: \"keys\" is not a list", source);
    }
    if (const auto mouse = root.find("mouse"); mouse != root.end() && mouse->is_array()) {
        static const std::map<std::string, MouseButton, std::less<>> kButtons{
            {"Left", MouseButton::Left}, {"Middle", MouseButton::Middle}, {"Right", MouseButton::Right}};
        for (std::size_t i = 0; i < mouse->size(); ++i) {
            const Json& entry = (*mouse)[i];
            std::string why;
            InputBinding binding;
            const std::string name = entry.is_object() ? entry.value("mouse", std::string()) : std::string();
            const auto button = kButtons.find(name);
            if (button == kButtons.end()) {
                why = "\"mouse\" is not Left, Middle or Right";
            }
            if (button == kButtons.end() || !readBinding(entry, binding, why)) {
                Log::error("keymap: {}: mouse[{}] skipped: {}", source, i, why);
                continue;
            }
            // The pointer's state is part of the table's key. An entry for "Left" with "captured":
            // true is found by mouse(Left, true) and not by mouse(Left, false); without the field
            // it belongs to the free pointer.
            const bool captured = entry.value("captured", false);
            map.mouse_[{button->second, captured}].push_back(std::move(binding));
        }
    } else if (mouse != root.end()) {
        Log::error("keymap: {}: \"mouse\" is not a list", source);
    }
    if (const auto wheel = root.find("wheel"); wheel != root.end()) {
        // A direction left out counts as an empty list. "up" is read first, so when "down" is the
        // bad one wheelUp_ is already filled; both are cleared so that the wheel never works one
        // way only because of an error.
        if (!wheel->is_object() || !readNames(wheel->value("up", Json::array()), map.wheelUp_) ||
            !readNames(wheel->value("down", Json::array()), map.wheelDown_)) {
            Log::error("keymap: {}: \"wheel\" wants lists of names \"up\" and \"down\"", source);
            map.wheelUp_.clear();
            map.wheelDown_.clear();
        }
    }
    if (const auto scale = root.find("lookScale"); scale != root.end()) {
        if (scale->is_number() && std::isfinite(scale->get<double>()) && scale->get<double>() > 0) {
            map.lookScale_ = scale->get<float>();
        } else {
            Log::error("keymap: {}: \"lookScale\" is not a positive number; it stays 1", source);
        }
    }
    if (const auto clicks = root.find("clicks"); clicks != root.end()) {
        // The is_array() test in the loop condition keeps a wrong kind of value from being
        // indexed; the loop then does no rounds and the message after it reports the section.
        for (std::size_t i = 0; clicks->is_array() && i < clicks->size(); ++i) {
            const Json& entry = (*clicks)[i];
            ButtonClicks click;
            // contains() has to come before operator[], which on a const object must not be given
            // a missing key. Names read before a failure go away with the local click.
            if (!entry.is_object() || !entry.contains("button") || !entry["button"].is_string() ||
                entry["button"].get<std::string>().empty() ||
                !readNames(entry.value("objects", Json()), click.objects)) {
                Log::error("keymap: {}: clicks[{}] skipped: it wants a \"button\" and a list of \"objects\"",
                           source, i);
                continue;
            }
            click.button = entry["button"].get<std::string>();
            map.clicks_.push_back(std::move(click));
        }
        if (!clicks->is_array()) {
            Log::error("keymap: {}: \"clicks\" is not a list", source);
        }
    }
    if (const auto window = root.find("window"); window != root.end() && window->is_object()) {
        // Pairs each field name with the member it sets. A field left out keeps -1, and an unknown
        // key name stores -1 as well, so either way that function has no key.
        for (auto [field, target] :
             {std::pair{"capture", &map.captureKey_}, std::pair{"release", &map.releaseKey_},
              std::pair{"stats", &map.statsKey_}}) {
            const auto name = window->find(field);
            if (name == window->end()) {
                continue;
            }
            *target = scancodeOf(*name);
            if (*target < 0) {
                Log::error("keymap: {}: window.{} names no known key", source, field);
            }
        }
    }
    return map;
}

// Null means nothing is bound. Otherwise the pointer refers to a vector inside this map and lasts
// no longer than the map does.
const std::vector<InputBinding>* KeyMap::key(int scancode) const {
    const auto found = keys_.find(scancode);
    return found == keys_.end() ? nullptr : &found->second;
}

const std::vector<InputBinding>* KeyMap::mouse(MouseButton button, bool captured) const {
    const auto found = mouse_.find({button, captured});
    return found == mouse_.end() ? nullptr : &found->second;
}

}  // namespace platform
