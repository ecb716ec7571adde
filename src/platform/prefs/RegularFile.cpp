/*
 * Opens a path, asks the open descriptor what it is, and copies the content into memory only for a
 * regular file. Failures of the system calls come back in the Reading as text, built by because
 * from errno or by kindOf from the file's mode. notRegular answers the type question alone, by
 * name and without opening anything.
 */
#include "platform/prefs/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Expects a mode already known not to be a regular file, since whatever falls through the three
// tests is called a device.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a device";
}

// Reads errno, so call it straight after the failing call, before another one can change it.
std::string because(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

RegularFile::Reading RegularFile::read(const std::filesystem::path& path, std::size_t limit) {
    Reading reading;
    const int file = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0) {
        // Only ENOENT counts as absent, which includes a dangling link; a permission error, for
        // example, is found with a problem.
        if (errno != ENOENT) {
            reading.found = true;
            reading.problem = because("it cannot be opened");
        }
        return reading;
    }
    reading.found = true;
    // Judged by what was opened rather than by a look at the name beforehand.
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        reading.problem = because("it cannot be examined");
    } else if (!S_ISREG(status.st_mode)) {
        reading.problem = "it is " + kindOf(status.st_mode) + ", not a regular file";
    } else {
        std::array<char, 65536> buffer{};
        while (reading.bytes.size() < limit) {
            // Each request is capped by what is left of the limit: with a limit of 65537, a full
            // first read takes 65536 bytes and the next asks for 1.
            const ::ssize_t count =
                ::read(file, buffer.data(), std::min(buffer.size(), limit - reading.bytes.size()));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count < 0) {
                // Bytes read before the error stay in the result, so check read() before using
                // them.
                reading.problem = because("it cannot be read");
                break;
            }
            if (count == 0) {
                break;
            }
            reading.bytes.append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
    ::close(file);
    return reading;
}

std::optional<std::string> RegularFile::notRegular(const std::filesystem::path& path) {
    struct stat status {};
    // A failed stat gives the same empty answer as a regular file, so an empty answer does not
    // prove that the file exists.
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return kindOf(status.st_mode);
}

}  // namespace platform
