#include "platform/log/LogWriter.h"

#include <spdlog/pattern_formatter.h>

#include <array>
#include <chrono>
#include <utility>

namespace platform {

LogWriter::LogWriter(std::shared_ptr<spdlog::logger> logger) : logger_(std::move(logger)) {
    logger_->set_formatter(
        std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local, ""));
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
    logger_->flush();
}

void LogWriter::push(spdlog::level::level_enum level, std::string_view text) {
    const spdlog::log_clock::time_point now = spdlog::log_clock::now();
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return waiting_.lines.size() < kMaxWaiting; });
        waiting_.text.append(text);
        waiting_.lines.push_back(Line{now, level, text.size()});
        if (level == spdlog::level::err || waiting_.lines.size() >= kWakeAt) {
            urgent_ = true;
            wake = std::exchange(sleeping_, false);
        }
    }
    if (wake) {
        wake_.notify_one();
    }
}

void LogWriter::appendStamp(spdlog::log_clock::time_point time, spdlog::level::level_enum level) {
    using std::chrono::duration_cast;
    const auto sinceEpoch = time.time_since_epoch();
    const auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
    const auto milliseconds = duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
    const std::time_t second = seconds.count();
    if (second != stampedSecond_) {
        std::tm local{};
        localtime_r(&second, &local);
        std::array<char, 32> text{};
        const std::size_t length = std::strftime(text.data(), text.size(), "[%Y-%m-%d %H:%M:%S.", &local);
        secondStamp_.assign(text.data(), length);
        stampedSecond_ = second;
    }
    block_ += secondStamp_;
    block_ += static_cast<char>('0' + milliseconds / 100);
    block_ += static_cast<char>('0' + milliseconds / 10 % 10);
    block_ += static_cast<char>('0' + milliseconds % 10);
    block_ += "] [";
    block_ += level == spdlog::level::err ? "error" : "info";
    block_ += "] ";
}

void LogWriter::run() {
    Batch batch;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            if (!urgent_ && !stopping_) {
                sleeping_ = true;
                wake_.wait_for(lock, kInterval, [this] { return urgent_ || stopping_; });
                sleeping_ = false;
            }
            urgent_ = false;
            if (waiting_.lines.empty()) {
                if (stopping_) {
                    return;  // nothing is left
                }
                continue;
            }
            // Swapping keeps both buffers' capacity, so neither side allocates once they have grown.
            std::swap(batch, waiting_);
        }
        room_.notify_all();
        bool hasError = false;
        std::size_t at = 0;
        for (const Line& line : batch.lines) {
            appendStamp(line.time, line.level);
            block_.append(batch.text, at, line.length);
            block_ += '\n';
            at += line.length;
            hasError = hasError || line.level == spdlog::level::err;
        }
        // Logged as an error when it holds one, so that the logger flushes it at once.
        logger_->log(hasError ? spdlog::level::err : spdlog::level::info, spdlog::string_view_t(block_));
        block_.clear();
        batch.text.clear();
        batch.lines.clear();
    }
}

}  // namespace platform
