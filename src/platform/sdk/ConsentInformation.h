#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The consent SDK's view of the user's advertising consent. The numbers are the SDK's own.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
};

// What the consent SDK reports when an update or a form fails.
struct FormError {
    int errorCode = 0;
    std::string message;
};

// Called once with the error, or with nothing when all went well.
using ConsentCallback = std::function<void(std::optional<FormError> error)>;

// The consent SDK (simulated): the consent status, kept across runs in a small file of its own in the data
// directory, and its refresh. Answers come on a later frame, never inside the call that asked.
class ConsentInformation {
  public:
    static constexpr std::string_view kFileName = "consent.json";

    [[nodiscard]] static ConsentStatus consentStatus();
    // Ads may be requested once consent is obtained or not required.
    [[nodiscard]] static bool canRequestAds();

    // Refreshes the status from the (simulated) consent service, then calls back.
    static void update(const ConsentRequestParameters& parameters, ConsentCallback onUpdated);
    // Forgets the stored consent: the status is unknown until the next update.
    static void reset();

    // Used by the consent form: the user's answer settles the status, and it is stored at once.
    static void setConsentStatus(ConsentStatus status);

    // The simulation's controls. What the next update settles on: the user's region needs consent
    // (Required, or Obtained where it was given before), does not need it (NotRequired, the default), or
    // consent has been obtained.
    static void setRegionStatus(ConsentStatus status) { regionStatus_ = status; }
    [[nodiscard]] static ConsentStatus regionStatus() { return regionStatus_; }
    // Whether updates fail.
    static void setUpdateError(bool failing) { updateError_ = failing; }
    [[nodiscard]] static bool updateError() { return updateError_; }
    // The last parameters an update was given.
    [[nodiscard]] static const ConsentRequestParameters& lastParameters() { return lastParameters_; }

    // Where the status is kept: by default the directory of the running game's preference store, none
    // (memory only) without one.
    static void setDirectory(std::optional<std::filesystem::path> directory);
    [[nodiscard]] static std::optional<std::filesystem::path> storeFile();

    // Once a frame: delivers the answers that are due.
    static void poll();
    // A new run: the controls back to their defaults, and the status read again from its file when next
    // asked for.
    static void resetSimulation();

  private:
    static void load();
    static void save();

    static inline std::optional<ConsentStatus> status_;  // empty until read from the file
    static inline ConsentStatus regionStatus_ = ConsentStatus::NotRequired;
    static inline bool updateError_ = false;
    static inline ConsentRequestParameters lastParameters_;
    static inline std::optional<std::filesystem::path> directory_;
    static inline bool directorySet_ = false;
    // A damaged file that could not be set aside is not written over.
    static inline bool storeRefused_ = false;
};

}  // namespace platform
