/*
 * Turns the looks JSON into a table from sprite name to look. The data goes from file to text to
 * parsed document, and one field-by-field reader then serves both the fallback and the named
 * entries. Bad content is logged rather than thrown, and the defaults and good entries stay, so a
 * caller gets a usable table even when the file is missing. A single bad field rejects its whole
 * named entry, but not its neighbours.
 */
#include "platform/render/UiLooks.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/log/Log.h"

namespace platform {
namespace {

using Json = nlohmann::json;

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> colourOf(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    const std::string text = value.get<std::string>();
    // Seven characters without alpha, nine with it; the short "#rgb" form is refused.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') {
        return std::nullopt;
    }
    // Alpha stays at 1 when the text has six digits.
    float parts[4] = {1, 1, 1, 1};
    // Two digits make one channel: "#ff8000" gives 255, 128 and 0, so about 1, 0.5 and 0, with
    // part counting up beside i.
    for (std::size_t i = 1, part = 0; i < text.size(); i += 2, ++part) {
        int number = 0;
        for (std::size_t digit = i; digit < i + 2; ++digit) {
            const char c = text[digit];
            const int nibble = c >= '0' && c <= '9'   ? c - '0'
                               : c >= 'a' && c <= 'f' ? c - 'a' + 10
                               : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                      : -1;
            // One bad digit refuses the whole colour, so a half-read one does not get through.
            if (nibble < 0) {
                return std::nullopt;
            }
            number = number * 16 + nibble;
        }
        parts[part] = static_cast<float>(number) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

const std::map<std::string, UiLook::Shape, std::less<>>& shapes() {
    // Built on the first call and kept. Names match exactly, capitals included.
    static const std::map<std::string, UiLook::Shape, std::less<>> names = {
        {"panel", UiLook::Shape::Panel},     {"rounded", UiLook::Shape::Rounded},
        {"circle", UiLook::Shape::Circle},   {"ring", UiLook::Shape::Ring},
        {"star", UiLook::Shape::Star},       {"lock", UiLook::Shape::Lock},
        {"coin", UiLook::Shape::Coin},       {"sector", UiLook::Shape::Sector},
        {"pointer", UiLook::Shape::Pointer}, {"crosshair", UiLook::Shape::Crosshair},
        {"radar", UiLook::Shape::Radar},     {"icon", UiLook::Shape::Icon},
        {"none", UiLook::Shape::None}};
    return names;
}

// One entry; false, with the reason, for a field that is not what it should be.
bool readLook(const Json& entry, UiLook& look, std::string& why) {
    if (!entry.is_object()) {
        why = "a look is an object";
        return false;
    }
    for (auto item = entry.begin(); item != entry.end(); ++item) {
        const std::string& key = item.key();
        const Json& value = item.value();
        // This reader and the two after it write to the field only when the value has the right
        // type. Otherwise they set the reason and leave the field as it was.
        auto colour = [&](Color& into) {
            const auto read = colourOf(value);
            if (!read) {
                why = "\"" + key + "\" is not a colour \"#rrggbb\" or \"#rrggbbaa\"";
                return false;
            }
            into = *read;
            return true;
        };
        auto number = [&](float& into) {
            if (!value.is_number()) {
                why = "\"" + key + "\" is not a number";
                return false;
            }
            into = value.get<float>();
            return true;
        };
        auto text = [&](std::string& into) {
            if (!value.is_string()) {
                why = "\"" + key + "\" is not a string";
                return false;
            }
            into = value.get<std::string>();
            return true;
        };
        // Cleared by a failed reader and checked once after the chain; branches that set their own
        // reason return at once.
        bool good = true;
        if (key == "shape") {
            std::string name;
            good = text(name);
            if (good) {
                const auto found = shapes().find(name);
                if (found == shapes().end()) {
                    why = "no shape \"" + name + "\"";
                    return false;
                }
                look.shape = found->second;
            }
        } else if (key == "fill") {
            std::string name;
            good = text(name);
            if (good) {
                if (name == "horizontal") {
                    look.fill = UiLook::Fill::Horizontal;
                } else if (name == "vertical") {
                    look.fill = UiLook::Fill::Vertical;
                } else if (name == "radial") {
                    look.fill = UiLook::Fill::Radial;
                } else {
                    why = "no fill \"" + name + "\"";
                    return false;
                }
            }
        } else if (key == "color") {
            good = colour(look.color);
        } else if (key == "color2") {
            good = colour(look.color2);
        } else if (key == "outline") {
            good = colour(look.outline);
        } else if (key == "iconColor") {
            good = colour(look.iconColor);
        } else if (key == "labelColor") {
            good = colour(look.labelColor);
        } else if (key == "outlineWidth") {
            good = number(look.outlineWidth);
        } else if (key == "rounding") {
            good = number(look.rounding);
        } else if (key == "span") {
            good = number(look.span);
        } else if (key == "iconScale") {
            good = number(look.iconScale);
        } else if (key == "iconOffsetX") {
            good = number(look.iconOffsetX);
        } else if (key == "iconOffsetY") {
            good = number(look.iconOffsetY);
        } else if (key == "range") {
            good = number(look.range);
        } else if (key == "iconWhenNoText") {
            if (!value.is_boolean()) {
                why = "\"" + key + "\" is not true or false";
                return false;
            }
            look.iconWhenNoText = value.get<bool>();
        } else if (key == "icon") {
            good = text(look.icon);
        } else if (key == "label") {
            good = text(look.label);
        } else {
            // An unknown key is refused rather than skipped, so a misspelt field shows up in the
            // log instead of having no effect.
            why = "unknown field \"" + key + "\"";
            return false;
        }
        if (!good) {
            return false;
        }
    }
    return true;
}

}  // namespace

// An unreadable file gives an empty table with the built-in fallback and tints.
UiLooks UiLooks::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("looks: cannot read {}: every sprite is drawn as a grey panel", file.string());
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    // Just the file name goes along, for use in the log lines.
    return fromJson(text.str(), file.filename().string());
}

UiLooks UiLooks::fromJson(std::string_view text, std::string_view source) {
    UiLooks looks;
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // test catches together with arrays and plain values.
    const Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::error("looks: {} is not a JSON object: every sprite is drawn as a grey panel", source);
        return looks;
    }
    std::string why;
    if (const auto fallback = document.find("fallback"); fallback != document.end()) {
        // Read straight into the member: fields handled before a bad one keep their new values,
        // and the rest keep their defaults.
        if (!readLook(*fallback, looks.fallback_, why)) {
            Log::error("looks: {}: the fallback look: {}", source, why);
        }
    }
    // Pairs each key with the member it sets. A missing key is no error and leaves the default
    // tint.
    for (const auto& [name, into] :
         {std::pair{"pressedTint", &looks.pressedTint_}, std::pair{"disabledTint", &looks.disabledTint_}}) {
        if (const auto tint = document.find(name); tint != document.end()) {
            if (const auto read = colourOf(*tint)) {
                *into = *read;
            } else {
                Log::error("looks: {}: \"{}\" is not a colour", source, name);
            }
        }
    }
    const auto entries = document.find("looks");
    if (entries == document.end() || !entries->is_object()) {
        // By now the fallback and tints have been read, so they are returned even without this
        // object.
        Log::error("looks: {} has no \"looks\" object", source);
        return looks;
    }
    for (const auto& [name, entry] : entries->items()) {
        // A fresh look per entry: fields left out take the defaults of the struct, not those of
        // the fallback or of the entry before.
        UiLook look;
        if (!readLook(entry, look, why)) {
            Log::error("looks: {}: \"{}\": {}; it is drawn as a grey panel", source, name, why);
            // The entry stays out of the table, so looking up its name later gives null.
            continue;
        }
        looks.looks_.emplace(name, look);
    }
    return looks;
}

// The table's transparent comparison lets a string_view be looked up without making a string. The
// pointer leads into the table, so it must not outlive this object.
const UiLook* UiLooks::find(std::string_view sprite) const {
    const auto found = looks_.find(sprite);
    return found != looks_.end() ? &found->second : nullptr;
}

}  // namespace platform
