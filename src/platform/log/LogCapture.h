#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What was logged since the last clear, for tests and the console to read back. Lines are kept end to end in
// large blocks, so that keeping one costs a copy rather than an allocation of its own. Bounded, so that a
// long headless run that logs every frame cannot grow without end: the oldest lines go first, a block of
// them at a time.
class LogCapture {
  public:
    static constexpr std::size_t kMaxLines = 1'000'000;
    static constexpr std::size_t kBlockLines = 4096;

    void add(std::string_view line);
    void clear();
    [[nodiscard]] std::size_t size() const { return size_; }
    [[nodiscard]] std::size_t count(std::string_view text) const;
    [[nodiscard]] std::string last() const;
    // Every line as a string of its own, made when asked for after a change: for tests, not for every frame.
    [[nodiscard]] const std::deque<std::string>& lines() const;

  private:
    struct Block {
        std::string text;
        std::vector<std::size_t> ends;  // line i is text[ends[i - 1], ends[i])
    };
    template <class Visit>
    void forEach(Visit visit) const;

    std::deque<Block> blocks_;
    Block spare_;  // the last block dropped, kept for its buffers
    std::size_t size_ = 0;
    std::uint64_t changes_ = 0;
    mutable std::uint64_t listedAt_ = ~std::uint64_t{0};
    mutable std::deque<std::string> listed_;
};

}  // namespace platform
