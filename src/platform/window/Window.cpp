/*
 * Owns the one SDL window and its OpenGL context, and carries events from SDL to the game's input.
 * Each pump drains SDL's queue: close requests are noted, size changes re-read, and what the press
 * filter does not take goes to WindowInput. Scripted keys, clicks and movements are put into that
 * same queue, so they travel the same path as real ones. Their releases wait in a separate list
 * until a pump has finished, which keeps a press visible for a whole pump. Once the window is
 * closed, pumping, presenting and scripted input do nothing or report that it is closed.
 */
#include "platform/window/Window.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/log/Log.h"
#include "platform/window/WindowInput.h"

namespace platform {
namespace {

// Shared by the whole process: set when open() succeeds and cleared by close(), which is how a
// second window is refused while the first is up.
bool windowOpen = false;

// SDL gives an empty text when it has recorded no error, so a message built from this always has
// something between its brackets.
std::string sdlError() {
    const char* text = SDL_GetError();
    return text != nullptr && *text != '\0' ? text : "no reason given";
}

}  // namespace

// Returns null with the reason in why on every failure, and each failing step releases what was
// made before it, except SDL's video.
std::unique_ptr<Window> Window::open(const WindowSettings& settings, std::string& why) {
    if (windowOpen) {
        why = "a window is already open";
        return nullptr;
    }
    if (settings.width <= 0 || settings.height <= 0) {
        why = "the window size " + std::to_string(settings.width) + "x" + std::to_string(settings.height) +
              " is not positive";
        return nullptr;
    }
    // SDL would try every kind of display in turn, each complaining on standard error; only those that can
    // be there are tried, unless SDL_VIDEODRIVER says which.
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        const bool x11 = SDL_getenv("DISPLAY") != nullptr;
        const bool wayland = SDL_getenv("WAYLAND_DISPLAY") != nullptr;
        if (!x11 && !wayland) {
            why = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
            return nullptr;
        }
        // SDL tries a comma-separated list from left to right, so with both displays present
        // Wayland comes first and X11 is the fallback.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? "wayland,x11" : x11 ? "x11" : "wayland");
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = "no display (" + sdlError() + ")";
        return nullptr;
    }
    // SDL's video stays initialised for the rest of the run: quitting it leaks what its desktop-bus
    // connection holds, and a second window reuses it.
    auto fail = [&why](std::string text) {
        why = std::move(text);
        return nullptr;
    };
    // Without a display SDL falls back on drivers that show nothing; those only when asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; with the variable unset the same
    // driver is refused.
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || driver != asked)) {
        return fail("no display (only SDL's " + driver + " driver is there)");
    }
    // SDL reads these attributes when it makes the window and context, so they have to be set
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (window == nullptr) {
        return fail("the window could not be made (" + sdlError() + ")");
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        SDL_DestroyWindow(window);
        return fail("no OpenGL 3.3 core context could be made (" + sdlError() + ")");
    }
    // Some drivers hand out an older context than asked for rather than none.
    if (epoxy_gl_version() < 33) {
        // Read before the context goes, since epoxy asks the current context. The number is ten
        // times the major version plus the minor: 31 becomes "3.1" in the message.
        const int version = epoxy_gl_version();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return fail("OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) +
                    " is below the 3.3 the renderer needs");
    }
    // Paced by the display where it can be; the frame loop keeps to 60 Hz where it cannot.
    if (SDL_GL_SetSwapInterval(1) != 0) {
        Log::log("window: no vertical sync ({}); frames are paced by a timer", sdlError());
    }
    // Set only after the last check that can fail, so a failed attempt does not block a later one.
    windowOpen = true;
    auto made = std::unique_ptr<Window>(new Window(window, context));
    Log::log("window: {}x{} pixels, {}", made->pixelWidth_, made->pixelHeight_,
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return made;
}

Window::Window(SDL_Window* window, SDL_GLContext context)
    : window_(window), context_(context), windowId_(SDL_GetWindowID(window)) {
    readSize();
}

Window::~Window() {
    close();
}

