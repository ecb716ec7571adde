#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a key or a mouse button stands for in the input snapshot: buttons it holds, or a share of an axis.
struct InputBinding {
    std::vector<std::string> buttons;
    std::string axis;
    float value = 0;  // what the key adds to the axis while held
};

// Screen buttons an input button clicks, such as the back, close or pause buttons for "Cancel" (Escape, the
// phone's back key): the first in the list that is on screen and takes presses.
struct ButtonClicks {
    std::string button;
    std::vector<std::string> objects;  // ids, the one to click first when several are up
};

// The window's keyboard and mouse as the game's input names, read from a data file (assets/data/keymap.json),
// so that controls change without a rebuild. Keys are named as SDL names their scancodes ("W", "Left Shift",
// "Escape"): physical positions, so the keyboard's layout does not move W/A/S/D.
class KeyMap {
  public:
    enum class MouseButton { Left, Middle, Right };

    // Never fails: a file that cannot be read or parsed gives one line and an empty map; an entry that names
    // an unknown key or holds the wrong kind of value gives one line and is skipped.
    static KeyMap load(const std::filesystem::path& file);
    static KeyMap parse(std::string_view json, std::string_view source);

    [[nodiscard]] const std::vector<InputBinding>* key(int scancode) const;
    // Bindings of a mouse button, the free pointer's or the captured pointer's.
    [[nodiscard]] const std::vector<InputBinding>* mouse(MouseButton button, bool captured) const;
    [[nodiscard]] const std::vector<std::string>& wheelUp() const { return wheelUp_; }
    [[nodiscard]] const std::vector<std::string>& wheelDown() const { return wheelDown_; }
    // Pixels of captured mouse movement per unit of "Mouse X" / "Mouse Y".
    [[nodiscard]] float lookScale() const { return lookScale_; }
    [[nodiscard]] const std::vector<ButtonClicks>& clicks() const { return clicks_; }

    // The window's own keys, not the game's: capture the pointer, let it go, show the frame statistics.
    // -1 where none is set.
    [[nodiscard]] int captureKey() const { return captureKey_; }
    [[nodiscard]] int releaseKey() const { return releaseKey_; }
    [[nodiscard]] int statsKey() const { return statsKey_; }

    [[nodiscard]] bool empty() const { return keys_.empty() && mouse_.empty(); }

  private:
    std::map<int, std::vector<InputBinding>> keys_;
    std::map<std::pair<MouseButton, bool>, std::vector<InputBinding>> mouse_;
    std::vector<std::string> wheelUp_;
    std::vector<std::string> wheelDown_;
    float lookScale_ = 1;
    std::vector<ButtonClicks> clicks_;
    int captureKey_ = -1;
    int releaseKey_ = -1;
    int statsKey_ = -1;
};

}  // namespace platform
