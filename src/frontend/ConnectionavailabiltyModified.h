#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// The internet check every online action of the menus asks, and the no-network panel they fall back to.
class ConnectionavailabiltyModified : public platform::Behaviour {
  public:
    // The last one created wins.
    static inline platform::Ref<ConnectionavailabiltyModified> share;
    platform::ObjectRef NonetworkPanel;

    void awake() override;

    // A reachability report only; no request is made.
    [[nodiscard]] bool InternetConectionAvailable() const;
    // Pauses play under the panel.
    void ShowNonetworkPanel();
    // Resumes play and also closes the insufficient-funds panel, which may be the one that raised this one.
    void CloseNonetworkPanel();
};
