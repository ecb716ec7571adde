#pragma once

#include <string>
#include <vector>

#include "platform/core/DataAsset.h"
#include "platform/core/Ref.h"

// Per-level reference times (seconds, index level - 1) and objective texts.
class BRINDLEWICK : public platform::DataAsset {
  public:
    static inline platform::Ref<BRINDLEWICK> instance;
    std::vector<int> levelTimes;
    std::vector<std::string> levelObjectives;

  protected:
    void loaded() override;
};
