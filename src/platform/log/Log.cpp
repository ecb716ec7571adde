#include "platform/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/LogWriter.h"

namespace platform {
namespace {

// The game thread's side of the sink: the writer and the lines not yet handed to it.
struct Output {
    std::unique_ptr<LogWriter> writer;
    LogWriter::Batch held;
    spdlog::log_clock::time_point heldSince;
    fmt::memory_buffer line;  // the line being logged

    Output() = default;
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;
    // A program that ends without closing the sink still writes out what it logged.
    ~Output() {
        if (writer) {
            writer->handOver(held);
        }
    }

    // Lines of a batch share the time of its first one.
    void add(LogLevel level, std::string_view text) {
        if (held.lines.empty()) {
            heldSince = spdlog::log_clock::now();
        }
        held.text.append(text);
        held.lines.push_back(LogWriter::Line{
            heldSince, level == LogLevel::Error ? spdlog::level::err : spdlog::level::info, text.size()});
    }
};

Output& output() {
    static Output instance;
    return instance;
}

// Lines from threads other than the game's, waiting for its next hand-off.
struct OtherThreads {
    std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
    std::atomic<bool> waiting = false;
};

OtherThreads& otherThreads() {
    static OtherThreads instance;
    return instance;
}

const std::thread::id& gameThread() {
    static const std::thread::id id = std::this_thread::get_id();
    return id;
}
// Statics are made on the program's first thread, before main(): that thread is the game's.
[[maybe_unused]] const bool gameThreadKnown = (gameThread(), true);

LogCapture& captured() {
    static LogCapture instance;
    return instance;
}

// On the game thread: the lines other threads have logged since it last looked join the capture and the
// batch, in the order they came. An error among them is written at once.
void takeOtherThreadsLines() {
    OtherThreads& others = otherThreads();
    if (!others.waiting.load(std::memory_order_acquire)) {
        return;
    }
    std::vector<std::pair<LogLevel, std::string>> lines;
    {
        const std::lock_guard lock(others.mutex);
        lines.swap(others.lines);
        others.waiting.store(false, std::memory_order_relaxed);
    }
    Output& out = output();
    bool error = false;
    for (const auto& [level, line] : lines) {
        if (Log::capturing()) {
            captured().add(line);
        }
        if (out.writer) {
            out.add(level, line);
        }
        error = error || level == LogLevel::Error;
    }
    if (error) {
        Log::flush();
    }
}

// Only the writer's thread uses the logger, so its sink needs no lock of its own.
std::unique_ptr<LogWriter> makeWriter(spdlog::sink_ptr target, std::size_t blockBytes) {
    auto logger = std::make_shared<spdlog::logger>("player", std::move(target));
    logger->set_level(spdlog::level::info);
    return std::make_unique<LogWriter>(std::move(logger), blockBytes);
}

}  // namespace

void Log::write(LogLevel level, fmt::string_view format, fmt::format_args args) {
    if (std::this_thread::get_id() != gameThread()) {
        std::string line = fmt::vformat(format, args);
        OtherThreads& others = otherThreads();
        const std::lock_guard lock(others.mutex);
        others.lines.emplace_back(level, std::move(line));
        others.waiting.store(true, std::memory_order_release);
        return;
    }
    takeOtherThreadsLines();
    // Formatted once, into a buffer that stays warm; the batch and the capture each copy it.
    Output& out = output();
    out.line.clear();
    fmt::vformat_to(fmt::appender(out.line), format, args);
    const std::string_view line(out.line.data(), out.line.size());
    if (capturing()) {
        captured().add(line);
    }
    if (!out.writer) {
        return;
    }
    out.add(level, line);
    if (level == LogLevel::Error) {
        flush();
    } else if (out.held.lines.size() >= kBatchLines || out.held.text.size() >= kBatchBytes) {
        out.writer->handOver(out.held);
    }
}

void Log::handOver() {
    takeOtherThreadsLines();
    Output& out = output();
    if (out.writer) {
        out.writer->handOver(out.held);
    }
}

void Log::flush() {
    handOver();
    if (const auto& writer = output().writer) {
        writer->waitUntilWritten();
    }
}

std::size_t Log::heldLines() {
    return output().held.lines.size();
}

bool Log::openFile(const std::filesystem::path& path, LogFileLimits limits) {
    closeSink();
    try {
        // The rotating sink counts the files it keeps besides the current one.
        const std::size_t olderFiles = std::max<std::size_t>(limits.files, 1) - 1;
        output().writer = makeWriter(std::make_shared<spdlog::sinks::rotating_file_sink_st>(
                                         path.string(), limits.fileBytes, olderFiles),
                                     std::min(LogWriter::kBlockBytes, limits.fileBytes));
        return true;
    } catch (const spdlog::spdlog_ex& failure) {
        std::cerr << "log: cannot open " << path.string() << ": " << failure.what() << '\n';
        return false;
    }
}

void Log::openStandardError() {
    closeSink();
    output().writer = makeWriter(std::make_shared<spdlog::sinks::stderr_sink_st>(), LogWriter::kBlockBytes);
}

void Log::closeSink() {
    handOver();
    output().writer.reset();
}

LogCapture& Log::capture() {
    if (std::this_thread::get_id() == gameThread()) {
        takeOtherThreadsLines();
    }
    return captured();
}

}  // namespace platform
