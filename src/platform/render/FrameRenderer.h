#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ImGuiHost.h"
#include "platform/render/ImGuiRenderer.h"

struct ImDrawList;

namespace platform {

// The frame's picture, at the frame loop's render step: clear, the 3D view, then the screens and the phone's
// dialogs as ImGui draw lists, drawn by our GL renderer. Everything goes into an offscreen framebuffer that
// is then shown, so the last frame can always be read back (screenshots) whatever the window system did to
// the window's own buffers.
class FrameRenderer {
  public:
    using SceneView = std::function<void(int width, int height)>;
    using Overlay = std::function<void(ImDrawList& list, int width, int height)>;

    struct Statistics {
        double cpuMilliseconds = 0;  // this frame's render step on the CPU, waiting for GL included
        int uiDrawCalls = 0;
    };

    // With a current GL 3.3 context; nothing, and why, when its objects cannot be made.
    static std::unique_ptr<FrameRenderer> make(const FontSettings& fonts, std::string& why);
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;
    ~FrameRenderer();

    // The 3D view, drawn first; overlays in the order added, each over the ones before.
    void setSceneView(SceneView view) { sceneView_ = std::move(view); }
    void addOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }
    // A line of frame figures in the top left corner.
    void setShowStatistics(bool show) { showStatistics_ = show; }
    [[nodiscard]] bool showStatistics() const { return showStatistics_; }

    // Draws a frame of the given pixel size into the offscreen framebuffer.
    void render(int width, int height, float seconds);
    // Copies the last frame into the window's framebuffer, for the window to show.
    void present() const;

    // The last frame, top row first, 4 bytes a pixel (RGBA).
    [[nodiscard]] std::vector<unsigned char> readPixels(int& width, int& height) const;
    // The last frame as a PNG; false, with why, before the first frame or when the file cannot be written.
    bool screenshot(const std::filesystem::path& file, std::string& why) const;

    [[nodiscard]] const Statistics& statistics() const { return statistics_; }
    [[nodiscard]] ImGuiHost& imgui() { return *host_; }

  private:
    FrameRenderer() = default;
    bool sizeTarget(int width, int height);
    void releaseTarget();
    void drawStatistics(ImDrawList& list, int width, int height, float seconds) const;

    std::unique_ptr<ImGuiHost> host_;
    ImGuiRenderer ui_;
    SceneView sceneView_;
    std::vector<Overlay> overlays_;
    bool showStatistics_ = false;
    Statistics statistics_;

    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool drawn_ = false;
};

}  // namespace platform
