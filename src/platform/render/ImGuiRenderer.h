#pragma once

#include <string>

struct ImDrawData;
struct ImFontAtlas;

namespace platform {

// Draws ImGui's draw lists with OpenGL 3.3 core: one shader, one vertex array, the font atlas as a texture,
// one indexed draw per command, clipped by the scissor. Needs the context current from make to destroy.
class ImGuiRenderer {
  public:
    ImGuiRenderer() = default;
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;
    ~ImGuiRenderer();

    // Compiles the shader and uploads the atlas (and gives it the texture's id); false, with why, when the
    // driver refuses.
    bool make(ImFontAtlas& fonts, std::string& why);
    // Into the bound framebuffer, over a viewport of the draw data's size times its scale.
    void draw(const ImDrawData& data);

    [[nodiscard]] int drawCalls() const { return drawCalls_; }

  private:
    void release();
    void setState(int width, int height, const ImDrawData& data) const;

    unsigned program_ = 0;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned fontTexture_ = 0;
    int projection_ = -1;
    int sampler_ = -1;
    int drawCalls_ = 0;
};

}  // namespace platform
