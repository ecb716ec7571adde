#include "platform/log/LogCapture.h"

#include <algorithm>

namespace platform {

void LogCapture::add(std::string line) {
    if (lines_.size() == kMaxLines) {
        lines_.pop_front();
    }
    lines_.push_back(std::move(line));
}

void LogCapture::clear() {
    lines_.clear();
}

std::size_t LogCapture::count(std::string_view text) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [text](const std::string& line) { return line.find(text) != std::string::npos; }));
}

std::string LogCapture::last() const {
    return lines_.empty() ? std::string() : lines_.back();
}

}  // namespace platform
