#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/window/WindowSession.h"

namespace platform::testing {

// An engine with a hidden window on it, for tests that draw or send window events. Tests skip, rather than
// fail, where no display can be opened: they run under xvfb-run where it is installed.
class TestWindow {
  public:
    explicit TestWindow(int width = 320, int height = 180)
        : engine_(std::make_unique<Engine>(STRIKEFORCE_TEST_DIR "/console/fixture/assets")) {
        WindowSession::Options options;
        options.window.width = width;
        options.window.height = height;
        options.window.hidden = true;
        options.keyMap = STRIKEFORCE_ASSET_DIR "/data/keymap.json";
        options.fonts = STRIKEFORCE_ASSET_DIR "/data/fonts.json";
        session_ = WindowSession::open(*engine_, options, why_);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    ~TestWindow() {
        session_.reset();  // before the engine that holds its input source
        engine_.reset();
    }

    [[nodiscard]] bool opened() const { return session_ != nullptr; }
    [[nodiscard]] const std::string& why() const { return why_; }
    [[nodiscard]] Engine& engine() { return *engine_; }
    [[nodiscard]] WindowSession& session() { return *session_; }

  private:
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<WindowSession> session_;
    std::string why_;
};

}  // namespace platform::testing

// Skips the test when there is no display to open the window on.
#define SKIP_WITHOUT_WINDOW(window)                                          \
    do {                                                                     \
        if (!(window).opened()) {                                            \
            GTEST_SKIP() << "no window could be opened: " << (window).why(); \
        }                                                                    \
    } while (false)
