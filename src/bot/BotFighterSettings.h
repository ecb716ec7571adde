#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// The fighter's tunables, from the "fighter" section of the bot's settings: how far and how often it looks,
// how it aims, walks, heals and throws, what it reads on screen and which controls it touches. Every key
// must be there and of its kind; an unknown key is refused, so a typing slip is not silently ignored.
struct BotFighterSettings {
    // Seeing.
    float sightRange = 70;
    float aimHeight = 1.1f;  // where on a soldier it aims, above his feet
    double sightEvery = 0.1;
    double readEvery = 0.25;  // the HUD's numbers and the radar
    // Aiming: the share of the error turned away each frame, the most turned in a frame (degrees), the
    // guess of degrees per unit of look input before it has been measured, and when the shot is good.
    float aimGain = 0.6f;
    float maxTurn = 25;
    float sensitivityGuess = 1;
    float fireWithin = 1.5f;
    float targetRadius = 0.3f;
    // Turns to a soldier in view nearer than this share of the one it fights: the nearer shoots straighter.
    float switchNearer = 0.7f;
    // Aims down the sights at a soldier farther than this.
    float zoomBeyond = 10;
    // The trigger is let go one frame in this many, so that a gun that fires once a press fires again.
    int triggerPulse = 4;
    // Walking.
    double replanEvery = 0.5;
    float cornerReached = 0.7f;
    double stuckSeconds = 1.5;
    float stuckDistance = 0.4f;
    float goalReach = 4;  // how far from a goal the mesh is searched for the nearest walkable place
    float exploreSpacing = 14;
    float exploreVisited = 6;
    double scanEvery = 9;
    float scanSpeed = 300;  // degrees a second
    float closeInBeyond = 28;
    // Cover: looked for this far round, among this many of the nearest places, for a head this high; gone to
    // while the gun is empty, or for a while when several are in view and health is below the line.
    float coverRange = 12;
    int coverTries = 24;
    float coverHeight = 1.5f;
    float coverBelow = 45;
    double coverSeconds = 4;
    // Looking after itself.
    float healBelow = 60;
    double healEvery = 2;
    int reloadAtMost = 6;
    double reloadEvery = 2;
    double switchEvery = 1;  // an empty gun is put away for the next this often
    int grenadeGroup = 2;
    float grenadeGroupRadius = 5;
    float grenadeMinDistance = 9;
    float grenadeMaxDistance = 18;
    double grenadeEvery = 6;
    // The mission.
    float useStandOff = 1.1f;
    float useAimHeight = 0.5f;
    double useEvery = 0.5;
    float targetAimHeight = 0.8f;
    float shootStandOff = 14;
    float plantReach = 1.6f;
    float safeDistance = 14;
    std::vector<std::string> pickUpIcons;  // first the ones gone to first
    std::string targetIcon;
    std::string shootWord;  // in the notification: shoot the target
    std::string plantWord;  // plant a bomb on it
    // What it reads on screen, by object id.
    std::string healthText;
    std::string enemiesText;
    std::string grenadesText;
    std::string healthBoxesText;
    std::string ammoText;
    std::string notificationText;
    std::string healButton;
    // The controls it touches, by input name.
    std::string moveX;
    std::string moveY;
    std::string lookX;
    std::string lookY;
    std::string fire;
    std::string reload;
    std::string grenade;
    std::string use;
    std::string nextWeapon;
    std::string zoom;

    // Std::nullopt, with why, when the section cannot be used.
    [[nodiscard]] static std::optional<BotFighterSettings> read(const nlohmann::json& section,
                                                                std::string& why);
};
