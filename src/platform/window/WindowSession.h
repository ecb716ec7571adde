#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/console/WindowCommands.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/SdkOverlay.h"
#include "platform/window/SoundDevice.h"
#include "platform/window/Window.h"

namespace platform {

class Engine;
class WindowInput;

// The game in a window: the window, its input as one more source of the engine's, and the frame's picture at
// the render step. The engine runs the same frames as headless; the window only watches and listens.
class WindowSession : public WindowCommands {
  public:
    struct Options {
        WindowSettings window;
        std::filesystem::path keyMap;  // assets/data/keymap.json
        std::filesystem::path fonts;   // assets/data/fonts.json
    };

    // Nothing, and why, when there is no display or no GL context (the caller goes on headless).
    static std::unique_ptr<WindowSession> open(Engine& engine, const Options& options, std::string& why);
    ~WindowSession() override;

    // Real time: frames as long as the time since the last one, paced by the display or at 60 Hz, until the
    // window is closed or the game quits.
    void play();
    // Frames of the lengths `next` gives, each drawn and kept on screen for its own length of real time,
    // until `next` gives none, the window is closed or the game quits: a run on simulated time, watched.
    void playFrames(const std::function<std::optional<double>()>& next);
    // The window only shows the run: what it hears no longer reaches the game (its close button still ends
    // the run), the SDKs' screens take no clicks, web addresses are only noted, and the game's screen keeps
    // this size whatever the window's, so the run is the one it would be headless. The key map's buttons
    // click screen buttons only with `keyClicks`.
    void watchOnly(int screenWidth, int screenHeight, bool keyClicks);
    // The window has been closed (its close button or the game's quit).
    [[nodiscard]] bool ended() const { return !window_->isOpen(); }

    [[nodiscard]] Window& window() { return *window_; }
    [[nodiscard]] WindowInput& input() { return *input_; }
    // Nothing once the window has closed.
    [[nodiscard]] FrameRenderer* renderer() { return renderer_.get(); }

    bool screenshot(const std::filesystem::path& file, std::string& why) override;
    bool click(float x, float y, std::string& why) override;
    bool key(std::string_view name, KeyAction action, std::string& why) override;
    bool mouse(float dx, float dy, std::string& why) override;

  private:
    WindowSession(Engine& engine, std::unique_ptr<Window> window, std::unique_ptr<FrameRenderer> renderer);
    void renderFrame();
    void shutDown(std::string_view why);

    Engine& engine_;
    std::unique_ptr<Window> window_;
    std::unique_ptr<FrameRenderer> renderer_;
    WindowInput* input_ = nullptr;  // the engine's input owns it
    SdkOverlay overlay_;
    SoundDevice sound_;
    bool watching_ = false;
    int pinnedWidth_ = 0;  // the game's screen size while watching
    int pinnedHeight_ = 0;
};

}  // namespace platform
