/*
 * Renames a file and its companions to a numbered name that is free for all of them. move looks
 * for the name with pathTaken, leaves each rename to moveWithoutReplacing, and looks at the target
 * again after a failure to decide between trying the next number and giving up. Nothing is
 * remembered between calls, so every search starts again from the plain base name.
 */
#include "platform/prefs/SetAside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

namespace platform {
namespace {

// Uses += because / would add a path component: "game.db" with "-wal" becomes "game.db-wal".
std::filesystem::path withSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

bool SetAside::pathTaken(const std::filesystem::path& path) {
    // With an error_code, a failed lookup yields file_type::none instead of throwing.
    std::error_code error;
    // symlink_status so that even a dangling link counts as taken; a name that cannot be looked at is left to
    // the move to report.
    const auto type = std::filesystem::symlink_status(path, error).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
}

bool SetAside::moveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                                    std::string& problem) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    // Copied at once, since later calls may overwrite errno.
    const int failure = errno;
    // These three codes mean that the flag is not supported here, so a plain rename is tried
    // below. Any other error, EEXIST among them, is final.
    if (failure != EINVAL && failure != ENOSYS && failure != ENOTSUP) {
        problem = std::strerror(failure);
        return false;
    }
    // The file system cannot rename atomically without replacing; the name was checked free just before.
    if (pathTaken(to)) {
        problem = std::strerror(EEXIST);
        return false;
    }
    std::error_code error;
    // This rename would replace an existing file, so the check above has to stay directly before
    // it.
    std::filesystem::rename(from, to, error);
    if (error) {
        problem = error.message();
        return false;
    }
    return true;
}

// If BASE exists and BASE-2 is free but one of its companion names is taken, the file goes to
// BASE-3. `base` is used as a path as it stands: a bare name is relative to the working directory,
// not to the directory of `file`.
std::optional<std::filesystem::path> SetAside::move(const std::filesystem::path& file,
                                                    const std::string& base,
                                                    std::initializer_list<std::string_view> companions,
                                                    std::string& problem) {
    std::filesystem::path aside;
    for (int attempt = 1;; ++attempt) {
        if (attempt > kMaxNames) {
            problem = "every name like " + base + " is taken";
            return std::nullopt;
        }
        aside = attempt == 1 ? std::filesystem::path(base)
                             : std::filesystem::path(base + "-" + std::to_string(attempt));
        bool taken = pathTaken(aside);
        for (const std::string_view suffix : companions) {
            taken = taken || pathTaken(withSuffix(aside, suffix));
        }
        if (taken) {
            continue;
        }
        if (moveWithoutReplacing(file, aside, problem)) {
            break;
        }
        // When the target is still free, the failure has another cause, such as missing
        // permission, which a higher number would not cure.
        if (!pathTaken(aside)) {
            problem = fmt::format("moving it to {}: {}", aside.string(), problem);
            return std::nullopt;
        }
        // Someone took the name in between; try the next one.
    }
    for (const std::string_view suffix : companions) {
        const std::filesystem::path from = withSuffix(file, suffix);
        if (!pathTaken(from)) {
            continue;
        }
        // The main file is not moved back when a companion fails: the result is empty although
        // `file` has left its old name, and only `problem` tells where it went.
        if (!moveWithoutReplacing(from, withSuffix(aside, suffix), problem)) {
            problem = fmt::format("moved it to {} but not {}: {}", aside.string(), from.string(), problem);
            return std::nullopt;
        }
    }
    // `problem` may still hold the text of an earlier lost attempt, so judge success by the result
    // alone.
    return aside;
}

}  // namespace platform
