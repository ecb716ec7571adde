/*
 * Passes batches from the game thread to a writer thread through waiting_, under one mutex.
 * handOver adds to it and counts the batch in handedOver_; run swaps it out, writes it without the
 * lock, then raises written_ to the count it took, which is what waitUntilWritten waits for. The
 * sleeping_, lingering_ and urgent_ flags decide whether a hand-off has to notify the writer.
 */
#include "platform/log/LogWriter.h"

#include <spdlog/pattern_formatter.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <utility>

namespace platform {

LogWriter::LogWriter(std::shared_ptr<spdlog::logger> logger, std::size_t blockBytes)
    : logger_(std::move(logger)), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {
    // Blocks arrive with stamps and newlines in place, so the pattern is the bare message and the
    // line ending is empty.
    logger_->set_formatter(
        std::make_unique<spdlog::pattern_formatter>("%v", spdlog::pattern_time_type::local, ""));
    thread_ = std::thread([this] { run(); });
}

LogWriter::~LogWriter() {
    {
        // Set under the lock, so that the writer cannot test stopping_ and then fall asleep past
        // the notification.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    // run returns only when nothing waits, so the join lasts until the remaining lines are
    // written.
    thread_.join();
}

void LogWriter::handOver(Batch& batch) {
    if (batch.lines.empty()) {
        return;
    }
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        // The limit is tested before the batch is added, so one batch may overshoot it: 65,535
        // waiting lines and a batch of 256 make 65,791.
        if (waiting_.lines.size() >= kMaxWaiting) {
            urgent_ = true;
            if (wakeLocked()) {
                wake_.notify_one();
            }
            // Tells the writer that someone waits on progress_; otherwise it skips the
            // notification.
            handerWaiting_ = true;
            progress_.wait(lock, [this] { return waiting_.lines.size() < kMaxWaiting; });
            handerWaiting_ = false;
        }
        if (waiting_.lines.empty()) {
            // Swapping keeps every buffer's capacity, so that neither side allocates once they have grown.
            std::swap(waiting_, batch);
        } else {
            waiting_.text += batch.text;
            waiting_.lines.insert(waiting_.lines.end(), batch.lines.begin(), batch.lines.end());
        }
        ++handedOver_;
        urgent_ = urgent_ || waiting_.lines.size() >= kWakeAt;
        wake = wakeLocked();
    }
    batch.text.clear();
    batch.lines.clear();
    // Notified after the lock is released, so that the woken writer does not at once block on it.
    if (wake) {
        wake_.notify_one();
    }
}

void LogWriter::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    // Fixed under the lock, and compared with written_, which moves only after a flush.
    const std::uint64_t target = handedOver_;
    if (written_ >= target) {
        return;
    }
    urgent_ = true;
    if (wakeLocked()) {
        wake_.notify_one();
    }
    handerWaiting_ = true;
    progress_.wait(lock, [this, target] { return written_ >= target; });
    handerWaiting_ = false;
}

// Clearing the flags here means that only the first hand-off to a sleeping writer notifies it. A
// lingering writer is left to its timer unless the work is urgent.
bool LogWriter::wakeLocked() {
    if (sleeping_ || (lingering_ && urgent_)) {
        sleeping_ = false;
        lingering_ = false;
        return true;
    }
    return false;
}

void LogWriter::appendStamp(spdlog::log_clock::time_point time, spdlog::level::level_enum level) {
    // Lines of one batch share their time, so the stamp is mostly made once per batch.
    if (stamp_.empty() || time != stampedTime_) {
        using std::chrono::duration_cast;
        const auto sinceEpoch = time.time_since_epoch();
        const auto seconds = duration_cast<std::chrono::seconds>(sinceEpoch);
        const auto milliseconds = duration_cast<std::chrono::milliseconds>(sinceEpoch - seconds).count();
        const std::time_t second = seconds.count();
        // The local time conversion runs once per new second; batches within the same second only
        // redo the three millisecond digits.
        if (second != stampedSecond_) {
            std::tm local{};
            localtime_r(&second, &local);
            std::array<char, 32> text{};
            const std::size_t length = std::strftime(text.data(), text.size(), "[%Y-%m-%d %H:%M:%S.", &local);
            secondStamp_.assign(text.data(), length);
            stampedSecond_ = second;
        }
        stamp_ = secondStamp_;
        // 47 ms gives the digits 0, 4 and 7, so the zeros are kept.
        stamp_ += static_cast<char>('0' + milliseconds / 100);
        stamp_ += static_cast<char>('0' + milliseconds / 10 % 10);
        stamp_ += static_cast<char>('0' + milliseconds % 10);
        stamp_ += "] [";
        stampedTime_ = time;
    }
    block_ += stamp_;
    block_ += level == spdlog::level::err ? "error] " : "info] ";
}

void LogWriter::write(const Batch& batch) {
    std::size_t at = 0;
    for (const Line& line : batch.lines) {
        const std::size_t lineStart = block_.size();
        appendStamp(line.time, line.level);
        block_.append(batch.text, at, line.length);
        block_ += '\n';
        at += line.length;
        // Lines are never split, so a block ends at the last whole line that fits.
        if (block_.size() > blockBytes_ && lineStart > 0) {
            // With a 65,536-byte limit, a 10,000-byte line after 60,000 bytes sends the 60,000 and
            // stays behind to start the next block. Each line's own level is already in its text,
            // so the block goes out as info.
            logger_->log(spdlog::level::info, spdlog::string_view_t(block_.data(), lineStart));
            block_.erase(0, lineStart);
        }
    }
    if (!block_.empty()) {
        logger_->log(spdlog::level::info, spdlog::string_view_t(block_));
        block_.clear();
    }
    logger_->flush();
}

void LogWriter::run() {
    Batch batch;
    for (;;) {
        std::uint64_t taken = 0;
        {
            std::unique_lock lock(mutex_);
            // Lines handed over while it lingers are taken together, without the game thread waking it.
            if (!stopping_ && !urgent_) {
                lingering_ = true;
                wake_.wait_for(lock, kLinger, [this] { return urgent_ || stopping_; });
                lingering_ = false;
            }
            // Tested in a loop because a wait can end without a notification, and sleeping_ must
            // then be set again.
            while (waiting_.lines.empty() && !stopping_) {
                sleeping_ = true;
                wake_.wait(lock);
            }
            sleeping_ = false;
            urgent_ = false;
            if (waiting_.lines.empty()) {
                return;  // stopping, and nothing is left
            }
            std::swap(batch, waiting_);
            // Read under the same lock as the swap, so it counts exactly the batches taken: if 4
            // and 5 arrive while 3 is being written, the next round takes both and written_ goes
            // from 3 to 5.
            taken = handedOver_;
            if (handerWaiting_) {
                progress_.notify_all();  // there is room again
            }
        }
        // Runs without the lock, so the game thread can hand over more lines during slow output.
        write(batch);
        batch.text.clear();
        batch.lines.clear();
        const std::lock_guard lock(mutex_);
        written_ = taken;
        if (handerWaiting_) {
            progress_.notify_all();
        }
    }
}

}  // namespace platform
