#pragma once

#include <string>
#include <string_view>

namespace platform {

// What the game calls to read and save preferences: forwards to the current store. Without one, reads
// answer their defaults and every write says, in one error line, that it was not saved.
class Prefs {
  public:
    [[nodiscard]] static int getInt(std::string_view key, int defaultValue = 0);
    [[nodiscard]] static float getFloat(std::string_view key, float defaultValue = 0.0f);
    [[nodiscard]] static std::string getString(std::string_view key, std::string_view defaultValue = {});

    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);

    [[nodiscard]] static bool hasKey(std::string_view key);
    static void deleteKey(std::string_view key);
    static void deleteAll();
};

}  // namespace platform
