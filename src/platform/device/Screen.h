#pragma once

namespace platform {

// The display: its size in pixels and how long the phone may idle before the screen sleeps.
class Screen {
  public:
    // Sleep time-outs other than a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSetting = -2;

    [[nodiscard]] static int sleepTimeout() { return sleepTimeout_; }
    // Seconds, kNeverSleep or kSystemSetting; anything below those is refused with one error line.
    static void setSleepTimeout(int timeout);

    [[nodiscard]] static int width() { return width_; }
    [[nodiscard]] static int height() { return height_; }
    // Set by the window when it opens or is resized; a size that is not positive is refused.
    static void setSize(int width, int height);

    static void reset();

  private:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    static inline int sleepTimeout_ = kSystemSetting;
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
};

}  // namespace platform
