#include "platform/sdk/ConsentInformation.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/RegularFile.h"
#include "platform/prefs/SetAside.h"
#include "platform/sdk/SdkCallQueue.h"

namespace platform {
namespace {

SdkCallQueue& answers() {
    static SdkCallQueue queue;
    return queue;
}

const bool registered = PlatformServices::add({"consent information",
                                               [] {
                                                   answers().clear();
                                                   ConsentInformation::resetSimulation();
                                               },
                                               [] { ConsentInformation::poll(); }});

constexpr int kUpdateErrorCode = 2;  // the SDK's code for a failed network request

// A status takes a few bytes; a file far larger is no consent file.
constexpr std::size_t kMaxFileBytes = std::size_t{64} * 1024;

// The status the text holds: an object whose "status" is one of the four, read at its full width so that
// a number that would narrow into 0..3 is no status.
std::optional<ConsentStatus> statusIn(const std::string& text) {
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    const auto found = json.find("status");
    if (found == json.end() || !found->is_number_integer()) {
        return std::nullopt;
    }
    const bool inRange = found->is_number_unsigned()
                             ? found->get<std::uint64_t>() <= 3
                             : found->get<std::int64_t>() >= 0 && found->get<std::int64_t>() <= 3;
    if (!inRange) {
        return std::nullopt;
    }
    return static_cast<ConsentStatus>(found->get<int>());
}

// Writes the text to a file that must not exist yet; empty, or why it could not.
std::string writeNewFile(const std::filesystem::path& path, const std::string& text) {
    const int out = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        return std::strerror(errno);
    }
    std::string problem;
    std::size_t written = 0;
    while (written < text.size() && problem.empty()) {
        const ssize_t count = ::write(out, text.data() + written, text.size() - written);
        if (count >= 0) {
            written += static_cast<std::size_t>(count);
        } else if (errno != EINTR) {
            problem = std::strerror(errno);
        }
    }
    ::close(out);
    return problem;
}

}  // namespace

ConsentStatus ConsentInformation::consentStatus() {
    if (!status_) {
        load();
    }
    return *status_;
}

bool ConsentInformation::canRequestAds() {
    const ConsentStatus status = consentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void ConsentInformation::update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated) {
    lastParameters_ = parameters;
    // What the service answers is decided when it answers, as a real request's would be.
    answers().post([onUpdated = std::move(onUpdated)] {
        if (updateError_) {
            if (onUpdated) {
                onUpdated(
                    FormError{kUpdateErrorCode,
                              "Consent information update failed: the request could not be completed."});
            }
            return;
        }
        ConsentStatus settled = regionStatus_;
        // Consent given on an earlier run stays given where the region asks for it.
        if (settled == ConsentStatus::Required && consentStatus() == ConsentStatus::Obtained) {
            settled = ConsentStatus::Obtained;
        }
        setConsentStatus(settled);
        if (onUpdated) {
            onUpdated(std::nullopt);
        }
    });
}

void ConsentInformation::reset() {
    setConsentStatus(ConsentStatus::Unknown);
}

void ConsentInformation::setConsentStatus(ConsentStatus status) {
    // Read first, so that a damaged file is set aside before a new status is stored over it.
    if (!status_) {
        load();
    }
    if (status_ == status) {
        return;
    }
    status_ = status;
    save();
}

void ConsentInformation::setDirectory(std::optional<std::filesystem::path> directory) {
    directory_ = std::move(directory);
    directorySet_ = true;
    status_.reset();
}

std::optional<std::filesystem::path> ConsentInformation::storeFile() {
    if (directorySet_) {
        return directory_ ? std::optional(*directory_ / kFileName) : std::nullopt;
    }
    const PreferenceStore* store = PreferenceStore::current();
    if (store == nullptr || store->path().empty()) {
        return std::nullopt;
    }
    return store->path().parent_path() / kFileName;
}

void ConsentInformation::load() {
    status_ = ConsentStatus::Unknown;
    storeRefused_ = false;
    const auto file = storeFile();
    if (!file) {
        return;
    }
    // One byte past the largest consent file tells a far larger file apart.
    const RegularFile::Reading stored = RegularFile::read(*file, kMaxFileBytes + 1);
    if (!stored.found) {
        return;
    }
    std::string problem = stored.problem;
    if (problem.empty() && stored.bytes.size() > kMaxFileBytes) {
        problem = "it is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    }
    if (problem.empty()) {
        const std::optional<ConsentStatus> status = statusIn(stored.bytes);
        if (status) {
            status_ = *status;
            return;
        }
        problem = "no consent status 0 to 3 in it";
    }
    // Kept aside rather than written over by the next status, for whoever wants to look at it; earlier ones
    // stay beside it.
    std::string asideProblem;
    if (const auto aside = SetAside::move(*file, file->string() + ".damaged", {}, asideProblem)) {
        Log::error(
            "Consent: the stored consent in {} is damaged ({}); moved it to {}; the consent status is "
            "unknown until it is gathered again",
            file->string(), problem, aside->string());
        return;
    }
    // Left where it is, it is not written over either: the status lives in memory for this run.
    storeRefused_ = true;
    Log::error(
        "Consent: the stored consent in {} is damaged ({}) and could not be set aside ({}); the consent "
        "status is unknown and kept for this run only",
        file->string(), problem, asideProblem);
}

void ConsentInformation::save() {
    const auto file = storeFile();
    if (!file || storeRefused_) {
        return;
    }
    // Written beside the file and moved over it, so that a run killed mid-write leaves the old status. The
    // scratch name is ours: whatever is left there goes, and the file is made anew, so that nothing in its
    // place (a FIFO, a link) is written through.
    std::filesystem::path written = *file;
    written += ".new";
    ::unlink(written.c_str());
    const std::string text = nlohmann::json{{"status", static_cast<int>(*status_)}}.dump() + "\n";
    if (const std::string problem = writeNewFile(written, text); !problem.empty()) {
        Log::error("Consent: could not write {} ({}); the consent status is kept for this run only",
                   written.string(), problem);
        return;
    }
    std::error_code error;
    std::filesystem::rename(written, *file, error);
    if (error) {
        Log::error("Consent: could not store the consent status in {}: {}", file->string(), error.message());
    }
}

void ConsentInformation::poll() {
    answers().poll();
}

void ConsentInformation::resetSimulation() {
    status_.reset();
    storeRefused_ = false;
    regionStatus_ = ConsentStatus::NotRequired;
    updateError_ = false;
    lastParameters_ = {};
    directory_.reset();
    directorySet_ = false;
}

REGISTER_ENUM(ConsentStatus, {{"Unknown", ConsentStatus::Unknown},
                              {"NotRequired", ConsentStatus::NotRequired},
                              {"Required", ConsentStatus::Required},
                              {"Obtained", ConsentStatus::Obtained}});

// For scripts: `get ConsentInformation.consentStatus`.
REGISTER_TYPE(ConsentInformation) {
    type.staticProperty("consentStatus", &ConsentInformation::consentStatus)
        .staticProperty("canRequestAds", &ConsentInformation::canRequestAds);
}

}  // namespace platform
