#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/UiLooks.h"
#include "platform/ui/UiLayout.h"

struct ImDrawList;
struct ImFont;

namespace platform {

class GameObject;
class TouchControls;

// The screens drawn from the widget model into a draw list: every active screen canvas in order, each
// widget at its laid-out place, images by their sprite's look, text in the UI font, pressed and disabled
// buttons tinted, toggles, drop-downs (and the open one's options over everything), fill amounts, alpha, the
// turns of turned widgets, the radar and the touch controls. It only builds the draw list; whoever owns the
// GPU draws it.
class UiRenderer {
  public:
    struct Stats {
        int widgets = 0;     // widgets that drew something
        int primitives = 0;  // shapes and text runs added to the draw list
    };

    // Looks from the running engine's asset folder, or the game's own without an engine.
    UiRenderer();
    explicit UiRenderer(UiLooks looks);

    // The font text is laid out in; without one, the draw list's context's first font, and with none, no
    // text. Each run is drawn in the size of its atlas baked nearest at or above the run's own.
    void setFont(ImFont* font) { font_ = font; }
    // Of FONT's atlas, the smallest size baked at SIZE or above, else the largest.
    [[nodiscard]] static ImFont* bakedFor(ImFont& font, float size);

    void draw(ImDrawList& list, int width, int height);

    [[nodiscard]] const Stats& stats() const { return stats_; }
    [[nodiscard]] const UiLooks& looks() const { return looks_; }

  private:
    struct Box {
        float x0, y0, x1, y1;
        [[nodiscard]] float width() const { return x1 - x0; }
        [[nodiscard]] float height() const { return y1 - y0; }
        [[nodiscard]] float cx() const { return (x0 + x1) * 0.5f; }
        [[nodiscard]] float cy() const { return (y0 + y1) * 0.5f; }
        [[nodiscard]] float side() const { return width() < height() ? width() : height(); }
    };

    void drawNode(const UiNode& node);
    void drawImage(const GameObject& object, const Box& box, float unit, const std::string& sprite,
                   Color tint, float fill, bool isRaw);
    // The outline takes the widget's own alpha, so an outline around a clear middle still fades with it.
    void drawShape(const UiLook& look, const Box& box, float unit, Color colour, float alpha);
    void drawIcon(const std::string& icon, const Box& box, Color colour, Color background);
    void drawText(const std::string& text, const Box& box, Color colour, bool centred = true);
    void drawRadar(const UiLook& look, const Box& box, Color colour);
    // The controls shown by this widget, or with no widget at all.
    void drawTouchControls(const TouchControls& controls, const GameObject* shownBy);
    void drawDropdown(const GameObject& object, const Box& box, float unit, Color tint);
    void drawToggle(const GameObject& object, const Box& box, float unit, Color tint);
    void drawOpenList();
    const UiLook& lookOf(const std::string& sprite);
    [[nodiscard]] Color tintOf(const GameObject& object) const;

    UiLooks looks_;
    ImFont* font_ = nullptr;
    ImFont* frameFont_ = nullptr;  // the font of the frame being drawn
    ImDrawList* list_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Stats stats_;
    std::vector<UiNode> nodes_;
    std::vector<const TouchControls*> touchKits_;
    std::set<std::string, std::less<>> reported_;  // sprites with no look, told once each
};

}  // namespace platform
