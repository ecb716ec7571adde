#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/log/LogCapture.h"

namespace platform {

enum class LogLevel { Log, Error };

// The game's logger. Lines go to an asynchronous sink (a file, or standard error) and, while capturing, into
// the capture. The off switch is checked before anything is formatted, so a silenced line costs one branch.
class Log {
  public:
    template <class... Args>
    static void log(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled_) {
            write(LogLevel::Log, fmt::format(format, std::forward<Args>(args)...));
        }
    }

    template <class... Args>
    static void error(fmt::format_string<Args...> format, Args&&... args) {
        if (enabled_) {
            write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
        }
    }

    static void write(LogLevel level, std::string line);

    // The log switch: off silences every line, errors included.
    static void setEnabled(bool enabled) { enabled_ = enabled; }
    [[nodiscard]] static bool enabled() { return enabled_; }

    // Where lines go. Without a sink they are only captured (if capturing).
    static bool openFile(const std::filesystem::path& path);
    static void openStandardError();
    static void closeSink();  // flushes and drops the sink

    static void setCapturing(bool capturing) { capturing_ = capturing; }
    [[nodiscard]] static bool capturing() { return capturing_; }
    static LogCapture& capture();

  private:
    static inline bool enabled_ = true;
    static inline bool capturing_ = true;
};

}  // namespace platform
