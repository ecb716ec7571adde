// What drawing the menu's busiest screen costs the CPU: laying out every active widget and building its draw
// list, beside the floor of issuing the same number of draw-list primitives directly.

#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "BenchGame.h"
#include "platform/core/GameObject.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/UiRenderer.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The ImGui context, the font and a draw list to build into, as the window's frame has them.
class UiContext {
  public:
    UiContext() {
        context_ = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(kWidth, kHeight);
        font_ = std::filesystem::exists(kFont) ? io.Fonts->AddFontFromFileTTF(kFont, 48.0f) : nullptr;
        if (font_ == nullptr) {
            font_ = io.Fonts->AddFontDefault();
        }
        unsigned char* pixels = nullptr;
        int width = 0;
        int height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
        io.DeltaTime = 1.0f / 60;
        // A frame stays open so that the shared draw data (screen clip, white pixel, font) is set up; each
        // measurement builds into a list of its own, as the window's background list is built.
        ImGui::NewFrame();
        list_ = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
    }
    UiContext(const UiContext&) = delete;
    UiContext& operator=(const UiContext&) = delete;
    ~UiContext() {
        list_.reset();
        ImGui::EndFrame();
        ImGui::DestroyContext(context_);
    }

    ImDrawList& fresh() {
        list_->_ResetForNewFrame();
        list_->PushClipRectFullScreen();
        list_->PushTextureID(ImGui::GetIO().Fonts->TexID);
        return *list_;
    }
    [[nodiscard]] ImFont* font() const { return font_; }

  private:
    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    std::unique_ptr<ImDrawList> list_;
};

// The menu scene with one of its screens up in place of the main menu. The weapon shop is the busiest (the
// most widgets and primitives); the others are measured beside it to show that it is.
template <class Measure>
void withScreen(benchmark::State& state, const char* screen, Measure measure) {
    BenchGame game;
    if (!game.ok()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    platform::Log::setEnabled(false);
    {
        platform::Engine engine(STRIKEFORCE_ASSET_DIR);
        platform::GameObject* shop = nullptr;
        if (engine.scenes().readBuildSettings() && engine.scenes().loadNow("menu")) {
            engine.runFrame(1.0 / 60);
            shop = engine.world().findById(screen);
        }
        if (shop == nullptr) {
            state.SkipWithError("no such screen in the menu");
        } else {
            if (shop->id() != "mainMenuPanel") {
                engine.world().findById("mainMenuPanel")->setActive(false);
            }
            shop->setActive(true);
            engine.runFrame(1.0 / 60);
            UiContext ui;
            platform::UiRenderer renderer;
            renderer.setFont(ui.font());
            measure(state, ui, renderer);
        }
    }
    platform::Log::setEnabled(true);
}

void BM_UiScreen(benchmark::State& state, const char* screen) {
    withScreen(state, screen, [](benchmark::State& state, UiContext& ui, platform::UiRenderer& renderer) {
        for (auto _ : state) {
            ImDrawList& list = ui.fresh();
            renderer.draw(list, kWidth, kHeight);
            benchmark::DoNotOptimize(list.VtxBuffer.Data);
        }
        state.counters["widgets"] = renderer.stats().widgets;
        state.counters["primitives"] = renderer.stats().primitives;
    });
}
BENCHMARK_CAPTURE(BM_UiScreen, weaponShop, "weaponShopPanel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UiScreen, levelSelection, "levelSelectionPanel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UiScreen, store, "storePanel")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_UiScreen, mainMenu, "mainMenuPanel")->Unit(benchmark::kMicrosecond);

// The floor: as many rounded rectangles as the screen issues primitives, straight into the draw list.
void BM_UiWeaponShopFloor(benchmark::State& state) {
    withScreen(
        state, "weaponShopPanel", [](benchmark::State& state, UiContext& ui, platform::UiRenderer& renderer) {
            renderer.draw(ui.fresh(), kWidth, kHeight);
            const int primitives = renderer.stats().primitives;
            for (auto _ : state) {
                ImDrawList& list = ui.fresh();
                for (int i = 0; i < primitives; ++i) {
                    const float x = static_cast<float>(i % 40) * 30;
                    const float y = static_cast<float>(i / 40) * 30;
                    list.AddRectFilled(ImVec2(x, y), ImVec2(x + 24, y + 24), IM_COL32(200, 120, 40, 255), 6);
                }
                benchmark::DoNotOptimize(list.VtxBuffer.Data);
            }
            state.counters["primitives"] = primitives;
        });
}
BENCHMARK(BM_UiWeaponShopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
