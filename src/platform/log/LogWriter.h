#pragma once

#include <spdlog/logger.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

// Hands log lines to a thread of its own, which writes them through a logger's sinks. The game thread only
// copies the line into a buffer under a short lock. The writer takes the whole buffer every few milliseconds,
// or at once for an error or a buffer filling up: waking it for every line would cost the game thread a
// system call each time. It stamps each line "[2026-01-31 12:00:00.000] [info] " itself and hands the sinks
// one block per batch, which is several times cheaper than a pass through the logger's pattern per line.
class LogWriter {
  public:
    // Lines waiting beyond this make the game thread wait for the writer, so memory stays bounded.
    static constexpr std::size_t kMaxWaiting = 1 << 16;
    // The writer is woken early once this many lines wait, so that the game thread rarely has to wait.
    static constexpr std::size_t kWakeAt = kMaxWaiting / 4;
    static constexpr std::chrono::milliseconds kInterval{20};

    // Takes over the logger's formatting: its sinks receive finished lines.
    explicit LogWriter(std::shared_ptr<spdlog::logger> logger);
    // Writes every line still waiting, then flushes.
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    void push(spdlog::level::level_enum level, std::string_view text);

  private:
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

    void run();
    void appendStamp(spdlog::log_clock::time_point time, spdlog::level::level_enum level);

    std::shared_ptr<spdlog::logger> logger_;  // used by the writer thread only, until it has ended
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
    Batch waiting_;
    bool sleeping_ = false;
    bool urgent_ = false;
    bool stopping_ = false;
    // The writer's own: the block being written, and the date and time of the last second it stamped.
    std::string block_;
    std::time_t stampedSecond_ = -1;
    std::string secondStamp_;
    std::thread thread_;  // last, so that it starts once everything above exists
};

}  // namespace platform
