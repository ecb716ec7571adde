/*
 * Chooses the directory for the program's data, creates it if needed and proves that it takes new
 * files before returning it. The first source present wins, in the order argument, XDG_DATA_HOME,
 * HOME; a failure after that is logged and gives nullopt instead of trying the next source.
 */
#include "platform/prefs/DataDirectory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/log/Log.h"

namespace platform {
namespace {

// An unset or empty variable counts as absent, as the XDG rules say; so does a relative XDG_DATA_HOME.
std::optional<std::filesystem::path> environmentPath(const char* name, bool mustBeAbsolute) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    std::filesystem::path path(value);
    if (mustBeAbsolute && !path.is_absolute()) {
        return std::nullopt;
    }
    return path;
}

// Permissions alone do not tell (a read-only mount, or running as root), so try making a file.
bool takesNewFiles(const std::filesystem::path& directory, std::string& problem) {
    // The process id keeps programs starting at the same time from choosing the same name, and
    // O_EXCL makes the open fail on an existing file, so the unlink below only removes what was
    // made here.
    const std::filesystem::path probe = directory / (".write-check-" + std::to_string(::getpid()));
    const int file = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file < 0) {
        problem = std::strerror(errno);
        return false;
    }
    ::close(file);
    ::unlink(probe.c_str());
    return true;
}

}  // namespace

std::optional<std::filesystem::path> DataDirectory::resolve(
    const std::optional<std::filesystem::path>& dataDirArgument) {
    std::filesystem::path directory;
    if (dataDirArgument) {
        // An empty argument is an error, not a missing one: falling back would put the data
        // somewhere the caller did not ask for.
        if (dataDirArgument->empty()) {
            Log::error("data directory: --data-dir is empty");
            return std::nullopt;
        }
        directory = *dataDirArgument;
    } else if (const auto dataHome = environmentPath("XDG_DATA_HOME", true)) {
        directory = *dataHome / "strikeforce";
    } else if (const auto home = environmentPath("HOME", false)) {
        directory = *home / ".local" / "share" / "strikeforce";
    } else {
        Log::error("data directory: none of --data-dir, XDG_DATA_HOME or HOME is set");
        return std::nullopt;
    }

    std::error_code error;
    // An absolute path keeps its meaning if the working directory changes later. Failure here is
    // not fatal: the path stays as given, and the next call sets the error afresh.
    const std::filesystem::path absolute = std::filesystem::absolute(directory, error);
    if (!error) {
        directory = absolute;
    }
    std::filesystem::create_directories(directory, error);
    // The error is tested, not the result of create_directories, which is also false when the
    // directory already exists. The is_directory call writes to the same error, so the message
    // gives the system's reason if there is one.
    if (error || !std::filesystem::is_directory(directory, error)) {
        Log::error("data directory: cannot create {}: {}", directory.string(),
                   error ? error.message() : std::string("it is not a directory"));
        return std::nullopt;
    }
    std::string problem;
    if (!takesNewFiles(directory, problem)) {
        Log::error("data directory: cannot write in {}: {}", directory.string(), problem);
        return std::nullopt;
    }
    return directory;
}

}  // namespace platform
