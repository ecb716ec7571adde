#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Moving a damaged file out of the way without losing it or any file set aside before it. The preference
// store and the consent SDK name theirs the same way: BASE, then BASE-2, BASE-3, ...
class SetAside {
  public:
    static constexpr int kMaxNames = 1000;

    // Moves `file` to the first free name of BASE, BASE-2, BASE-3, ... at which no companion (the file's name
    // plus one of `companions`, such as a database's log) is taken either, then moves each companion that
    // exists along with it. Nothing is ever replaced. The new name, or nothing with `problem` saying why.
    static std::optional<std::filesystem::path> move(const std::filesystem::path& file,
                                                     const std::string& base,
                                                     std::initializer_list<std::string_view> companions,
                                                     std::string& problem);

    // Something, even a dangling link, is at the path.
    [[nodiscard]] static bool pathTaken(const std::filesystem::path& path);
    // Moves a file to a name that must still be free; an existing file there is never replaced.
    static bool moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                                     std::string& problem);
};

}  // namespace platform