// May be called again, as the destructor does after an explicit close; the null window_ ends the
// second call. The pointer is let go while the window still exists, and the context is deleted
// before the window it was made for.
void Window::close() {
    if (window_ == nullptr) {
        return;
    }
    SDL_SetRelativeMouseMode(SDL_FALSE);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    context_ = nullptr;
    afterNextPump_.clear();
    windowOpen = false;
    Log::log("window: closed");
}

// Keeps two sizes: window units, in which SDL reports the mouse, and drawable pixels, which differ
// on a high-density display. Screen is told the pixels.
void Window::readSize() {
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &pixelWidth_, &pixelHeight_);
    Screen::setSize(pixelWidth_, pixelHeight_);
}

void Window::pumpEvents(WindowInput& input) {
    if (window_ == nullptr) {
        return;
    }
    // Set before any event is handled, so that positions in this pump are read against the current
    // size, and again below when the size changes halfway through the queue.
    input.setViewport(width_, height_, pixelWidth_, pixelHeight_);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            Log::log("window: its close button was pressed");
            // Only a note is made; the window stays open until close() is called, and the rest of
            // the queue is still handled.
            closeRequested_ = true;
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            readSize();
            input.setViewport(width_, height_, pixelWidth_, pixelHeight_);
        }
        // The filter comes after the size update, because it scales positions with the sizes just
        // read. What it takes never reaches the input.
        if (takenByFilter(event)) {
            continue;
        }
        input.handle(event);
    }
    // Pushed only after the loop has emptied the queue, so these are read by the next pump. Queued
    // earlier, a tap's press and release would fall in the same pump and the key would never be
    // seen held between frames. SDL_PushEvent wants a pointer to a non-const event, hence the
    // copy.
    for (const SDL_Event& later : afterNextPump_) {
        SDL_Event copy = later;
        SDL_PushEvent(&copy);
    }
    afterNextPump_.clear();
}

void Window::present() {
    if (window_ != nullptr) {
        SDL_GL_SwapWindow(window_);
    }
}

void Window::setCaptured(bool captured) {
    if (window_ == nullptr) {
        return;
    }
    if (SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE) != 0) {
        Log::error("window: the pointer could not be {} ({})", captured ? "captured" : "let go", sdlError());
    }
}

bool Window::push(SDL_Event event, std::string& why) {
    if (SDL_PushEvent(&event) < 0) {
        why = "the event could not be queued (" + sdlError() + ")";
        return false;
    }
    return true;
}

// Down and Up queue one event each. Tap queues the press now and leaves its release for after the
// next pump.
bool Window::pushKey(std::string_view name, KeyAction action, std::string& why) {
    if (window_ == nullptr) {
        why = "the window is closed";
        return false;
    }
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
        why = "no key \"" + std::string(name) + "\"";
        return false;
    }
    SDL_Event event{};
    event.key.windowID = windowId_;
    event.key.keysym.scancode = code;
    // The symbol follows the current keyboard layout while the scancode names the physical key;
    // both are filled in, as in a real key event.
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.type = action == KeyAction::Up ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.state = action == KeyAction::Up ? SDL_RELEASED : SDL_PRESSED;
    if (!push(event, why)) {
        return false;
    }
    if (action == KeyAction::Tap) {
        event.type = SDL_KEYUP;
        event.key.state = SDL_RELEASED;
        afterNextPump_.push_back(event);
    }
    return true;
}

