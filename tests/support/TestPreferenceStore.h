#pragma once

#include <filesystem>

#include "platform/prefs/PreferenceStore.h"

namespace platform::testing {

// A preference store of the test's own, opened on the given file and made the current one for as long as
// the test runs.
class TestPreferenceStore {
  public:
    explicit TestPreferenceStore(const std::filesystem::path& file) {
        store_.open(file);
        PreferenceStore::setCurrent(&store_);
    }
    TestPreferenceStore(const TestPreferenceStore&) = delete;
    TestPreferenceStore& operator=(const TestPreferenceStore&) = delete;
    ~TestPreferenceStore() { PreferenceStore::setCurrent(nullptr); }

    [[nodiscard]] PreferenceStore& store() { return store_; }

  private:
    PreferenceStore store_;
};

}  // namespace platform::testing
