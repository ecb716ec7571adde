/*
 * Loads the font settings and owns the ImGui context in which a frame's draw lists are built. The
 * constructor makes the context current and bakes the fonts, falling back to ImGui's own so that
 * text can still be drawn. Each frame then runs from beginFrame(), through drawing into the
 * background and foreground lists, to endFrame(), which hands over the finished draw data.
 */
#include "platform/render/ImGuiHost.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace platform {

FontSettings FontSettings::load(const std::filesystem::path& file) {
    FontSettings settings;
    std::ifstream in(file);
    // Parsing without exceptions yields a discarded value for bad JSON, which is no object, so a
    // missing file and a malformed one both end in the check below.
    const auto root = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (!root.is_object() || !root.contains("file") || !root["file"].is_string() || !root.contains("sizes") ||
        !root["sizes"].is_array()) {
        Log::error(
            "fonts: {} is missing or not {{\"file\": ..., \"sizes\": [...]}}; ImGui's own font is used",
            file.string());
        return settings;
    }
    settings.file = root["file"].get<std::string>();
    for (const auto& size : root["sizes"]) {
        if (size.is_number() && std::isfinite(size.get<double>()) && size.get<double>() >= 4 &&
            size.get<double>() <= 256) {
            settings.sizes.push_back(size.get<float>());
        } else {
            Log::error("fonts: {}: the size {} is not from 4 to 256 pixels; skipped", file.string(),
                       size.dump());
        }
    }
    return settings;
}

// The current context is noted before a new one is created, so that the destructor can put it
// back; it must still exist by then.
ImGuiHost::ImGuiHost(const FontSettings& fonts) : previous_(ImGui::GetCurrentContext()) {
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "strikeforce-gl3";
    // Tells ImGui that the renderer honours each command's vertex offset, so one list may pass
    // 65536 vertices even with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;

    // With an error code, a failed check counts as not readable instead of throwing.
    std::error_code error;
    const bool readable = !fonts.file.empty() && std::filesystem::is_regular_file(fonts.file, error);
    if (!fonts.file.empty() && !readable) {
        Log::error("fonts: {} is not there; ImGui's own font is used", fonts.file.string());
    }
    if (readable) {
        for (const float size : fonts.sizes) {
            if (io.Fonts->AddFontFromFileTTF(fonts.file.c_str(), size) == nullptr) {
                Log::error("fonts: {} could not be read at {} px", fonts.file.string(), size);
            }
        }
    }
    // Reached with no font when no file was named, no size was accepted or every load failed.
    if (io.Fonts->Fonts.empty()) {
        io.Fonts->AddFontDefault();
    }
    if (!io.Fonts->Build()) {
        Log::error("fonts: the font atlas could not be built; ImGui's own font is used");
        io.Fonts->Clear();
        io.Fonts->AddFontDefault();
        io.Fonts->Build();
    }
}

ImGuiHost::~ImGuiHost() {
    ImGui::DestroyContext(context_);
    ImGui::SetCurrentContext(previous_ == context_ ? nullptr : previous_);
}

ImFontAtlas& ImGuiHost::fonts() {
    return *ImGui::GetIO().Fonts;
}

// Goes by the current context's fonts. On a tie the one baked first wins: with 16 and 20 baked in
// that order, asking for 18 gives 16.
ImFont* ImGuiHost::nearestFont(float pixelSize) {
    const auto& fonts = ImGui::GetIO().Fonts->Fonts;
    if (fonts.empty()) {
        return nullptr;
    }
    ImFont* best = fonts[0];
    for (ImFont* font : fonts) {
        if (std::abs(font->FontSize - pixelSize) < std::abs(best->FontSize - pixelSize)) {
            best = font;
        }
    }
    return best;
}

void ImGuiHost::beginFrame(int width, int height, float seconds) {
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // The size is kept to at least 1 by 1.
    io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui refuses a frame of no length.
    io.DeltaTime = seconds > 0 && std::isfinite(seconds) ? seconds : 1.0f / 60.0f;
    ImGui::NewFrame();
}

ImDrawList& ImGuiHost::background() {
    return *ImGui::GetBackgroundDrawList();
}

ImDrawList& ImGuiHost::foreground() {
    return *ImGui::GetForegroundDrawList();
}

// The draw data belongs to the context and holds only until the next beginFrame(), so it has to be
// drawn before then.
const ImDrawData& ImGuiHost::endFrame() {
    ImGui::Render();
    return *ImGui::GetDrawData();
}

}  // namespace platform
