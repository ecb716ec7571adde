/*
 * Draws each frame into an offscreen framebuffer, from which it can be shown in the window or read
 * back. render() sizes that target, clears it, runs the 3D view, then lets the overlays fill
 * ImGui's lists and draws them on top. A flag set at the end of render() and cleared with the
 * target tells present() and the readers whether there is a picture. All of it needs the GL
 * context to be current.
 */
#include "platform/render/FrameRenderer.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <stb_image_write.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/log/Log.h"

namespace platform {

// The host is made before the UI renderer, which takes the host's font atlas. The constructor is
// private, so std::make_unique cannot be used here.
std::unique_ptr<FrameRenderer> FrameRenderer::make(const FontSettings& fonts, std::string& why) {
    auto renderer = std::unique_ptr<FrameRenderer>(new FrameRenderer());
    renderer->host_ = std::make_unique<ImGuiHost>(fonts);
    if (!renderer->ui_.make(renderer->host_->fonts(), why)) {
        return nullptr;
    }
    return renderer;
}

FrameRenderer::~FrameRenderer() {
    releaseTarget();
}

// The three objects are made together, so the framebuffer's name stands for all of them. Zeroing
// the names makes a second call harmless, as when a failed sizeTarget() is followed by the
// destructor.
void FrameRenderer::releaseTarget() {
    if (framebuffer_ != 0) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
    drawn_ = false;
}

// An unchanged size keeps the target and its picture. Any other size drops both, so nothing can be
// shown or read until render() has finished again.
bool FrameRenderer::sizeTarget(int width, int height) {
    if (framebuffer_ != 0 && width == width_ && height == height_) {
        return true;
    }
    releaseTarget();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::error("render: no {}x{} framebuffer could be made; nothing is drawn", width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // With the names back at 0, the next render() tries again from the start, even at the same
        // size.
        releaseTarget();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void FrameRenderer::render(int width, int height, float seconds) {
    const auto start = std::chrono::steady_clock::now();
    // A size of 0 returns before the target is touched, so the last picture and its figures stay
    // available.
    if (width <= 0 || height <= 0 || !sizeTarget(width, height)) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor test and the depth mask, so state left by earlier drawing could
    // otherwise confine the clear to a rectangle or leave old depths in place.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    if (sceneView_) {
        sceneView_(width, height);
        // The 3D view draws into whatever is bound; the screens go over it in the same place.
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    }

    host_->beginFrame(width, height, seconds);
    for (const Overlay& overlay : overlays_) {
        overlay(host_->background(), width, height);
    }
    // This frame's CPU time and draw count are stored only after the drawing, so the line shows
    // those of the frame before, next to the current frame length.
    if (showStatistics_) {
        drawStatistics(host_->foreground(), width, height, seconds);
    }
    // endFrame() closes the draw lists, so everything for this frame has to be in them by now.
    ui_.draw(host_->endFrame());
    drawn_ = true;

    statistics_.uiDrawCalls = ui_.drawCalls();
    statistics_.cpuMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The rate comes from this one frame's length, without averaging: 0.02 seconds reads as 50 fps and
// 20.0 ms. A length of 0 shows 0 fps instead of dividing by it.
void FrameRenderer::drawStatistics(ImDrawList& list, int width, int height, float seconds) const {
    char line[128];
    std::snprintf(line, sizeof(line), "%.0f fps  %.1f ms a frame  render %.2f ms  UI draws %d",
                  seconds > 0 ? 1.0 / seconds : 0.0, seconds * 1000.0, statistics_.cpuMilliseconds,
                  statistics_.uiDrawCalls);
    ImFont* font = ImGuiHost::nearestFont(18);
    const float size = font != nullptr ? font->FontSize : 13;
    // Without a font nothing can measure the text, so a width of 400 stands in for the box and the
    // centring.
    const ImVec2 extent = font != nullptr ? font->CalcTextSizeA(size, 10000, 0, line) : ImVec2(400, size);
    // At the bottom in the middle, between the play screen's stick and its buttons, where no read-out is.
    const float left = std::floor((static_cast<float>(width) - extent.x) * 0.5f);
    const float top = static_cast<float>(height) - extent.y - 10;
    list.AddRectFilled(ImVec2(left - 4, top - 3), ImVec2(left + extent.x + 4, top + extent.y + 3),
                       IM_COL32(0, 0, 0, 170), 4);
    list.AddText(font, size, ImVec2(left, top), IM_COL32(255, 255, 160, 255), line);
}

void FrameRenderer::present() const {
    if (!drawn_) {
        return;
    }
    // The copy is one to one from the corner, without scaling, and takes colour only; the window's
    // framebuffer is left bound afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Before the first frame, both sizes come back as 0 with an empty vector, which screenshot() takes
// as its sign that there is nothing to save.
std::vector<unsigned char> FrameRenderer::readPixels(int& width, int& height) const {
    width = drawn_ ? width_ : 0;
    height = drawn_ ? height_ : 0;
    if (!drawn_) {
        return {};
    }
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    // Rows are packed without padding, to match rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL reads from the bottom row up; images start at the top.
    std::vector<unsigned char> topDown(bottomUp.size());
    // In a picture 720 high, row 0 is taken from row 719 of what GL returned.
    for (int row = 0; row < height; ++row) {
        std::memcpy(topDown.data() + static_cast<std::size_t>(row) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes, rowBytes);
    }
    return topDown;
}

bool FrameRenderer::screenshot(const std::filesystem::path& file, std::string& why) const {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels = readPixels(width, height);
    if (pixels.empty()) {
        why = "no frame has been drawn yet";
        return false;
    }
    // What is on screen is opaque, whatever alpha the drawing left in the framebuffer.
    for (std::size_t alpha = 3; alpha < pixels.size(); alpha += 4) {
        pixels[alpha] = 255;
    }
    if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
        why = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform
