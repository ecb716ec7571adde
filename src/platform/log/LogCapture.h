#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

// What was logged since the last clear, for tests and the console to read back. Bounded, so that a long
// headless run that logs every frame cannot grow without end; the oldest lines go first.
class LogCapture {
  public:
    static constexpr std::size_t kMaxLines = 1'000'000;

    void add(std::string line);
    void clear();
    [[nodiscard]] std::size_t count(std::string_view text) const;
    [[nodiscard]] std::string last() const;
    [[nodiscard]] const std::deque<std::string>& lines() const { return lines_; }

  private:
    std::deque<std::string> lines_;
};

}  // namespace platform
