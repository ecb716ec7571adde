#pragma once

#include <string>
#include <vector>

namespace platform {

// The graphics quality levels: the engine's own list ("Low", "Medium", "High"), and the one in use.
class Quality {
  public:
    [[nodiscard]] static std::vector<std::string> names();
    [[nodiscard]] static int count();
    [[nodiscard]] static int level() { return level_; }
    // An index outside the list is refused with one error line; the level stays.
    static bool setLevel(int level);
    [[nodiscard]] static std::string levelName();

    static void reset() { level_ = 0; }

  private:
    static inline int level_ = 0;
};

}  // namespace platform
