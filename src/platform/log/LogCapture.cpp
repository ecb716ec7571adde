/*
 * Stores lines in a queue of blocks, each one text buffer plus the end offset of every line in it.
 * add fills the last block and drops the first when the limit is passed, while forEach cuts the
 * text back into lines for count and lines. changes_ tells lines() when its list is out of date.
 */
#include "platform/log/LogCapture.h"

#include <utility>

namespace platform {

void LogCapture::add(std::string_view line) {
    if (blocks_.empty() || blocks_.back().ends.size() == kBlockLines) {
        // clear() keeps the capacity of the dropped block's buffers, so the new block can reuse
        // them.
        spare_.text.clear();
        spare_.ends.clear();
        blocks_.push_back(std::exchange(spare_, Block{}));
    }
    Block& block = blocks_.back();
    block.text.append(line);
    block.ends.push_back(block.text.size());
    ++size_;
    ++changes_;
    if (size_ > kMaxLines) {
        size_ -= blocks_.front().ends.size();
        spare_ = std::move(blocks_.front());
        blocks_.pop_front();
    }
}

void LogCapture::clear() {
    blocks_.clear();
    size_ = 0;
    ++changes_;
}

template <class Visit>
void LogCapture::forEach(Visit visit) const {
    for (const Block& block : blocks_) {
        const std::string_view text = block.text;
        std::size_t start = 0;
        for (const std::size_t end : block.ends) {
            visit(text.substr(start, end - start));
            start = end;
        }
    }
}

std::size_t LogCapture::count(std::string_view text) const {
    std::size_t found = 0;
    forEach([&](std::string_view line) { found += line.find(text) != std::string_view::npos ? 1 : 0; });
    return found;
}

std::string LogCapture::last() const {
    if (blocks_.empty()) {
        return {};
    }
    const Block& block = blocks_.back();
    // The last line starts where the one before it ends: with ends 5 and 9 it starts at 5.
    const std::size_t start = block.ends.size() > 1 ? block.ends[block.ends.size() - 2] : 0;
    return block.text.substr(start);
}

const std::deque<std::string>& LogCapture::lines() const {
    if (listedAt_ != changes_) {
        listed_.clear();
        forEach([this](std::string_view line) { listed_.emplace_back(line); });
        listedAt_ = changes_;
    }
    return listed_;
}

}  // namespace platform
