/*
 * Pins the exact text of preference keys, because a value saved under one spelling is not found
 * under another.
 */
#include <gtest/gtest.h>

#include "progress/PrefKeys.h"

namespace {

TEST(PrefKeysTest, WeaponKeysAppendTheNumberInDecimal) {
    EXPECT_EQ(PrefKeys::weaponKey(1), "Weapon_1");
    EXPECT_EQ(PrefKeys::weaponKey(10), "Weapon_10");
    // Keeping only the first digit would make weapons 1 and 10 share an entry.
    EXPECT_NE(PrefKeys::weaponKey(1), PrefKeys::weaponKey(10));
}

TEST(PrefKeysTest, KeysKeepTheirStoredSpelling) {
    EXPECT_EQ(PrefKeys::MediamLevelUnlock, "MediamLevelUnlock");
    EXPECT_EQ(PrefKeys::SlectedWeaponIndex, "SlectedWeaponIndex");
    EXPECT_EQ(PrefKeys::PuaseClick, "PuaseClick");
    EXPECT_EQ(PrefKeys::Gernades, "Gernades");
    EXPECT_EQ(PrefKeys::Rate, "rate");
}

}  // namespace
