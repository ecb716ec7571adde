#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads an SQLite write-ahead log and its shared-memory index as SQLite's own recovery would, to tell whether
// every commit the log held can be replayed. SQLite replays a damaged log only up to the first bad frame and
// says nothing about the rest; this says it before the store is opened.
class WriteAheadLog {
  public:
    struct Verdict {
        bool whole = true;
        std::string problem;  // why not, for the report; empty when whole
    };

    // `log` is the whole -wal file, `index` the start of the -shm file (empty when there is none). The index
    // tells how many frames were committed when it was last written; without a usable one, only frames that
    // belong to the log's current generation and cannot be read count as damage.
    [[nodiscard]] static Verdict judge(std::string_view log, std::string_view index);

  private:
    struct Header {
        bool bigEndianChecksums = false;
        std::uint32_t pageSize = 0;
        std::string_view salts;  // compared as raw bytes, as SQLite copies them
    };
    struct Replay {
        std::uint32_t committedFrames = 0;
        std::size_t stopOffset = 0;  // where the first frame that cannot be replayed starts
    };
    struct IndexHeader {
        std::uint32_t committedFrames = 0;
        std::string_view salts;
    };

    static std::optional<Header> readHeader(std::string_view log);
    static Replay replay(std::string_view log, const Header& header);
    static std::optional<IndexHeader> readIndex(std::string_view index);
};

}  // namespace platform
