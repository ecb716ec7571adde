#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/SceneReader.h"
#include "platform/log/Log.h"

namespace platform::testing {

// A running engine over an asset directory of its own, for the widget, audio, animation and device models:
// small scenes come from JSON text, frames are run on demand, and what was logged can be read back.
class ModelFixture : public ::testing::Test {
  protected:
    ModelFixture() : assets_(makeAssetDirectory()), engine_(assets_) {
        Log::setEnabled(true);
        Log::setCapturing(true);
        Log::capture().clear();
    }

    ~ModelFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(assets_, ignored);
    }

    Engine& engine() { return engine_; }

    void writeFile(const std::string& relative, std::string_view text) {
        const std::filesystem::path file = assets_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Reads the scene into the world as a loaded scene would be; false when the reader refuses it.
    bool loadScene(std::string_view json) {
        SceneReader reader("test.json");
        auto objects = reader.read(json);
        if (!objects) {
            return false;
        }
        engine_.world().adopt(std::move(*objects), 1);
        return true;
    }

    GameObject& object(std::string_view id) {
        GameObject* found = engine_.world().findById(id);
        if (found == nullptr) {
            ADD_FAILURE() << "no object \"" << id << "\"";
            return engine_.world().create("missing");
        }
        return *found;
    }

    template <class T>
    T& component(std::string_view id) {
        T* found = object(id).getComponent<T>();
        if (found == nullptr) {
            ADD_FAILURE() << "object \"" << id << "\" lacks the component asked for";
            return object(id).addComponent<T>();
        }
        return *found;
    }

    // Whole frames of the given length, as many as fit in the time.
    void runFor(double seconds, double frame = 1.0 / 60) {
        for (long i = std::lround(seconds / frame); i > 0; --i) {
            engine_.runFrame(frame);
        }
    }

    // A console property of an object, read, or written and then read.
    static std::string readProperty(GameObject& object, std::string_view name) {
        std::string why;
        auto at = ObjectProperties::locate(object, name, why);
        return at ? at->text() : "<none: " + why + ">";
    }
    static bool writeProperty(GameObject& object, std::string_view name, std::string_view text,
                              std::string* whyOut = nullptr) {
        std::string why;
        auto at = ObjectProperties::locate(object, name, why);
        const bool written = at && at->assign(text, why);
        if (whyOut != nullptr) {
            *whyOut = why;
        }
        return written;
    }

    static std::size_t logged(std::string_view text) { return Log::capture().count(text); }
    static std::string logText() {
        std::string text;
        for (const std::string& line : Log::capture().lines()) {
            text += line + "\n";
        }
        return text;
    }

  private:
    static std::filesystem::path makeAssetDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeforce-models-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a temporary asset directory";
        }
        return pattern;
    }

    std::filesystem::path assets_;
    Engine engine_;
};

}  // namespace platform::testing
