#pragma once

#include <string>
#include <string_view>

// Every preference key the game stores, letter for letter as the store holds them (the misspellings are in
// players' saved data and must stay). A key never written reads as 0.
namespace PrefKeys {

// Economy.
inline constexpr std::string_view TotalScore = "TotalScore";
inline constexpr std::string_view HighScore = "HighScore";
inline constexpr std::string_view HealthBoxes = "HealthBoxes";
inline constexpr std::string_view PurchaseGrenade = "PurchaseGrenade";
inline constexpr std::string_view PurchaseGrenades = "PurchaseGrenades";
inline constexpr std::string_view TotalSpinTurns = "TotalSpinTurns";

// Level progress.
inline constexpr std::string_view LevelNumber = "LevelNumber";
inline constexpr std::string_view Difficulty = "Difficulty";
inline constexpr std::string_view EasyLevelUnlock = "EasyLevelUnlock";
inline constexpr std::string_view MediamLevelUnlock = "MediamLevelUnlock";
inline constexpr std::string_view HardLevelUnlock = "HardLevelUnlock";
inline constexpr std::string_view DontRepeate = "DontRepeate";
inline constexpr std::string_view LevelSkipped = "LevelSkipped";
inline constexpr std::string_view PuaseClick = "PuaseClick";
inline constexpr std::string_view HomeClick = "HomeClick";

// Weapons.
inline constexpr std::string_view WeaponPrefix = "Weapon_";
inline constexpr std::string_view SlectedWeaponIndex = "SlectedWeaponIndex";
inline constexpr std::string_view UnlockedWeaponIndex = "UnlockedWeaponIndex";
inline constexpr std::string_view RepeatOnce = "RepeatOnce";

// Settings and screens.
inline constexpr std::string_view Sound = "Sound";
inline constexpr std::string_view Music = "Music";
inline constexpr std::string_view Quality = "Quality";
inline constexpr std::string_view GameMode = "GameMode";
inline constexpr std::string_view Automatic = "Automatic";
inline constexpr std::string_view Rate = "rate";
inline constexpr std::string_view Coins = "Coins";
inline constexpr std::string_view Gernades = "Gernades";
inline constexpr std::string_view Health = "Health";
inline constexpr std::string_view MyRewardKey = "MY_REWARD_KEY";

// The ownership key of weapon n: "Weapon_" and n in decimal ("Weapon_1", "Weapon_10").
[[nodiscard]] std::string weaponKey(int weapon);

}  // namespace PrefKeys
