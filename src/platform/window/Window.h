#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class WindowInput;

// How the window opens.
struct WindowSettings {
    std::string title = "Strike Force";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  // for tests: a context and events, nothing on screen
};

// The game's window: an SDL2 window with an OpenGL 3.3 core context, its events, and synthetic events that
// take the same path as real ones. One at a time.
class Window {
  public:
    enum class KeyAction { Down, Up, Tap };

    // Nothing, and why, when there is no display or no context can be made.
    static std::unique_ptr<Window> open(const WindowSettings& settings, std::string& why);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    // Takes every waiting event: input goes to the input source, resizes and the close button to the window
    // itself. The close button only asks: whoever owns GL objects frees them before close().
    void pumpEvents(WindowInput& input);
    [[nodiscard]] bool closeRequested() const { return closeRequested_; }
    void present();
    // Its context goes with it.
    void close();
    [[nodiscard]] bool isOpen() const { return window_ != nullptr; }

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] int pixelWidth() const { return pixelWidth_; }
    [[nodiscard]] int pixelHeight() const { return pixelHeight_; }

    // The pointer held inside the window, its motion relative (looking around).
    void setCaptured(bool captured);

    // Events as the window system would send them, taken by the next pump: a key by its scancode name, and a
    // click at window coordinates from the top left (a move there, the button down, and up at the pump
    // after).
    bool pushKey(std::string_view name, KeyAction action, std::string& why);
    bool pushClick(float x, float y, std::string& why);
    // A mouse movement by DX DY window pixels from where the last synthetic event left the pointer (the
    // centre at first), held inside the window; captured, only the relative motion counts.
    bool pushMotion(float dx, float dy, std::string& why);
    // What lies over the game and takes a press first (the phone SDKs' ads and forms), at the drawable's
    // pixels from the top left; true when it took it, and then the press and its release never reach the
    // game.
    void setPressFilter(std::function<bool(float x, float y)> filter) { pressFilter_ = std::move(filter); }

  private:
    Window(SDL_Window* window, SDL_GLContext context);
    void readSize();
    bool push(SDL_Event event, std::string& why);
    bool takenByFilter(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    Uint32 windowId_ = 0;
    bool closeRequested_ = false;
    int width_ = 0;
    int height_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    // Let go at the pump after the one that takes the press, so the press is down for one frame.
    std::vector<SDL_Event> afterNextPump_;
    // Where the synthetic events last put the pointer; negative until the first.
    float pointerX_ = -1;
    float pointerY_ = -1;
    std::function<bool(float, float)> pressFilter_;
    bool pressTaken_ = false;  // the left button's press went to the filter, so its release does too
    std::set<SDL_FingerID> fingersTaken_;
};

}  // namespace platform