// Offers presses to the filter and remembers the ones it took, so that the rest of the same
// gesture is kept from the game too. Without that memory the input would get a release with no
// press before it. Mouse movement is not held back, while a taken finger's movement is.
bool Window::takenByFilter(const SDL_Event& event) {
    if (!pressFilter_) {
        return false;
    }
    // Mouse positions come in window units and the filter gets pixels: in a window 800 wide with
    // 1600 pixels, x = 100 is passed on as 200. The max() avoids dividing by zero.
    const float scaleX = static_cast<float>(pixelWidth_) / static_cast<float>(std::max(width_, 1));
    const float scaleY = static_cast<float>(pixelHeight_) / static_cast<float>(std::max(height_, 1));
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL can also make mouse events out of touches, marked SDL_TOUCH_MOUSEID. They are
            // not offered here, since the finger event already asks the filter for the same press.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                pressTaken_ = pressFilter_(static_cast<float>(event.button.x) * scaleX,
                                           static_cast<float>(event.button.y) * scaleY);
                return pressTaken_;
            }
            return false;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressTaken_) {
                pressTaken_ = false;
                return true;
            }
            return false;
        case SDL_FINGERDOWN:
            // Finger positions run from 0 to 1 across the window, so they are multiplied by the
            // full pixel size and not by the scale above.
            if (pressFilter_(event.tfinger.x * static_cast<float>(pixelWidth_),
                             event.tfinger.y * static_cast<float>(pixelHeight_))) {
                fingersTaken_.insert(event.tfinger.fingerId);
                return true;
            }
            return false;
        case SDL_FINGERMOTION:
            return fingersTaken_.contains(event.tfinger.fingerId);
        case SDL_FINGERUP:
            // Erasing both answers whether this finger was taken and forgets it, so the id can be
            // used afresh by a later touch.
            return fingersTaken_.erase(event.tfinger.fingerId) > 0;
        default:
            return false;
    }
}

// Takes a point in window units. The movement goes first so that the pointer is at the place when
// the press arrives; the release follows after the next pump.
bool Window::pushClick(float x, float y, std::string& why) {
    if (window_ == nullptr) {
        why = "the window is closed";
        return false;
    }
    // Written as a negated "inside" test so that NaN, for which every comparison is false, is
    // refused as well.
    if (!(x >= 0 && y >= 0 && x < static_cast<float>(width_) && y < static_cast<float>(height_))) {
        why =
            "the point is outside the " + std::to_string(width_) + "x" + std::to_string(height_) + " window";
        return false;
    }
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = windowId_;
    move.motion.x = static_cast<Sint32>(x);
    move.motion.y = static_cast<Sint32>(y);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = windowId_;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.state = SDL_PRESSED;
    press.button.clicks = 1;
    press.button.x = move.motion.x;
    press.button.y = move.motion.y;
    if (!push(move, why) || !push(press, why)) {
        return false;
    }
    SDL_Event release = press;
    release.type = SDL_MOUSEBUTTONUP;
    release.button.state = SDL_RELEASED;
    afterNextPump_.push_back(release);
    // Remembered so that a later pushMotion starts from the clicked point.
    pointerX_ = x;
    pointerY_ = y;
    return true;
}

bool Window::pushMotion(float dx, float dy, std::string& why) {
    if (window_ == nullptr) {
        why = "the window is closed";
        return false;
    }
    // No mouse reports a jump of several windows in one event; such a number is a slip in the script.
    const float limit = static_cast<float>(std::max(width_, height_)) * 4;
    // For a 1280x720 window the limit is 5120 in each direction. The negated form turns NaN away
    // here too.
    if (!(std::abs(dx) <= limit && std::abs(dy) <= limit)) {
        why = "a movement of at most " + std::to_string(static_cast<int>(limit)) + " pixels each way";
        return false;
    }
    // A negative position means that none has been set yet; the movement then starts from the
    // middle of the window.
    if (pointerX_ < 0) {
        pointerX_ = static_cast<float>(width_) / 2;
        pointerY_ = static_cast<float>(height_) / 2;
    }
    // The position stops at the window's edge but the relative movement does not: from x = 640 a
    // dx of -700 gives x = 0 with xrel still -700, so a captured pointer can go on turning the
    // view.
    const float x = std::clamp(pointerX_ + dx, 0.0f, static_cast<float>(width_ - 1));
    const float y = std::clamp(pointerY_ + dy, 0.0f, static_cast<float>(height_ - 1));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = windowId_;
    move.motion.x = static_cast<Sint32>(x);
    move.motion.y = static_cast<Sint32>(y);
    move.motion.xrel = static_cast<Sint32>(std::lround(dx));
    move.motion.yrel = static_cast<Sint32>(std::lround(dy));
    if (!push(move, why)) {
        return false;
    }
    // Stored with its fraction and only after the event was queued, so small steps add up in the
    // position and a failed push leaves it unchanged.
    pointerX_ = x;
    pointerY_ = y;
    return true;
}

}  // namespace platform
