#pragma once

#include <memory>

namespace platform {

// Base of the SDK listener interfaces. An SDK answers on a later frame, and by then the listener (often a
// behaviour) may be gone: the SDK keeps the listener's lifetime beside the pointer and skips a call whose
// listener has ended.
class SdkListener {
  public:
    SdkListener() = default;
    // A copy is a listener of its own, with a lifetime of its own.
    SdkListener(const SdkListener& /*other*/) {}
    // Keeping its own lifetime is the point, so there is nothing to guard against in a self-assignment.
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment)
    SdkListener& operator=(const SdkListener& /*other*/) { return *this; }
    virtual ~SdkListener() = default;

    [[nodiscard]] std::weak_ptr<const void> lifetime() const { return alive_; }

  private:
    std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
};

// A listener the SDK holds until it answers; reads as null once the listener is gone.
template <class Listener>
class ListenerRef {
  public:
    ListenerRef() = default;
    explicit ListenerRef(Listener* listener)
        : listener_(listener), lifetime_(listener ? listener->lifetime() : std::weak_ptr<const void>{}) {}

    [[nodiscard]] Listener* get() const { return lifetime_.expired() ? nullptr : listener_; }

  private:
    Listener* listener_ = nullptr;
    std::weak_ptr<const void> lifetime_;
};

}  // namespace platform
