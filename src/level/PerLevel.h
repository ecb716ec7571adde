#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

// The entry of a per-level array for a level (1-based), or nullptr with one error line naming the array when
// the level has none, so that a level nobody configured plays on as the scene was authored.
template <class T>
T* perLevelEntry(std::vector<T>& entries, long long level, std::string_view arrayName) {
    if (level >= 1 && static_cast<unsigned long long>(level) <= entries.size()) {
        return &entries[static_cast<std::size_t>(level) - 1];
    }
    platform::Log::error("{} has no entry for level {} (it holds {})", arrayName, level, entries.size());
    return nullptr;
}
