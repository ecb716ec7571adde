#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ImDrawData;
struct ImDrawList;
struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace platform {

// The fonts the screens are drawn with: one file, baked at a few pixel sizes so that text stays sharp.
struct FontSettings {
    std::filesystem::path file;
    std::vector<float> sizes;

    // From a data file such as assets/data/fonts.json; one line and ImGui's own font when it cannot be read.
    static FontSettings load(const std::filesystem::path& file);
};

// The ImGui context the frame's draw lists are built in. ImGui is only a drawing tool here: it takes no input
// (the widgets read the input snapshot), keeps no settings file and has no windows of its own.
class ImGuiHost {
  public:
    explicit ImGuiHost(const FontSettings& fonts);
    ImGuiHost(const ImGuiHost&) = delete;
    ImGuiHost& operator=(const ImGuiHost&) = delete;
    ~ImGuiHost();

    [[nodiscard]] ImFontAtlas& fonts();
    // The baked font nearest to a pixel size (the first when none was baked at a size).
    [[nodiscard]] static ImFont* nearestFont(float pixelSize);

    // A frame of the given size; what is drawn goes into the background list (under) or the foreground one.
    void beginFrame(int width, int height, float seconds);
    [[nodiscard]] ImDrawList& background();
    [[nodiscard]] ImDrawList& foreground();
    [[nodiscard]] const ImDrawData& endFrame();

  private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
};

}  // namespace platform
