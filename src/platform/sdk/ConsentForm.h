#pragma once

#include "platform/sdk/ConsentInformation.h"

namespace platform {

// The consent SDK's form (simulated). It stays on screen until the user answers it (`sim consent
// accept|decline|error`); its callback then comes on the next frame.
class ConsentForm {
  public:
    enum class Answer { Accept, Decline, Error };
    // Which form is up: the first one asking for consent, or the one that lets the user change it.
    enum class Kind { Consent, PrivacyOptions };

    // Shows the form when the status says consent is required; otherwise calls back with nothing.
    static void loadAndShowConsentFormIfRequired(ConsentCallback onDismissed);
    // Shows the form again so that the user can change an answer, where consent applies (required or
    // obtained); elsewhere calls back with an error.
    static void showPrivacyOptionsForm(ConsentCallback onDismissed);

    [[nodiscard]] static bool showing() { return showing_; }
    [[nodiscard]] static Kind kind() { return kind_; }
    // The user's answer to the form on screen. Accepting obtains consent; declining leaves it required
    // (ads may not be requested); an error changes nothing. False when no form is up.
    static bool answer(Answer answer);

    // No form up, for a new run.
    static void reset();

  private:
    static void present(Kind kind, ConsentCallback onDismissed);

    static inline bool showing_ = false;
    static inline Kind kind_ = Kind::Consent;
    static inline ConsentCallback onDismissed_;
};

}  // namespace platform
