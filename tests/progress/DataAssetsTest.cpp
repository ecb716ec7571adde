/*
 * Loads the game's data assets by name and type and checks that their figures fit together: lists
 * of equal length, rising prices, one row of figures for each weapon and ten levels. Loaded assets
 * are shared through DataAsset, so the fixture unloads them around each test, and the tests use
 * the pointers without freeing them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/DataAsset.h"
#include "platform/log/Log.h"
#include "progress/BRINDLEWICK.h"
#include "progress/player.h"

namespace {

using platform::DataAsset;

// The game's own data files, read as the game reads them.
class DataAssetsTest : public ::testing::Test {
  protected:
    // Unloading before and after keeps a test from seeing an asset loaded earlier and from leaving
    // its own to the next.
    DataAssetsTest() { DataAsset::unloadAll(); }
    ~DataAssetsTest() override { DataAsset::unloadAll(); }
};

TEST_F(DataAssetsTest, WeaponCatalogueHasEightWeaponsAtRisingPrices) {
    const player* catalogue = DataAsset::load<player>("player");
    ASSERT_NE(catalogue, nullptr);
    // The lists run in parallel, with the weapon number as the index into each.
    const std::size_t entries = catalogue->playerNames.size();
    ASSERT_GE(entries, 9u) << "entry 0 is no weapon, then at least eight weapons";
    EXPECT_EQ(catalogue->playerPrice.size(), entries);
    EXPECT_EQ(catalogue->playerImages.size(), entries);
    for (std::size_t weapon = 1; weapon < entries; ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        EXPECT_FALSE(catalogue->playerNames[weapon].empty());
        EXPECT_FALSE(catalogue->playerImages[weapon].empty());
        // Weapon 1 has only the empty entry 0 before it, so comparison starts at weapon 2. Equal
        // prices fail too.
        if (weapon > 1) {
            EXPECT_GT(catalogue->playerPrice[weapon], catalogue->playerPrice[weapon - 1]);
        }
    }
}

TEST_F(DataAssetsTest, EveryWeaponOfTheCatalogueHasFiguresThatCanArmIt) {
    const player* catalogue = DataAsset::load<player>("player");
    ASSERT_NE(catalogue, nullptr);
    for (int weapon = 1; weapon < static_cast<int>(catalogue->playerNames.size()); ++weapon) {
        SCOPED_TRACE("weapon " + std::to_string(weapon));
        // Rows are matched by their weapon number, not their position. Counting them catches a
        // missing row (0) as well as a doubled one (2).
        int found = 0;
        for (const platform::WeaponStats& figures : catalogue->weaponStats) {
            if (figures.weapon != weapon) {
                continue;
            }
            ++found;
            EXPECT_GT(figures.damage, 0);
            EXPECT_GT(figures.fireRate, 0);
            EXPECT_GT(figures.magazine, 0);
            // Reserve and spread may be zero; the other figures may not.
            EXPECT_GE(figures.reserve, 0);
            EXPECT_GT(figures.reloadTime, 0);
            EXPECT_GT(figures.range, 0);
            EXPECT_GE(figures.spread, 0);
            EXPECT_GE(figures.pellets, 1);
        }
        EXPECT_EQ(found, 1) << "once each";
    }
}

TEST_F(DataAssetsTest, LevelSettingsCoverTenLevelsAndRegisterThemselves) {
    const BRINDLEWICK* levels = DataAsset::load<BRINDLEWICK>("BRINDLEWICK");
    ASSERT_NE(levels, nullptr);
    // Loading also sets the static instance, which must be the very object returned.
    EXPECT_EQ(BRINDLEWICK::instance.get(), levels);
    ASSERT_EQ(levels->levelTimes.size(), 10u);
    EXPECT_EQ(levels->levelObjectives.size(), 10u);
    for (int seconds : levels->levelTimes) {
        EXPECT_GT(seconds, 0);
    }
}

TEST_F(DataAssetsTest, AnAssetIsReadOnceAndOnlyAsItsOwnType) {
    player* first = DataAsset::load<player>("player");
    // The same address shows that the second load gave back the first object.
    EXPECT_EQ(DataAsset::load<player>("player"), first);
    platform::Log::capture().clear();
    // A wrong type gives null and a log line naming both types, not a cast pointer.
    EXPECT_EQ(DataAsset::load<BRINDLEWICK>("player"), nullptr);
    EXPECT_EQ(platform::Log::capture().count("holds a player, not a BRINDLEWICK"), 1u);
}

}  // namespace
