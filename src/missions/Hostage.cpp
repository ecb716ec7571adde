/*
 * Holds the hostage back until the level's shared enemy count is zero, then keeps him running
 * after the player. When the player enters the trigger, onTriggerEnter() either starts the alarm
 * task, while enemies are left, or performs the rescue: it drops the task count, hides the arrow
 * and radar marker and sets playerReached. That flag hands control to update(), which does nothing
 * before it and afterwards picks standing or running each frame. The references come from
 * findParts(), which has to run before the trigger handler uses them.
 */
#include "missions/Hostage.h"

#include <cmath>

#include "level/EnemyCounter.h"
#include "level/GamePlayNotificationController.h"
#include "missions/EnemyAlert.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using namespace platform;

namespace {

constexpr const char* kPlayerTag = "Player";
constexpr const char* kAnimState = "AnimState";

}  // namespace

void Hostage::awake() {
    // On the player's side: his automatic fire leaves the hostage alone.
    NPCRegistry::add(gameObject(), NPCRegistry::Side::Friendly);
}

void Hostage::start() {
    if (!partsFound_) {
        findParts();
    }
}

void Hostage::findParts() {
    // Set before the lookups and kept even when one fails, so start() and onTriggerEnter() search
    // once between them and a missing agent is reported once.
    partsFound_ = true;
    HostageAnim = gameObject().getComponent<Animator>();
    audiobzr = gameObject().getComponent<AudioSource>();
    _NavMeshAgent = gameObject().getComponent<NavMeshAgent>();
    if (_NavMeshAgent.empty()) {
        Log::error("hostage \"{}\": no navigation agent on him, so he cannot follow the player",
                   gameObject().id());
    }
    World& world = Runtime::world();
    _Player = world.findWithTag(kPlayerTag);
    _NPCRegistry = world.findObjectOfType<NPCRegistry>();
    if (!std::isfinite(StopDistance)) {
        Log::error("hostage \"{}\": StopDistance {} is not a finite number, so he never stands still",
                   gameObject().id(), StopDistance);
    }
}

void Hostage::update() {
    if (!playerReached) {
        return;
    }
    const GameObject* player = _Player.get();
    if (player == nullptr) {
        return;
    }
    const Vector3 target = player->transform().position();
    // The distance includes height and the bound is inclusive: with StopDistance 3, a player
    // exactly 3 away leaves him standing. Beyond it the destination is renewed every frame,
    // because the player keeps moving.
    if (distance(transform().position(), target) <= StopDistance) {
        setAnimState(kStanding);
        transform().lookAt(target);
    } else {
        setAnimState(kRunning);
        transform().lookAt(target);
        _NavMeshAgent.call(&NavMeshAgent::setDestination, target);
    }
}

void Hostage::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(kPlayerTag)) {
        return;
    }
    if (!partsFound_) {
        findParts();
    }
    EnemyCounter* counter = EnemyCounter::_instance.get();
    if (counter == nullptr) {
        Log::error("hostage \"{}\": no enemy counter in the scene, so the player cannot rescue him",
                   gameObject().id());
        return;
    }
    // The playerReached test keeps a second entry from calling TaskDec() again for the same
    // hostage. Once he is rescued and no enemies are left, neither branch runs.
    if (counter->EnemiesLeft == 0 && !playerReached) {
        PointingArrow.call(&GameObject::setActive, false);
        counter->TaskDec();
        if (auto* marker = gameObject().getComponent<RadarMarker>()) {
            marker->setMarkerActive(false);
        }
        if (counter->TaskLeft == 0) {
            GamePlayNotificationController::_instace.call(
                &GamePlayNotificationController::HideGamePlayNotification);
        }
        // The alarm may have left this source looping. It is stopped before HostageFolloPlayer(),
        // which plays the follow clip on the same source.
        if (AudioSource* buzzer = audiobzr.get(); buzzer != nullptr && buzzer->isPlaying()) {
            buzzer->stop();
        }
        HostageFolloPlayer();
        playerReached = true;
    } else if (counter->EnemiesLeft != 0) {
        startTask(GameplayNotificationHostage());
    }
}

// Gives the agent a first destination at once; from the next update() on, the distance test
// decides. Without a player the clip still plays, but he neither turns nor gets a destination.
void Hostage::HostageFolloPlayer() {
    setAnimState(kStanding);
    const GameObject* player = _Player.get();
    if (player != nullptr) {
        _NavMeshAgent.call(&NavMeshAgent::setDestination, player->transform().position());
    }
    if (AudioSource* source = audiobzr.get()) {
        source->clip = PlayerFowllowClip;
        source->playOneShot(PlayerFowllowClip, 1);
    }
    if (player != nullptr) {
        transform().lookAt(player->transform().position());
    }
}

// Runs up to the wait in one go and takes the warning down after it. The audio source is fetched
// and used before the wait, so no raw pointer is kept across the suspension.
Task Hostage::GameplayNotificationHostage() {
    EnemyAlert::huntPlayer(_NPCRegistry, gameObject());
    // The hostage's buzzer goes on until he is rescued.
    if (AudioSource* buzzer = audiobzr.get()) {
        buzzer->setLoop(true);
    }
    EnemyAlert::soundBuzzer(audiobzr.get(), buzzerClip);
    EnemyAlert::warn(alertText);
    co_await WaitForSeconds{EnemyAlert::kWarningSeconds};
    EnemyAlert::endWarning();
}

void Hostage::setAnimState(int state) {
    HostageAnim.call(&Animator::setInteger, std::string(kAnimState), state);
}

REGISTER_TYPE(Hostage) {
    type.field("HostageAnim", &Hostage::HostageAnim)
        .field("audiobzr", &Hostage::audiobzr)
        .field("buzzerClip", &Hostage::buzzerClip)
        .field("PlayerFowllowClip", &Hostage::PlayerFowllowClip)
        .field("PointingArrow", &Hostage::PointingArrow)
        .field("_NavMeshAgent", &Hostage::_NavMeshAgent)
        .field("_Player", &Hostage::_Player)
        .field("_NPCRegistry", &Hostage::_NPCRegistry)
        .field("StopDistance", &Hostage::StopDistance)
        .field("playerReached", &Hostage::playerReached)
        .field("alertText", &Hostage::alertText)
        .operation("HostageFolloPlayer", &Hostage::HostageFolloPlayer)
        .task("GameplayNotificationHostage", &Hostage::GameplayNotificationHostage);
}
