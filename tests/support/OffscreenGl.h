/*
 * Brings up SDL video, a hidden window, a GL context and a framebuffer in one constructor, which
 * stops at the first step that fails and keeps the reason. Callers check readiness before any GL
 * work, draw while the framebuffer is still bound, then read back the whole image or a single
 * pixel. Both readbacks take whatever framebuffer is bound for reading at that moment. The
 * destructor undoes just the steps that were reached.
 */
#pragma once

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace platform::testing {

// A GL 3.3 core context on a hidden window, drawing into a framebuffer of its own of the given size, so
// that tests and benchmarks read back exactly what was drawn. Without a display it is not ready() and says
// why: tests skip then rather than fail.
class OffscreenGl {
  public:
    struct Pixel {
        int r, g, b, a;
    };

    OffscreenGl(int width, int height) : width_(width), height_(height) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            why_ = std::string("no display: ") + SDL_GetError();
            return;
        }
        videoInitialised_ = true;
        // SDL uses these attributes when it creates the window and the context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        // The tiny window does not limit the drawing, which lands in the renderbuffers, but GL
        // takes its first viewport from it: code that draws sets a viewport of the full size
        // itself.
        window_ = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            why_ = std::string("no GL window: ") + SDL_GetError();
            return;
        }
        context_ = SDL_GL_CreateContext(window_);
        if (context_ == nullptr) {
            why_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
            return;
        }
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glGenRenderbuffers(2, renderbuffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers_[1]);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            why_ = "the offscreen framebuffer is incomplete";
            return;
        }
        ready_ = true;
    }

    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;

    // Teardown runs against the order of creation, since GL objects are deleted through a live
    // context and the context belongs to the window.
    ~OffscreenGl() {
        if (context_ != nullptr) {
            glDeleteFramebuffers(1, &framebuffer_);
            glDeleteRenderbuffers(2, renderbuffers_);
            SDL_GL_DeleteContext(context_);
        }
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (videoInitialised_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }

    [[nodiscard]] bool ready() const { return ready_; }
    [[nodiscard]] const std::string& why() const { return why_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Rows bottom first, as GL reads them.
    [[nodiscard]] std::vector<std::uint8_t> read() const {
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) *
                                         static_cast<std::size_t>(height_) * 4);
        glFinish();
        // With alignment 1 a row takes exactly width * 4 bytes, which is how the buffer was sized.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // x from the left, y from the top.
    [[nodiscard]] Pixel pixel(int x, int y) const {
        std::uint8_t rgba[4] = {};
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // GL counts rows from the bottom, so y is flipped: at height 180, y 0 reads row 179 and y
        // 179 reads row 0.
        glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

  private:
    int width_;
    int height_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    GLuint framebuffer_ = 0;
    GLuint renderbuffers_[2] = {};
    std::string why_;
    // SDL counts subsystem starts, so the quit must run once for a start that succeeded and not at
    // all otherwise.
    bool videoInitialised_ = false;
    bool ready_ = false;
};

}  // namespace platform::testing
