// Feeds arbitrary bytes to the scene reader as a scene file: it must report, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/SceneReader.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::setCapturing(false);
    platform::SceneReader reader("fuzz.json");
    auto objects = reader.read(std::string_view(reinterpret_cast<const char*>(data), size));
    if (objects && !objects->empty()) {
        // Walk what was made, as a loaded scene would be.
        for (const auto& object : *objects) {
            (void)object->transform().position();
        }
    }
    return 0;
}
