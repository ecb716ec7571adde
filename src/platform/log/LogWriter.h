#pragma once

#include <spdlog/logger.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// Writes log lines through a logger's sinks on a thread of its own. The game thread collects lines in a batch
// and hands the whole batch over, so that the lock (whose cache line the writer last held) is taken once per
// batch rather than once per line. The writer stamps each line "[2026-01-31 12:00:00.000] [info] " itself and
// hands the sinks one block of lines at a time, which is several times cheaper than a pass through the
// logger's pattern per line, and flushes after every batch, so that what it has taken survives a killed
// process.
//
// Waking the writer costs the game thread a system call. So once it has written, the writer lingers a little
// and takes what was handed over meanwhile without being woken: while lines come faster than that (headless
// frames), the game thread wakes it only when lines pile up or an error must be written; at a window's frame
// rate it is asleep at every frame's end and is woken to write that frame at once.
class LogWriter {
  public:
    struct Line {
        spdlog::log_clock::time_point time;
        spdlog::level::level_enum level;
        std::size_t length;
    };
    // The lines of a batch share one buffer, so that a line costs no allocation of its own.
    struct Batch {
        std::string text;
        std::vector<Line> lines;
    };

    // Lines waiting beyond this make the game thread wait for the writer, so memory stays bounded.
    static constexpr std::size_t kMaxWaiting = 1 << 16;
    // The sinks get blocks of at most this many bytes (or one line, if longer). A rotating file's limit is
    // checked per block, so its files overshoot the limit by nothing when blocks are no larger than it.
    static constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;
    // The writer is woken early once this many lines wait, so that the game thread rarely has to wait.
    static constexpr std::size_t kWakeAt = kMaxWaiting / 4;
    static constexpr std::chrono::milliseconds kLinger{2};

    // Takes over the logger's formatting: its sinks receive finished lines.
    explicit LogWriter(std::shared_ptr<spdlog::logger> logger, std::size_t blockBytes = kBlockBytes);
    // Writes every line handed over, then flushes.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Takes the batch's lines and leaves it empty, with buffers to reuse. Waits first while too many lines
    // are already waiting. One thread hands over.
    void handOver(Batch& batch);

    // Returns once every line handed over so far is written and flushed.
    void waitUntilWritten();

  private:
    void run();
    bool wakeLocked();  // whether a hand-off must wake the writer; called under the lock
    void write(const Batch& batch);
    void appendStamp(spdlog::log_clock::time_point time, spdlog::level::level_enum level);

    std::shared_ptr<spdlog::logger> logger_;  // used by the writer thread only, until it has ended
    const std::size_t blockBytes_;
    std::mutex mutex_;
    std::condition_variable wake_;      // the writer waits here for lines
    std::condition_variable progress_;  // the game thread waits here for room, or for its lines to be written
    Batch waiting_;
    std::uint64_t handedOver_ = 0;  // batches handed over so far
    std::uint64_t written_ = 0;     // of those, how many are written and flushed
    bool sleeping_ = false;         // until woken
    bool lingering_ = false;        // until woken or kLinger is over
    bool urgent_ = false;           // the writer should not linger
    bool handerWaiting_ = false;
    bool stopping_ = false;
    // The writer's own: the block being written, and the stamp of the last time it stamped.
    std::string block_;
    spdlog::log_clock::time_point stampedTime_{};
    std::time_t stampedSecond_ = -1;
    std::string secondStamp_;
    std::string stamp_;
    std::thread thread_;  // last, so that it starts once everything above exists
};

}  // namespace platform
