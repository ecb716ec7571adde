#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Where the game keeps what it writes: the --data-dir value if given, else $XDG_DATA_HOME/strikeforce, else
// $HOME/.local/share/strikeforce.
class DataDirectory {
  public:
    static constexpr std::string_view kPreferencesFileName = "prefs.db";

    // Resolves the directory and makes sure it exists and takes new files. Nothing, with one error line,
    // when there is no usable place.
    [[nodiscard]] static std::optional<std::filesystem::path> resolve(
        const std::optional<std::filesystem::path>& dataDirArgument);

    [[nodiscard]] static std::filesystem::path preferencesFile(const std::filesystem::path& directory) {
        return directory / kPreferencesFileName;
    }
};

}  // namespace platform
