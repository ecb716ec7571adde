#pragma once

#include <string>
#include <vector>

#include "platform/core/SceneEvent.h"
#include "platform/ui/Selectable.h"

namespace platform {

// A choice among options; its value is the index of the chosen one. onValueChanged runs with the new index
// whenever the value changes, except while a scene file is being read into it.
class Dropdown : public Selectable {
  public:
    std::vector<std::string> options;
    SceneEvent<int> onValueChanged;

    [[nodiscard]] int value() const { return value_; }
    // An index outside the options is refused with one error line; the value stays.
    bool setValue(int value);
    bool setValueWithoutNotify(int value);

    void addOptions(const std::vector<std::string>& more);
    // No options left, so the value goes back to 0, quietly.
    void clearOptions();

  private:
    bool accepts(int value) const;

    int value_ = 0;
};

}  // namespace platform
