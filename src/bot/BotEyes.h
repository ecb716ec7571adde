#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/UiLayout.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

// What the bot sees of the screens, as a player's eyes do: the widgets laid out on screen this frame, the
// buttons among them that a press would reach, their texts. The layout is made at most once a frame, when
// first asked for.
class BotEyes {
  public:
    struct Seen {
        platform::GameObject* object = nullptr;
        platform::Vector2 centre;  // on screen, in pixels from the top left
        platform::UiBox box;
    };

    explicit BotEyes(platform::Engine& engine) : engine_(engine) {}

    // Forgets the last frame's layout.
    void beginFrame() { laidOut_ = false; }

    // The buttons on screen that take a press now (interactable, enabled, active), in the order they draw:
    // the topmost last.
    [[nodiscard]] const std::vector<Seen>& buttons();
    // The topmost of them whose object has this id or name.
    [[nodiscard]] std::optional<Seen> button(std::string_view idOrName);
    // Whether a widget with this id or name is on screen.
    [[nodiscard]] bool shows(std::string_view idOrName);
    // The text of the widget on screen with this id or name; std::nullopt when none shows.
    [[nodiscard]] std::optional<std::string> text(std::string_view idOrName);
    // Whether the widget with this id (or name) is up: active, on a screen canvas. Cheaper than a layout, so
    // that it can be asked every frame of play.
    [[nodiscard]] bool showing(std::string_view idOrName);
    // The number a widget up on screen shows (a label such as "1500"); std::nullopt when none shows or it
    // reads as no number.
    [[nodiscard]] std::optional<double> number(std::string_view idOrName);
    // Where to press so that the press reaches this button and nothing drawn over it: its centre, or another
    // point of it when something covers the centre; std::nullopt when it is covered all over.
    [[nodiscard]] std::optional<platform::Vector2> pressPoint(const Seen& seen);

    // A drop-down on screen that takes a press: where it is, the option it shows, and whether its options
    // are open (and then where each lies).
    struct SeenDropdown {
        Seen seen;
        int value = 0;
        bool open = false;
        std::vector<platform::Vector2> options;
    };
    [[nodiscard]] std::optional<SeenDropdown> dropdown(std::string_view idOrName);

    // The active scene's name.
    [[nodiscard]] const std::string& scene() const;

    [[nodiscard]] platform::Engine& engine() { return engine_; }

  private:
    void layOut();
    // The object with this id (or name), remembered while its scene lasts: looking it up walks the world.
    [[nodiscard]] platform::GameObject* object(std::string_view idOrName);

    platform::Engine& engine_;
    bool laidOut_ = false;
    std::vector<platform::UiNode> nodes_;
    std::vector<Seen> buttons_;
    std::vector<Seen> dropdowns_;
    struct Known {
        platform::Ref<platform::GameObject> object;
        bool found = false;
    };
    std::map<std::string, Known, std::less<>> known_;
    std::string knownScene_;
};
