#pragma once

#include <string>
#include <vector>

#include "bot/BotFighterSettings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

namespace platform {
class Camera;
class CharacterDamage;
class NavMesh;
class Radar;
class Text;
class World;
}  // namespace platform

// What the player sees in a level, and no more: where he stands and looks, the soldiers in the camera's view
// with nothing in between, the radar's marks, the mission notification and the HUD's numbers. The soldiers
// are looked for every so often, the numbers read every so often; the pose every frame.
class BotSight {
  public:
    struct Enemy {
        platform::Ref<platform::GameObject> object;
        platform::Vector3 aimPoint;
        float distance = 0;
    };
    struct Mark {
        platform::Vector3 position;  // in the world, from the radar's read-out and where the player stands
        float distance = 0;
        std::string icon;
        platform::Ref<platform::GameObject> object;  // to tell one mark from another across read-outs
    };

    explicit BotSight(const BotFighterSettings& settings) : settings_(settings) {}

    // Takes in the level's player, camera, HUD and radar, and the soldiers it may come to see.
    void beginLevel(platform::World& world);
    // This frame's look.
    void look(double now);

    [[nodiscard]] bool ready() const { return !player_.empty() && !camera_.empty(); }
    [[nodiscard]] platform::Vector3 position() const { return position_; }
    [[nodiscard]] platform::Vector3 eye() const { return eye_; }
    // Degrees clockwise from the world's z axis, seen from above, and up from level.
    [[nodiscard]] float yaw() const { return yaw_; }
    [[nodiscard]] float pitch() const { return pitch_; }
    [[nodiscard]] platform::Vector3 forward() const { return forward_; }

    // Visible soldiers, nearest first.
    [[nodiscard]] const std::vector<Enemy>& enemies() const { return enemies_; }
    // Whether this soldier is still alive and in clear view now (one ray), and where to aim at him.
    [[nodiscard]] bool seesNow(Enemy& enemy) const;
    // What the crosshair rests on, within reach: the object hit and how far.
    [[nodiscard]] platform::GameObject* underCrosshair(float reach, float& distance) const;
    // Whether the ray to the point meets nothing before it, or meets the object (or a part of it).
    [[nodiscard]] bool clearTo(platform::Vector3 point, const platform::GameObject* target) const;
    // Whether something solid (not a soldier, not the player) stands between the two points.
    [[nodiscard]] bool blocked(platform::Vector3 from, platform::Vector3 to) const;

    [[nodiscard]] int health() const { return health_; }
    [[nodiscard]] int enemiesLeft() const { return enemiesLeft_; }
    [[nodiscard]] int grenades() const { return grenades_; }
    [[nodiscard]] int healthBoxes() const { return healthBoxes_; }
    [[nodiscard]] int ammoLoaded() const { return ammoLoaded_; }
    [[nodiscard]] int ammoReserve() const { return ammoReserve_; }
    // Empty while the panel is not on screen.
    [[nodiscard]] const std::string& notification() const { return notification_; }
    [[nodiscard]] const std::vector<Mark>& marks() const { return marks_; }
    [[nodiscard]] bool dead() const { return health_ <= 0; }
    // The drawn weapon, as the hand shows it: its object's name.
    [[nodiscard]] const std::string& weaponInHand() const { return weaponInHand_; }

    [[nodiscard]] const platform::NavMesh* mesh() const;

  private:
    void lookForEnemies();
    void read();
    [[nodiscard]] bool inView(platform::Vector3 point) const;
    [[nodiscard]] static int number(const platform::Ref<platform::Text>& text, int fallback);

    const BotFighterSettings& settings_;
    platform::Ref<platform::GameObject> player_;
    platform::Ref<platform::GameObject> camera_;
    platform::Ref<platform::Camera> lens_;
    platform::Ref<platform::Radar> radar_;
    std::vector<platform::Ref<platform::CharacterDamage>> soldiers_;
    std::vector<platform::Ref<platform::GameObject>> weapons_;  // what the camera holds
    platform::Ref<platform::Text> healthText_;
    platform::Ref<platform::Text> enemiesText_;
    platform::Ref<platform::Text> grenadesText_;
    platform::Ref<platform::Text> healthBoxesText_;
    platform::Ref<platform::Text> ammoText_;
    platform::Ref<platform::Text> notificationText_;
    float tanHalfWidth_ = 1;
    float tanHalfHeight_ = 0.58f;

    platform::Vector3 position_;
    platform::Vector3 eye_;
    platform::Vector3 forward_{0, 0, 1};
    platform::Vector3 right_{1, 0, 0};
    platform::Vector3 up_{0, 1, 0};
    float yaw_ = 0;
    float pitch_ = 0;
    std::vector<Enemy> enemies_;
    std::vector<Mark> marks_;
    int health_ = 100;
    int enemiesLeft_ = 0;
    int grenades_ = 0;
    int healthBoxes_ = 0;
    int ammoLoaded_ = 0;
    int ammoReserve_ = 0;
    std::string notification_;
    std::string weaponInHand_;
    double nextSight_ = 0;
    double nextRead_ = 0;
};
