#pragma once

#include <fmt/format.h>

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/LogCapture.h"

namespace platform {

enum class LogLevel { Log, Error };

// How much of the log file is kept: the file itself and, as it fills, up to `files - 1` older ones beside it
// (player.1.log the newest of those), each of at most `fileBytes` (a single longer line overshoots).
struct LogFileLimits {
    static constexpr std::size_t kFileBytes = std::size_t{5} * 1024 * 1024;
    static constexpr std::size_t kFiles = 3;

    std::size_t fileBytes = kFileBytes;
    std::size_t files = kFiles;
};

// The game's logger. The off switch is checked before anything is formatted, so a silenced line costs one
// branch. A line goes into the capture at once (tests and the console count it the moment it is logged) and
// into the game thread's batch for the sink (a file, or standard error). The batch is handed to the writer
// thread at the end of every frame, every few hundred lines, at once for an error line (which returns only
// once it is written), and when the sink closes or the program ends; its lines share one clock read. So a
// normal exit loses nothing. A killed process loses the lines of the frame it was in; at a window's frame
// rate the writer has the frame before written already, while headless frames that come faster than the
// writer lingers (LogWriter::kLinger) may lose those of the last couple of milliseconds as well.
//
// Threads: the logger belongs to the game's thread (the one that runs the frames, the program's first). Lines
// logged from another thread are safe but slower: they queue under a lock, and the game thread takes them
// into the capture and its batch when it next logs, reads the capture or hands over (the end of the frame at
// the latest), and writes them at once if one is an error. So a line is countable once its thread is known
// to have logged it (joined, or its result awaited). Everything but log() and error() is for the game thread
// only. The engine and the simulated SDKs run no other thread today; tests may.
class Log {
  public:
    // Lines handed over before the frame ends, whatever it is doing.
    static constexpr std::size_t kBatchLines = 256;
    static constexpr std::size_t kBatchBytes = std::size_t{32} * 1024;

    template <class... Args>
    static void log(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled()) {
            write(LogLevel::Log, format, fmt::make_format_args(args...));
        }
    }

    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled()) {
            write(LogLevel::Error, format, fmt::make_format_args(args...));
        }
    }

    static void write(LogLevel level, fmt::string_view format, fmt::format_args args);

    // The log switch: off silences every line, errors included.
    static void setEnabled(bool enabled) { enabled_.store(enabled, std::memory_order_relaxed); }
    [[nodiscard]] static bool enabled() { return enabled_.load(std::memory_order_relaxed); }

    // Where lines go. Without a sink they are only captured (if capturing).
    static bool openFile(const std::filesystem::path& path, LogFileLimits limits = {});
    static void openStandardError();
    static void closeSink();  // hands over, writes out and drops the sink

    // Hands the lines collected so far to the writer; the engine calls it at the end of every frame.
    static void handOver();
    // Hands over and returns once everything is written to the sink.
    static void flush();
    // Lines logged on the game thread and not yet handed over.
    [[nodiscard]] static std::size_t heldLines();

    static void setCapturing(bool capturing) { capturing_.store(capturing, std::memory_order_relaxed); }
    [[nodiscard]] static bool capturing() { return capturing_.load(std::memory_order_relaxed); }
    static LogCapture& capture();

  private:
    static inline std::atomic<bool> enabled_ = true;
    static inline std::atomic<bool> capturing_ = true;
};

}  // namespace platform
