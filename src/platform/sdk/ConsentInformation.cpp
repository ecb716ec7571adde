#include "platform/sdk/ConsentInformation.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/core/PlatformServices.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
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
    const auto file = storeFile();
    std::error_code error;
    if (!file || !std::filesystem::exists(*file, error)) {
        return;
    }
    std::ifstream in(*file);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto status = json.is_object() && json.contains("status") && json["status"].is_number_integer()
                            ? json["status"].get<int>()
                            : -1;
    if (status < 0 || status > 3) {
        // Kept aside rather than written over by the next status, for whoever wants to look at it.
        std::filesystem::path aside = *file;
        aside += ".damaged";
        std::filesystem::rename(*file, aside, error);
        Log::error(
            "Consent: the stored consent in {} is damaged ({}); the consent status is unknown until it is "
            "gathered again",
            file->string(),
            error ? "it could not be set aside: " + error.message() : "moved to " + aside.string());
        return;
    }
    status_ = static_cast<ConsentStatus>(status);
}

void ConsentInformation::save() {
    const auto file = storeFile();
    if (!file) {
        return;
    }
    // Written beside the file and moved over it, so that a run killed mid-write leaves the old status.
    std::filesystem::path written = *file;
    written += ".new";
    {
        std::ofstream out(written, std::ios::trunc);
        out << nlohmann::json{{"status", static_cast<int>(*status_)}}.dump() << '\n';
        if (!out.flush()) {
            Log::error("Consent: could not write {}; the consent status is kept for this run only",
                       written.string());
            return;
        }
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
