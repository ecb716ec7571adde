#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Color.h"

namespace platform {

// How a sprite is drawn while the game has no art: a shape in a colour, perhaps with a simple icon and a
// label on it. Looks are data (assets/data/looks.json), so a picture changes without touching code.
struct UiLook {
    enum class Shape {
        Panel,
        Rounded,
        Circle,
        Ring,
        Star,
        Lock,
        Coin,
        Sector,
        Pointer,
        Crosshair,
        Radar,
        Icon,
        None
    };
    // How a fill amount below 1 shows: a bar from the left, from the bottom, or a sweep clockwise from the
    // top.
    enum class Fill { Horizontal, Vertical, Radial };

    Shape shape = Shape::Panel;
    Color color{0.55f, 0.57f, 0.6f, 1};
    Color color2{0, 0, 0, 0};  // the bottom colour of a panel shaded top to bottom; unused when clear
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // in canvas units
    float rounding = 0.18f;  // of the shorter side, for rounded shapes
    float span = 30;         // degrees, for a sector
    std::string icon;        // a glyph drawn on the shape
    Color iconColor{1, 1, 1, 1};
    float iconScale = 0.6f;       // of the shorter side
    float iconOffsetX = 0;        // of the width, to the right
    float iconOffsetY = 0;        // of the height, upwards
    bool iconWhenNoText = false;  // the icon gives way to a label the widget carries
    std::string label;            // shown only when the widget carries no text of its own
    Color labelColor{1, 1, 1, 1};
    Fill fill = Fill::Horizontal;
    float range = 150;  // metres to the radar's edge
};

// Every look by sprite name, the look of a sprite that has none, and how pressed and disabled widgets tint.
class UiLooks {
  public:
    // A file that cannot be read or has a bad entry gives one line each, and the looks it could read.
    static UiLooks load(const std::filesystem::path& file);
    static UiLooks fromJson(std::string_view text, std::string_view source);

    // Nothing for a name with no look.
    [[nodiscard]] const UiLook* find(std::string_view sprite) const;
    [[nodiscard]] const UiLook& fallback() const { return fallback_; }
    [[nodiscard]] Color pressedTint() const { return pressedTint_; }
    [[nodiscard]] Color disabledTint() const { return disabledTint_; }
    [[nodiscard]] std::size_t size() const { return looks_.size(); }

  private:
    std::map<std::string, UiLook, std::less<>> looks_;
    UiLook fallback_;
    Color pressedTint_{0.72f, 0.72f, 0.72f, 1};
    Color disabledTint_{0.55f, 0.55f, 0.55f, 0.6f};
};

}  // namespace platform
