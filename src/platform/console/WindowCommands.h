#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// What the window lends the console: `screenshot FILE`, `click X Y`, `key NAME down|up|tap` and `mouse DX
// DY`. Headless there is none, and those commands say so.
class WindowCommands {
  public:
    enum class KeyAction { Down, Up, Tap };

    WindowCommands() = default;
    WindowCommands(const WindowCommands&) = delete;
    WindowCommands& operator=(const WindowCommands&) = delete;
    virtual ~WindowCommands() = default;

    // Each false, with why, when it cannot be done.
    virtual bool screenshot(const std::filesystem::path& file, std::string& why) = 0;
    // Window coordinates from the top left, as on the screenshot.
    virtual bool click(float x, float y, std::string& why) = 0;
    virtual bool key(std::string_view name, KeyAction action, std::string& why) = 0;
    // The mouse moved by DX DY window pixels (right and down positive), as a real mouse's motion.
    virtual bool mouse(float dx, float dy, std::string& why) = 0;
};

}  // namespace platform
