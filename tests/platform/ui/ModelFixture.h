#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/EngineFixture.h"
#include "platform/core/ObjectProperties.h"
#include "platform/core/SceneReader.h"

namespace platform::testing {

// The engine fixture with what the widget, audio, animation and device model tests add: small scenes
// read from JSON text, objects and components by id, frames run for a time, and console properties.
class ModelFixture : public EngineFixture {
  protected:
    // Reads the scene into the world as a loaded scene would be; false when the reader refuses it.
    bool loadScene(std::string_view json) {
        SceneReader reader("test.json");
        auto objects = reader.read(json);
        if (!objects) {
            return false;
        }
        engine().world().adopt(std::move(*objects), 1);
        return true;
    }

    GameObject& object(std::string_view id) {
        GameObject* found = engine().world().findById(id);
        if (found == nullptr) {
            ADD_FAILURE() << "no object \"" << id << "\"";
            return engine().world().create("missing");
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
            engine().runFrame(frame);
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
};

}  // namespace platform::testing
