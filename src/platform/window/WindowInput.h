#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/window/KeyMap.h"

namespace platform {

// The window's keyboard, mouse and fingers as an input source. SDL's events are kept as they come and turned
// into the frame's input at its input step, in the order they happened, through the key map: so a key
// pressed and let go between two frames still reads as down in the next one.
//
// Positions in the snapshot are in the drawable's pixels from its top-left corner, as the screens and the
// touch controls read them: the pointer, and every finger. The free pointer's moves are the frame's pointer
// movement (and so "Mouse X" / "Mouse Y", which drags read). Captured, the mouse moves by its relative motion
// times the map's look scale, with up positive as looking wants, and the captured buttons ("Fire", "Zoom")
// stand in for the free pointer's.
class WindowInput : public InputSource {
  public:
    explicit WindowInput(KeyMap map);

    // Called first at every input step, to take the events that have come in since (the window's pump).
    void setPump(std::function<void()> pump) { pump_ = std::move(pump); }
    // Told when the map's own keys ask for a capture, a release or the frame statistics.
    void setCaptureListener(std::function<void(bool captured)> listener) { onCapture_ = std::move(listener); }
    void setStatsListener(std::function<void()> listener) { onStats_ = std::move(listener); }

    // The window's size in its own units and in pixels, to turn event coordinates into the snapshot's.
    void setViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Keeps an event for the next input step; events that are not input are ignored.
    void handle(const SDL_Event& event);

    // Whether what the window hears reaches the game (it does not while the window only shows a run the
    // bot or a recording drives), and whether the key map's buttons click screen buttons.
    void setListening(bool listening) { listening_ = listening; }
    void setClicking(bool clicking) { clicking_ = clicking; }
    [[nodiscard]] bool clicking() const { return clicking_; }

    [[nodiscard]] bool captured() const { return captured_; }
    [[nodiscard]] const KeyMap& keyMap() const { return map_; }

    void feed(InputState& frame) override;
    // The key map's screen-button clicks, once the frame's input is whole.
    void afterSample() override;

  private:
    void apply(const SDL_Event& event, InputState& frame);
    void setCaptured(bool captured, InputState& frame);
    // Brings the frame's buttons and axes to what the held keys, buttons and wheel turns say.
    void settle(InputState& frame);
    [[nodiscard]] float pixelX(float x) const;
    [[nodiscard]] float pixelY(float y) const;

    KeyMap map_;
    std::function<void()> pump_;
    std::function<void(bool)> onCapture_;
    std::function<void()> onStats_;
    std::vector<SDL_Event> pending_;

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int pixelWidth_ = 1;
    int pixelHeight_ = 1;
    bool captured_ = false;
    bool listening_ = true;
    bool clicking_ = true;

    std::set<int> heldKeys_;
    std::set<KeyMap::MouseButton> heldMouse_;
    std::vector<std::string> wheelTurns_;  // buttons a wheel turn holds down for one frame
    // What this source has pressed and set in the snapshot, so it lets go only of its own.
    std::set<std::string, std::less<>> pressed_;
    std::map<std::string, float, std::less<>> axes_;
    // SDL's finger ids, to the snapshot's small ones (the lowest free, as phones number fingers).
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace platform
