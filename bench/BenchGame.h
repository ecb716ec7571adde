#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/core/DataAsset.h"
#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Prefs.h"

// A data directory, store and log file of the benchmark's own, as the game has them.
class BenchGame {
  public:
    BenchGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeforce-bench-XXXXXX").string();
        ok_ = ::mkdtemp(pattern.data()) != nullptr;
        directory_ = pattern;
        prefs_.open(directory_ / "prefs.db");
        platform::PreferenceStore::setCurrent(&prefs_);
        platform::Log::setEnabled(true);
        platform::Log::openFile(directory_ / "player.log");
        platform::DataAsset::unloadAll();
    }
    // The stored level is the one the gameplay scene starts, with the first weapon owned and drawn.
    explicit BenchGame(int level) : BenchGame() {
        platform::Prefs::setInt("LevelNumber", level);
        platform::Prefs::setInt("Weapon_1", 1);
        platform::Prefs::setInt("SlectedWeaponIndex", 1);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;
    ~BenchGame() {
        platform::Log::closeSink();
        platform::Log::capture().clear();
        platform::PreferenceStore::setCurrent(nullptr);
        platform::DataAsset::unloadAll();
        prefs_.close();
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }
    [[nodiscard]] bool ok() const { return ok_; }

  private:
    bool ok_ = false;
    std::filesystem::path directory_;
    platform::PreferenceStore prefs_;
};
