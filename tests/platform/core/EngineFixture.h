#pragma once

#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "support/TemporaryDirectory.h"

namespace platform::testing {

// A running engine over a fresh asset directory of its own, so that tests can write the scene and template
// files they need, run frames and read back what was logged.
class EngineFixture : public ::testing::Test {
  protected:
    EngineFixture() : assets_("core"), engine_(assets_.path()) {
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }

    Engine& engine() { return engine_; }
    World& world() { return engine_.world(); }
    SceneManager& scenes() { return engine_.scenes(); }

    // Frames of 0.02 s take exactly one fixed step each.
    void runFrames(int count, double seconds = 0.02) {
        for (int i = 0; i < count; ++i) {
            engine_.runFrame(seconds);
        }
    }

    // Writes scenes.json with this build order and reads it back into the scene manager.
    void writeBuildOrder(std::initializer_list<std::string_view> order, double asyncLoadSeconds = 0.25) {
        std::string list;
        for (std::string_view name : order) {
            list += (list.empty() ? "\"" : ", \"") + std::string(name) + "\"";
        }
        writeFile("scenes/scenes.json", "{\"buildOrder\": [" + list + "], \"asyncLoadSeconds\": " +
                                            std::to_string(asyncLoadSeconds) + "}");
        ASSERT_TRUE(scenes().readBuildSettings()) << logText();
    }

    void writeScene(std::string_view name, std::string_view json) {
        writeFile("scenes/" + std::string(name) + ".json", json);
    }
    void writeTemplate(std::string_view name, std::string_view json) {
        writeFile("templates/" + std::string(name) + ".json", json);
    }

    void writeFile(const std::string& relative, std::string_view text) {
        const std::filesystem::path file = assets_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    [[nodiscard]] const std::filesystem::path& assets() const { return assets_.path(); }

    // Every line logged since the fixture began (or since clearLog).
    static std::vector<std::string> logLines() {
        return {Log::capture().lines().begin(), Log::capture().lines().end()};
    }
    static std::string logText() {
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        return text;
    }
    static void clearLog() { Log::capture().clear(); }

    GameObject* find(std::string_view id) { return world().findById(id); }

  private:
    TemporaryDirectory assets_;
    Engine engine_;
};

}  // namespace platform::testing
