#include "platform/core/PlatformServices.h"

#include <utility>
#include <vector>

namespace platform {

namespace {

// Built on first use: services add themselves from static initialisers of other files.
std::vector<PlatformServices::Service>& services() {
    static std::vector<PlatformServices::Service> all;
    return all;
}

}  // namespace

bool PlatformServices::add(Service service) {
    services().push_back(std::move(service));
    return true;
}

void PlatformServices::resetAll() {
    for (const Service& service : services()) {
        if (service.reset) {
            service.reset();
        }
    }
}

void PlatformServices::pollAll() {
    for (const Service& service : services()) {
        if (service.poll) {
            service.poll();
        }
    }
}

}  // namespace platform
