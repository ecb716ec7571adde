#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class Behaviour;

// Operations called by name after a delay in scaled seconds, once or repeatedly. Held while the time scale
// is 0; they end when cancelled or when their behaviour is destroyed.
class DelayedCalls {
  public:
    void add(Behaviour& owner, std::string_view operation, float delay, float repeatRate);
    void cancel(const Behaviour& owner, std::string_view operation);
    void cancelAll(const Behaviour& owner);
    [[nodiscard]] bool pending(const Behaviour& owner, std::string_view operation) const;
    [[nodiscard]] std::size_t count() const { return calls_.size(); }

    // Runs every call that is due, earliest first.
    void runDue();

  private:
    struct Call {
        Ref<Behaviour> owner;
        std::string operation;
        double due = 0;
        float repeatRate = -1;  // negative: once
        std::uint64_t serial = 0;
        std::uint64_t earliestFrame = 0;
        bool cancelled = false;
    };

    std::vector<Call> calls_;
    std::uint64_t nextSerial_ = 0;
};

}  // namespace platform
