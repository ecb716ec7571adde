#pragma once

#include <string>
#include <vector>

#include "bot/BotFighterSettings.h"
#include "bot/BotSight.h"
#include "platform/core/EngineFixture.h"
#include "platform/kits/radar/Radar.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace bot::testing {

// A player at the origin looking along +z through a 60-degree lens at 16:9, soldiers to place, a wall that
// can be put between them, the HUD's labels and a radar; the bot's sight over it all.
class BotScene : public platform::testing::EngineFixture {
  protected:
    BotScene() {
        using namespace platform;
        settings_.healthText = "health";
        settings_.enemiesText = "enemies";
        settings_.grenadesText = "grenades";
        settings_.healthBoxesText = "boxes";
        settings_.ammoText = "ammo";
        settings_.notificationText = "note";
        settings_.fire = "Fire";
        settings_.grenade = "Throw Grenade";
        settings_.zoom = "Zoom";
        settings_.lookX = "Mouse X";
        settings_.lookY = "Mouse Y";
        player_ = &world().create("player");
        player_->setTag("Player");
        player_->transform().setPosition({0, 0.9f, 0});
        GameObject& camera = world().create("camera", &player_->transform());
        camera.setTag("MainCamera");
        camera.transform().setLocalPosition({0, 0.7f, 0});
        camera.addComponent<Camera>().setAspect(16.0f / 9);
        wall_ = &world().create("wall");
        wall_->transform().setPosition({0, 1.5f, 5});
        wall_->addComponent<BoxCollider>().setSize({4, 3, 0.5f});
        label("health", "73");
        label("enemies", "3 / 8");
        label("ammo", "12 / 60");
        label("grenades", "0");
        label("note", "Find the gun");
        world().create("radar").addComponent<Radar>().player = player_;
    }

    // A soldier whose feet stand at the point; the sight must be begun again to know of him.
    platform::GameObject& soldier(platform::Vector3 at) {
        using namespace platform;
        GameObject& soldier = world().create("soldier");
        soldier.transform().setPosition(at);
        soldier.addComponent<CharacterDamage>();
        GameObject& body = world().create("body", &soldier.transform());
        body.transform().setLocalPosition({0, 0.75f, 0});
        body.addComponent<CapsuleCollider>().setHeight(1.5f);
        return soldier;
    }
    void label(const std::string& id, const std::string& text) {
        platform::GameObject& object = world().create(id);
        object.setId(id);
        object.addComponent<platform::Text>().text = text;
    }
    void relabel(const std::string& id, const std::string& text) {
        find(id)->getComponent<platform::Text>()->text = text;
    }
    // A frame for the physics to take what moved, then a look a second after the last.
    void lookNow() {
        runFrames(1);
        now_ += 1;
        sight_.look(now_);
    }

    BotFighterSettings settings_;
    BotSight sight_{settings_};
    platform::GameObject* player_ = nullptr;
    platform::GameObject* wall_ = nullptr;
    double now_ = 0;
};

}  // namespace bot::testing
