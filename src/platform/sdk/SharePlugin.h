#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The phone's plugin bridge as far as the game uses it: a plugin class found by its full name, an object in
// one of its static fields, and a method of that object that takes one string. The only plugin is the share
// plugin, "com.myplugin.test.ShareClass", with its static "instance" and "ShareOnClick".
class PluginObject {
  public:
    PluginObject() = default;
    explicit PluginObject(std::string className) : className_(std::move(className)) {}

    [[nodiscard]] bool valid() const { return !className_.empty(); }
    // False, with one error line, for an empty object or a method it does not have.
    bool call(std::string_view method, const std::string& argument) const;

  private:
    std::string className_;
};

class PluginClass {
  public:
    // None, with one error line, for a class that is not on the device.
    [[nodiscard]] static std::optional<PluginClass> forName(std::string_view name);

    // An empty object, with one error line, for a static field the class does not have.
    [[nodiscard]] PluginObject getStatic(std::string_view field) const;
    [[nodiscard]] const std::string& name() const { return name_; }

  private:
    explicit PluginClass(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

// What the share plugin does with a text: it is recorded (Device.lastSharedText), and copied to the
// clipboard when the window has given one.
class ShareClass {
  public:
    static constexpr std::string_view kClassName = "com.myplugin.test.ShareClass";

    static void ShareOnClick(const std::string& text);
    // The window's clipboard; none headless.
    static void setClipboard(std::function<void(const std::string&)> clipboard) {
        clipboard_ = std::move(clipboard);
    }

  private:
    static inline std::function<void(const std::string&)> clipboard_;
};

}  // namespace platform
