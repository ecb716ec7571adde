/*
 * Runs ImGui frames with no window or GPU and paints the result on the CPU. A frame goes through
 * begin, drawing into the list it returns, end, and then rasterise, whose pixel buffer the PNG
 * writer and the pixel reader both take. The constructor bakes the font atlas and keeps its own
 * copy, which supplies the texture for all triangles. Canvas, clip rectangles and vertices share
 * one coordinate system, in screen pixels from the top left.
 */
#pragma once

#include <imgui.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::testing {

// An ImGui context with the UI font in its atlas, for building screens' draw lists without a window, and a
// small software rasteriser that turns a frame's draw data into pixels, so tests can read colours back and
// screenshots can be written without a GPU.
class UiFrame {
  public:
    static constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The ImGui calls here act on the current context, and CreateContext makes the new one current
    // only when there was none, so one UiFrame should live at a time.
    UiFrame(int width, int height) : width_(width), height_(height) {
        IMGUI_CHECKVERSION();
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // A null name keeps ImGui from loading or saving window settings on disk, so runs do not
        // influence each other.
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
        io.DeltaTime = 1.0f / 60;
        if (std::filesystem::exists(kFontFile)) {
            font_ = io.Fonts->AddFontFromFileTTF(kFontFile, 48.0f);
        }
        // Covers both a missing font file and one that could not be loaded. Text is then measured
        // and drawn with ImGui's built-in font, so its size and shape differ between machines.
        if (font_ == nullptr) {
            font_ = io.Fonts->AddFontDefault();
        }
        unsigned char* pixels = nullptr;
        int atlasWidth = 0;
        int atlasHeight = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth, &atlasHeight);
        // The copy is taken once, so a font added to the context later would have no pixels here.
        atlas_.assign(pixels, pixels + static_cast<std::size_t>(atlasWidth) * atlasHeight * 4);
        atlasWidth_ = atlasWidth;
        atlasHeight_ = atlasHeight;
        // The id is a mere non-null marker: the rasteriser never looks it up and samples atlas_
        // instead.
        io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(1)));
    }
    UiFrame(const UiFrame&) = delete;
    UiFrame& operator=(const UiFrame&) = delete;
    ~UiFrame() { ImGui::DestroyContext(context_); }

    [[nodiscard]] ImFont* font() const { return font_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // A new frame; the screens are drawn into its background list.
    ImDrawList& begin() {
        ImGui::NewFrame();
        return *ImGui::GetBackgroundDrawList();
    }
    // The draw data belongs to the ImGui context and holds until the next begin(), so rasterise it
    // before starting another frame.
    ImDrawData& end() {
        ImGui::Render();
        return *ImGui::GetDrawData();
    }

    // RGBA pixels, rows from the top, over an opaque black screen.
    [[nodiscard]] std::vector<std::uint8_t> rasterise(const ImDrawData& data) const {
        // Three floats per pixel, without alpha, start as black; keeping floats until the end
        // means blending does not round at each layer.
        std::vector<float> canvas(static_cast<std::size_t>(width_) * height_ * 3, 0.0f);
        for (int n = 0; n < data.CmdListsCount; ++n) {
            const ImDrawList& list = *data.CmdLists[n];
            for (const ImDrawCmd& command : list.CmdBuffer) {
                if (command.UserCallback != nullptr) {
                    continue;
                }
                // Indices come in threes, one triangle each. Lists, commands and triangles are
                // taken in their stored order, because later ones must blend over earlier ones.
                for (unsigned i = 0; i + 2 < command.ElemCount; i += 3) {
                    const ImDrawVert* v[3];
                    for (int k = 0; k < 3; ++k) {
                        // Index values are relative to the command's VtxOffset, and its run of
                        // indices starts at IdxOffset; both are needed when one list holds several
                        // commands.
                        v[k] = &list.VtxBuffer[static_cast<int>(
                            command.VtxOffset + list.IdxBuffer[static_cast<int>(command.IdxOffset + i +
                                                                                static_cast<unsigned>(k))])];
                    }
                    triangle(canvas, command.ClipRect, *v[0], *v[1], *v[2]);
                }
            }
        }
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * height_ * 4);
        for (std::size_t p = 0; p < static_cast<std::size_t>(width_) * height_; ++p) {
            for (int k = 0; k < 3; ++k) {
                // Rounds to the nearest level: 0.5 becomes 127.5 and is stored as 128.
                pixels[p * 4 + k] =
                    static_cast<std::uint8_t>(std::lround(std::clamp(canvas[p * 3 + k], 0.0f, 1.0f) * 255));
            }
            pixels[p * 4 + 3] = 255;
        }
        return pixels;
    }

    // `pixels` must hold width * height * 4 bytes, as rasterise returns them. Missing parent
    // directories are created first; the result is false when the PNG cannot be written.
    bool writePng(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) const {
        std::filesystem::create_directories(file.parent_path());
        return stbi_write_png(file.string().c_str(), width_, height_, 4, pixels.data(), width_ * 4) != 0;
    }

    // The pixel at (x, y) as 0xRRGGBB.
    [[nodiscard]] std::uint32_t pixel(const std::vector<std::uint8_t>& pixels, int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 4;
        return (static_cast<std::uint32_t>(pixels[at]) << 16) |
               (static_cast<std::uint32_t>(pixels[at + 1]) << 8) | pixels[at + 2];
    }

  private:
    void triangle(std::vector<float>& canvas, const ImVec4& clip, const ImDrawVert& a, const ImDrawVert& b,
                  const ImDrawVert& c) const {
        // Twice the signed area. Its sign follows the winding, and dividing the weights by it
        // cancels that sign, so triangles of either winding are filled. Nearly flat ones are
        // dropped before that division.
        const float area =
            (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (b.pos.y - a.pos.y) * (c.pos.x - a.pos.x);
        if (std::abs(area) < 1e-8f) {
            return;
        }
        const int x0 = std::max({0, static_cast<int>(std::floor(std::min({a.pos.x, b.pos.x, c.pos.x}))),
                                 static_cast<int>(clip.x)});
        const int y0 = std::max({0, static_cast<int>(std::floor(std::min({a.pos.y, b.pos.y, c.pos.y}))),
                                 static_cast<int>(clip.y)});
        // The clip rectangle's right and bottom edges are exclusive: a clip.z of 100 makes column
        // 99 the last one drawn.
        const int x1 =
            std::min({width_ - 1, static_cast<int>(std::ceil(std::max({a.pos.x, b.pos.x, c.pos.x}))),
                      static_cast<int>(std::ceil(clip.z)) - 1});
        const int y1 =
            std::min({height_ - 1, static_cast<int>(std::ceil(std::max({a.pos.y, b.pos.y, c.pos.y}))),
                      static_cast<int>(std::ceil(clip.w)) - 1});
        auto channel = [](ImU32 colour, int shift) {
            return static_cast<float>((colour >> shift) & 0xFF) / 255.0f;
        };
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x) + 0.5f;
                const float py = static_cast<float>(y) + 0.5f;
                // Barycentric weights of the pixel's centre. For a (0,0), b (4,0), c (0,4) the
                // area is 16, and pixel (1,1), centred at (1.5,1.5), gets wa 4/16 = 0.25, wb 6/16
                // = 0.375 and wc 0.375.
                const float wa = ((b.pos.x - px) * (c.pos.y - py) - (b.pos.y - py) * (c.pos.x - px)) / area;
                const float wb = ((c.pos.x - px) * (a.pos.y - py) - (c.pos.y - py) * (a.pos.x - px)) / area;
                const float wc = 1 - wa - wb;
                // A negative weight means the centre is outside. Zero, right on an edge, counts as
                // inside, so triangles sharing an edge leave no gap.
                if (wa < 0 || wb < 0 || wc < 0) {
                    continue;
                }
                const float u = wa * a.uv.x + wb * b.uv.x + wc * c.uv.x;
                const float v = wa * a.uv.y + wb * b.uv.y + wc * c.uv.y;
                // Takes the nearest texel without filtering. The clamp matters at u = 1, which
                // would otherwise index one column past the atlas.
                const int tx =
                    std::clamp(static_cast<int>(u * static_cast<float>(atlasWidth_)), 0, atlasWidth_ - 1);
                const int ty =
                    std::clamp(static_cast<int>(v * static_cast<float>(atlasHeight_)), 0, atlasHeight_ - 1);
                const std::size_t texel = (static_cast<std::size_t>(ty) * atlasWidth_ + tx) * 4;
                float colour[4];
                for (int k = 0; k < 4; ++k) {
                    const int shift = k * 8;  // ImGui packs colours as 0xAABBGGRR
                    // The atlas bytes run R, G, B, A, so the same k picks the matching channel
                    // from both. Multiplying alpha too is what lets a glyph's coverage shape the
                    // text.
                    colour[k] = (wa * channel(a.col, shift) + wb * channel(b.col, shift) +
                                 wc * channel(c.col, shift)) *
                                (static_cast<float>(atlas_[texel + static_cast<std::size_t>(k)]) / 255.0f);
                }
                float* out = &canvas[(static_cast<std::size_t>(y) * width_ + x) * 3];
                for (int k = 0; k < 3; ++k) {
                    // Ordinary source-over blending: alpha 1 replaces what is there, alpha 0
                    // leaves it.
                    out[k] = colour[k] * colour[3] + out[k] * (1 - colour[3]);
                }
            }
        }
    }

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::vector<std::uint8_t> atlas_;
    int atlasWidth_ = 0;
    int atlasHeight_ = 0;
    int width_;
    int height_;
};

}  // namespace platform::testing
