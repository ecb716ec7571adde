#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

// The mobile-ads SDK's plain values: requests, errors, earnings, rewards, sizes and positions.
namespace platform::mobileads {

// An ad request; the game only ever sends empty ones.
struct AdRequest {};

// What an ad earned: micro-units of the currency (1,000,000 = one unit) and the ISO currency code.
struct AdValue {
    enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };
    std::int64_t value = 0;
    std::string currencyCode;
    PrecisionType precision = PrecisionType::Estimated;
};

// The reward a rewarded format grants when watched to the end.
struct Reward {
    double amount = 0;
    std::string type;
};

// Which network served an ad and under what response id; toString() is the text the SDK logs.
struct ResponseInfo {
    std::string responseId;
    std::string mediationAdapterClassName;
    [[nodiscard]] std::string toString() const;
};

class AdError {
  public:
    AdError() = default;
    AdError(int code, std::string domain, std::string message)
        : code_(code), domain_(std::move(domain)), message_(std::move(message)) {}
    [[nodiscard]] int getCode() const { return code_; }
    [[nodiscard]] const std::string& getDomain() const { return domain_; }
    [[nodiscard]] const std::string& getMessage() const { return message_; }
    [[nodiscard]] std::string toString() const;

  private:
    int code_ = 0;
    std::string domain_;
    std::string message_;
};

class LoadAdError : public AdError {
  public:
    // Load error codes of the SDK.
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNetworkError = 2;
    static constexpr int kNoFill = 3;

    using AdError::AdError;
    [[nodiscard]] std::optional<ResponseInfo> getResponseInfo() const { return responseInfo_; }
    void setResponseInfo(ResponseInfo info) { responseInfo_ = std::move(info); }

  private:
    std::optional<ResponseInfo> responseInfo_;
};

// The SDK's banner positions, by their values.
enum class AdPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

class AdSize {
  public:
    enum class Type { Standard, AnchoredAdaptive };
    // Width that stands for the whole screen's width.
    static constexpr int kFullWidth = -1;

    AdSize(int width, int height, Type type = Type::Standard) : width_(width), height_(height), type_(type) {}
    // 320 by 50.
    [[nodiscard]] static AdSize banner() { return {320, 50}; }
    // 300 by 250.
    [[nodiscard]] static AdSize mediumRectangle() { return {300, 250}; }
    // The anchored adaptive size for the current orientation at this width (kFullWidth: the screen's).
    [[nodiscard]] static AdSize currentOrientationAnchoredAdaptive(int width);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] Type type() const { return type_; }
    // "320x50", "300x250", "adaptive 720x90".
    [[nodiscard]] std::string toString() const;
    bool operator==(const AdSize&) const = default;

  private:
    int width_;
    int height_;
    Type type_;
};

// What initialisation reports, adapter by adapter; toString() is the text the SDK logs.
struct AdapterStatus {
    enum class State { NotReady, Ready };
    State initializationState = State::NotReady;
    std::string description;
    int latency = 0;  // milliseconds
};

class InitializationStatus {
  public:
    InitializationStatus() = default;
    explicit InitializationStatus(std::map<std::string, AdapterStatus> adapters)
        : adapters_(std::move(adapters)) {}
    [[nodiscard]] const std::map<std::string, AdapterStatus>& getAdapterStatusMap() const {
        return adapters_;
    }
    [[nodiscard]] std::optional<AdapterStatus> getAdapterStatusForClassName(
        const std::string& className) const;
    [[nodiscard]] std::string toString() const;

  private:
    std::map<std::string, AdapterStatus> adapters_;
};

}  // namespace platform::mobileads
