#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

namespace platform {

// Reading the small files the game keeps beside its progress without being held up or misled by what a
// damaged data directory may hold in their place: only a regular file is read, and it is opened without
// waiting, so that a FIFO at its name cannot stall the start.
class RegularFile {
  public:
    struct Reading {
        bool found = false;   // something is at the name
        std::string problem;  // why it could not be read as a regular file; empty when it was
        std::string bytes;    // what was read: the whole file, or its first `limit` bytes

        [[nodiscard]] bool read() const { return found && problem.empty(); }
    };

    static Reading read(const std::filesystem::path& path,
                        std::size_t limit = std::numeric_limits<std::size_t>::max());

    // What the name holds when it is there but is no regular file ("a directory", "a FIFO", "a socket",
    // "a device"; symbolic links followed); nothing otherwise.
    [[nodiscard]] static std::optional<std::string> notRegular(const std::filesystem::path& path);
};

}  // namespace platform
