/*
 * Keeps one shared instance that other code asks about the network, and shows or hides the
 * no-network panel while stopping and restarting game time.
 */
#include "frontend/ConnectionavailabiltyModified.h"

#include "frontend/UnsufficienctAmountPanel.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/device/Device.h"

using namespace platform;

void ConnectionavailabiltyModified::awake() {
    share = this;
}

bool ConnectionavailabiltyModified::InternetConectionAvailable() const {
    // Any answer but NotReachable counts as online.
    return Device::internetReachability() != Reachability::NotReachable;
}

void ConnectionavailabiltyModified::ShowNonetworkPanel() {
    // The scale is global: everything driven by scaled time stops, not just this screen.
    Time::setTimeScale(0);
    NonetworkPanel.call(&GameObject::setActive, true);
}

void ConnectionavailabiltyModified::CloseNonetworkPanel() {
    // Back to 1 outright; a different scale held before the panel opened is not restored.
    Time::setTimeScale(1);
    NonetworkPanel.call(&GameObject::setActive, false);
    UnsufficienctAmountPanel::share.call(&UnsufficienctAmountPanel::closeUnsuffienPanel);
}

REGISTER_TYPE(ConnectionavailabiltyModified) {
    type.instance("share", &ConnectionavailabiltyModified::share)
        .field("NonetworkPanel", &ConnectionavailabiltyModified::NonetworkPanel)
        .operation("InternetConectionAvailable", &ConnectionavailabiltyModified::InternetConectionAvailable)
        .operation("ShowNonetworkPanel", &ConnectionavailabiltyModified::ShowNonetworkPanel)
        .operation("CloseNonetworkPanel", &ConnectionavailabiltyModified::CloseNonetworkPanel);
}
