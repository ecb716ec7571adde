#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/ui/Text.h"

// Turns the one gameplay scene into the stored level: the player's start point, the level's content and
// how many enemies and tasks the counter must see.
class playerPositionModified : public platform::Behaviour {
  public:
    int PlayerCurrentPosIndex = 0;
    platform::Ref<platform::GameObject> Player;
    // Start points by level: objects whose position and rotation the player takes.
    std::vector<platform::Ref<platform::GameObject>> PlayerPositions;
    std::vector<platform::Ref<platform::GameObject>> LevelScontent;
    platform::Ref<platform::PlayerWeapons> _playerweapons;
    platform::Ref<platform::Text> LevelNumber;
    // Enemies and tasks by level, the same in every band.
    std::vector<int> levelEnemies;
    std::vector<int> levelTasks;

    void awake() override;
    void start() override;

    void PlayerPosintingMethod();

  private:
    // Whether the level's content stands: false (with its one line) when the level has no content root or a
    // template its content places could not be used, so that there is no ground to play on.
    bool contentPlaced(int level) const;
    // The way the pause panel's home button goes, a frame on, when every behaviour has had its first.
    platform::Task backToMenu();
};
