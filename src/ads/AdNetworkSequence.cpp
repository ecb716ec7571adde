/*
 * Registers the network enum and the sequence struct by name, so data can list networks to try.
 */
#include "ads/AdNetworkSequence.h"

#include "platform/core/TypeRegistry.h"

REGISTER_ENUM(Morvane::ADNetWork,
              {{"UNITY", Morvane::ADNetWork::UNITY}, {"ADMOB", Morvane::ADNetWork::ADMOB}});

REGISTER_TYPE_AS(Morvane::AdNetworkSequence, "AdNetworkSequence") {
    type.field("adNetworks", &Morvane::AdNetworkSequence::adNetworks);
}
