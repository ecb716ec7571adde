#include "platform/window/WindowSession.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/UiRenderer.h"
#include "platform/window/WindowInput.h"

namespace platform {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// How far a watched run's frames may fall behind real time before the pacing gives up catching up.
constexpr double kMostBehindSeconds = 0.25;
constexpr float kScreenFontSize = 32;

}  // namespace

std::unique_ptr<WindowSession> WindowSession::open(Engine& engine, const Options& options, std::string& why) {
    auto window = Window::open(options.window, why);
    if (!window) {
        return nullptr;
    }
    auto renderer = FrameRenderer::make(FontSettings::load(options.fonts), why);
    if (!renderer) {
        return nullptr;
    }
    // The 3D view through the main camera, then the screens over it. Both live in the frame renderer's
    // layers, so their GL objects go with it while the context is still there.
    auto scene = std::make_shared<SceneRenderer>();
    renderer->setSceneView([scene](int width, int height) {
        if (const Camera* camera = Camera::main()) {
            scene->draw(*camera, width, height);
        }
    });
    auto screens = std::make_shared<UiRenderer>();
    // One font for every size of text: baked large, it stays readable scaled down.
    screens->setFont(ImGuiHost::nearestFont(kScreenFontSize));
    renderer->addOverlay(
        [screens](ImDrawList& list, int width, int height) { screens->draw(list, width, height); });
    auto session =
        std::unique_ptr<WindowSession>(new WindowSession(engine, std::move(window), std::move(renderer)));
    session->input_ = &engine.input().addSource(std::make_unique<WindowInput>(KeyMap::load(options.keyMap)));
    WindowSession* self = session.get();
    session->input_->setPump([self] {
        if (!self->window_->isOpen()) {
            return;
        }
        self->window_->pumpEvents(*self->input_);
        // A resize while watching changes the picture, not the game's screen.
        if (self->watching_) {
            Screen::setSize(self->pinnedWidth_, self->pinnedHeight_);
        }
        if (self->window_->closeRequested()) {
            self->shutDown("its close button");
        }
    });
    session->input_->setCaptureListener([self](bool captured) { self->window_->setCaptured(captured); });
    session->input_->setStatsListener([self] {
        if (self->renderer_) {
            self->renderer_->setShowStatistics(!self->renderer_->showStatistics());
        }
    });
    session->input_->setViewport(self->window_->width(), self->window_->height(), self->window_->pixelWidth(),
                                 self->window_->pixelHeight());
    engine.hooks().render = [self] { self->renderFrame(); };
    session->renderer_->addOverlay(
        [self](ImDrawList& list, int width, int height) { self->overlay_.draw(list, width, height); });
    session->sound_.open();
    session->window_->setPressFilter(
        [self](float x, float y) { return !self->watching_ && self->overlay_.click(x, y); });
    // Web addresses now open in the desktop's browser.
    Device::setWindowed(true);
    return session;
}

WindowSession::WindowSession(Engine& engine, std::unique_ptr<Window> window,
                             std::unique_ptr<FrameRenderer> renderer)
    : engine_(engine), window_(std::move(window)), renderer_(std::move(renderer)) {}

WindowSession::~WindowSession() {
    engine_.hooks().render = nullptr;
    if (input_ != nullptr) {
        input_->setPump(nullptr);
        input_->setCaptureListener(nullptr);
        input_->setStatsListener(nullptr);
    }
    Device::setWindowed(false);
    // GL objects go while their context is still there.
    renderer_.reset();
    window_->close();
}

void WindowSession::shutDown(std::string_view why) {
    if (!window_->isOpen()) {
        return;
    }
    Log::log("window: closing: {}", why);
    sound_.close();
    renderer_.reset();
    window_->close();
}

void WindowSession::renderFrame() {
    // The game's quit closes the window; headless it is only recorded.
    if (Device::quitRequested()) {
        shutDown("the game quit");
    }
    sound_.submit();
    if (!renderer_) {
        return;
    }
    renderer_->render(window_->pixelWidth(), window_->pixelHeight(), Time::unscaledDeltaTime());
    renderer_->present();
    window_->present();
}

void WindowSession::play() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now() -
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    while (window_->isOpen()) {
        const auto start = Clock::now();
        engine_.runFrame(std::chrono::duration<double>(start - last).count());
        last = start;
        // A quit asked for after the render step still ends the run at this frame.
        if (Device::quitRequested()) {
            shutDown("the game quit");
        }
        // Where vertical sync holds the swap this is already past; elsewhere it keeps to 60 Hz.
        const auto due =
            start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
        std::this_thread::sleep_until(due);
    }
}

void WindowSession::playFrames(const std::function<std::optional<double>()>& next) {
    using Clock = std::chrono::steady_clock;
    auto due = Clock::now();
    while (window_->isOpen()) {
        const std::optional<double> seconds = next();
        if (!seconds) {
            return;
        }
        engine_.runFrame(*seconds);
        if (Device::quitRequested()) {
            shutDown("the game quit");
        }
        due += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(*seconds));
        // Far behind (a slow frame, a load): go on from now rather than rush through frames to catch up.
        const auto now = Clock::now();
        if (now - due > std::chrono::duration<double>(kMostBehindSeconds)) {
            due = now;
        }
        std::this_thread::sleep_until(due);
    }
}

void WindowSession::watchOnly(int screenWidth, int screenHeight, bool keyClicks) {
    watching_ = true;
    pinnedWidth_ = screenWidth;
    pinnedHeight_ = screenHeight;
    Screen::setSize(screenWidth, screenHeight);
    input_->setListening(false);
    input_->setClicking(keyClicks);
    // Headless the game only notes the addresses it opens; a watched run must not start a browser either.
    Device::setWindowed(false);
    Log::log("window: watching a run at a {}x{} screen", screenWidth, screenHeight);
}

bool WindowSession::screenshot(const std::filesystem::path& file, std::string& why) {
    if (!renderer_) {
        why = "the window is closed";
        return false;
    }
    return renderer_->screenshot(file, why);
}

bool WindowSession::click(float x, float y, std::string& why) {
    return window_->pushClick(x, y, why);
}

bool WindowSession::key(std::string_view name, KeyAction action, std::string& why) {
    const auto kind = action == KeyAction::Down ? Window::KeyAction::Down
                      : action == KeyAction::Up ? Window::KeyAction::Up
                                                : Window::KeyAction::Tap;
    return window_->pushKey(name, kind, why);
}

bool WindowSession::mouse(float dx, float dy, std::string& why) {
    return window_->pushMotion(dx, dy, why);
}

}  // namespace platform
