#include "platform/prefs/WriteAheadLog.h"

#include <bit>
#include <cstring>

namespace platform {
namespace {

// The log's layout, from SQLite's documented file format.
constexpr std::size_t kLogHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr std::size_t kSaltOffset = 16;
constexpr std::size_t kSaltSize = 8;
// The index holds its header twice, 48 bytes each, in the machine's own byte order.
constexpr std::size_t kIndexHeaderSize = 48;
constexpr std::size_t kIndexChecksummedSize = 40;

std::uint32_t word(std::string_view bytes, std::size_t offset, bool bigEndian) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data()) + offset;
    if (bigEndian) {
        return (std::uint32_t{data[0]} << 24) | (std::uint32_t{data[1]} << 16) |
               (std::uint32_t{data[2]} << 8) | std::uint32_t{data[3]};
    }
    return (std::uint32_t{data[3]} << 24) | (std::uint32_t{data[2]} << 16) | (std::uint32_t{data[1]} << 8) |
           std::uint32_t{data[0]};
}

// SQLite's running checksum: two sums over pairs of 32-bit words; the size is always a multiple of 8.
void addChecksum(std::string_view bytes, bool bigEndian, std::uint32_t& first, std::uint32_t& second) {
    for (std::size_t offset = 0; offset + 8 <= bytes.size(); offset += 8) {
        first += word(bytes, offset, bigEndian) + second;
        second += word(bytes, offset + 4, bigEndian) + first;
    }
}

}  // namespace

std::optional<WriteAheadLog::Header> WriteAheadLog::readHeader(std::string_view log) {
    if (log.size() < kLogHeaderSize) {
        return std::nullopt;
    }
    const std::uint32_t magic = word(log, 0, true);
    if (magic != kMagicLittleEndian && magic != kMagicBigEndian) {
        return std::nullopt;
    }
    Header header;
    header.bigEndianChecksums = magic == kMagicBigEndian;
    header.pageSize = word(log, 8, true);
    if (word(log, 4, true) != kFormatVersion || header.pageSize < 512 || header.pageSize > 65536 ||
        !std::has_single_bit(header.pageSize)) {
        return std::nullopt;
    }
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    addChecksum(log.substr(0, 24), header.bigEndianChecksums, first, second);
    if (first != word(log, 24, true) || second != word(log, 28, true)) {
        return std::nullopt;
    }
    header.salts = log.substr(kSaltOffset, kSaltSize);
    return header;
}

WriteAheadLog::Replay WriteAheadLog::replay(std::string_view log, const Header& header) {
    Replay result;
    std::uint32_t first = word(log, 24, true);
    std::uint32_t second = word(log, 28, true);
    const std::size_t frameSize = kFrameHeaderSize + header.pageSize;
    std::uint32_t frame = 0;
    std::size_t offset = kLogHeaderSize;
    for (; offset + frameSize <= log.size(); offset += frameSize) {
        const std::string_view frameHeader = log.substr(offset, kFrameHeaderSize);
        if (word(frameHeader, 0, true) == 0 || frameHeader.substr(8, kSaltSize) != header.salts) {
            break;
        }
        addChecksum(frameHeader.substr(0, 8), header.bigEndianChecksums, first, second);
        addChecksum(log.substr(offset + kFrameHeaderSize, header.pageSize), header.bigEndianChecksums, first,
                    second);
        if (first != word(frameHeader, 16, true) || second != word(frameHeader, 20, true)) {
            break;
        }
        ++frame;
        if (word(frameHeader, 4, true) != 0) {  // a commit frame: it holds the database's size after it
            result.committedFrames = frame;
        }
    }
    result.stopOffset = offset;
    return result;
}

std::optional<WriteAheadLog::IndexHeader> WriteAheadLog::readIndex(std::string_view index) {
    if (index.size() < 2 * kIndexHeaderSize) {
        return std::nullopt;
    }
    const std::string_view copy = index.substr(0, kIndexHeaderSize);
    const bool bigEndian = std::endian::native == std::endian::big;
    // The writer updates the second copy first; both equal means no update was cut off half-way.
    if (copy != index.substr(kIndexHeaderSize, kIndexHeaderSize) ||
        word(copy, 0, bigEndian) != kFormatVersion || copy[12] != 1) {
        return std::nullopt;
    }
    std::uint32_t first = 0;
    std::uint32_t second = 0;
    addChecksum(copy.substr(0, kIndexChecksummedSize), bigEndian, first, second);
    if (first != word(copy, 40, bigEndian) || second != word(copy, 44, bigEndian)) {
        return std::nullopt;
    }
    return IndexHeader{word(copy, 16, bigEndian), copy.substr(32, kSaltSize)};
}

WriteAheadLog::Verdict WriteAheadLog::judge(std::string_view log, std::string_view index) {
    if (log.empty()) {
        return {};
    }
    const std::optional<Header> header = readHeader(log);
    const Replay replayed = header ? replay(log, *header) : Replay{};

    if (const std::optional<IndexHeader> committed = readIndex(index)) {
        // The index was written at the last commit, so it says how many frames the log must hold.
        if (committed->committedFrames == 0) {
            return {};
        }
        if (!header || header->salts != committed->salts) {
            return {false, "its header is damaged, so none of its " +
                               std::to_string(committed->committedFrames) + " frames can be replayed"};
        }
        if (replayed.committedFrames < committed->committedFrames) {
            return {false, "only " + std::to_string(replayed.committedFrames) + " of its " +
                               std::to_string(committed->committedFrames) +
                               " committed frames can be replayed"};
        }
        return {};
    }

    // No index to go by: only frames of the current generation that cannot be read mean damage; frames left
    // from before the log was last restarted carry older salts and are rightly ignored.
    if (!header) {
        return {false, "its header is damaged"};
    }
    const std::size_t frameSize = kFrameHeaderSize + header->pageSize;
    for (std::size_t offset = replayed.stopOffset; offset < log.size(); offset += frameSize) {
        if (offset + frameSize > log.size()) {
            return {false, "it ends part-way through a frame"};
        }
        if (log.substr(offset + 8, kSaltSize) == header->salts) {
            return {false, "a frame after the first " + std::to_string(replayed.committedFrames) +
                               " committed ones cannot be read"};
        }
    }
    return {};
}

}  // namespace platform
