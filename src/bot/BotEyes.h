#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The active scene's name.
    [[nodiscard]] const std::string& scene() const;

    [[nodiscard]] platform::Engine& engine() { return engine_; }

  private:
    void layOut();

    platform::Engine& engine_;
    bool laidOut_ = false;
    std::vector<platform::UiNode> nodes_;
    std::vector<Seen> buttons_;
};
