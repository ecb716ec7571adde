/*
 * Turns the scene into what a player could perceive: the camera's pose, the soldiers in clear
 * view, the radar's marks and the numbers parsed from the HUD's labels. beginLevel() has to run
 * first, since it gathers the references the rest reads through. look() then takes the pose on
 * each call, and refreshes the HUD with the marks, and the soldiers, on two separate timers. Apart
 * from blocked(), the view and ray tests use the eye and axes stored by the last look(), so they
 * answer for that moment.
 */
#include "bot/BotSight.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numbers>

#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/kits/radar/Radar.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Text.h"

using namespace platform;

namespace {

// Degrees in a radian, about 57.3: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// A hit on a child object, such as a limb with its own collider, counts as a hit on the target.
// The reverse does not hold: hitting the target's parent is no match.
bool partOf(const GameObject& hit, const GameObject& target) {
    return &hit == &target || hit.transform().isChildOf(target.transform());
}

// A missing object gives an empty reference, which number() answers with its fallback, so an
// absent label leaves its value unchanged.
Ref<Text> textOf(World& world, const std::string& id) {
    GameObject* object = world.findById(id);
    return object != nullptr ? Ref<Text>(object->getComponent<Text>()) : Ref<Text>();
}

}  // namespace

void BotSight::beginLevel(World& world) {
    player_ = world.findWithTag("Player");
    camera_ = world.findWithTag("MainCamera");
    radar_ = world.findObjectOfType<Radar>();
    soldiers_.clear();
    // The list is made once per level; a soldier created later is not in it. Dead ones are left in
    // and filtered at each sighting by seesNow().
    for (CharacterDamage* soldier : world.findObjectsOfType<CharacterDamage>()) {
        soldiers_.emplace_back(soldier);
    }
    weapons_.clear();
    if (GameObject* camera = camera_.get()) {
        // Only direct children are taken, and their order matters: read() names the first one that
        // passes as the weapon in hand.
        for (Transform* child : camera->transform().children()) {
            weapons_.emplace_back(child->gameObject());
        }
        lens_ = camera->getComponent<Camera>();
    }
    healthText_ = textOf(world, settings_.healthText);
    enemiesText_ = textOf(world, settings_.enemiesText);
    grenadesText_ = textOf(world, settings_.grenadesText);
    healthBoxesText_ = textOf(world, settings_.healthBoxesText);
    ammoText_ = textOf(world, settings_.ammoText);
    notificationText_ = textOf(world, settings_.notificationText);
    enemies_.clear();
    marks_.clear();
    // Zero makes both timers due at the first look(), so nothing waits a full interval at the
    // start of a level.
    nextSight_ = 0;
    nextRead_ = 0;
    // Without this, dead() would still answer from the last level's health until the label is
    // read.
    health_ = 100;
}

void BotSight::look(double now) {
    const GameObject* player = player_.get();
    const GameObject* camera = camera_.get();
    if (player == nullptr || camera == nullptr) {
        return;
    }
    // The pose comes before the timed work below: read() places the marks from position_, and
    // lookForEnemies() tests against eye_ and the axes.
    position_ = player->transform().position();
    eye_ = camera->transform().position();
    const Quaternion turn = camera->transform().rotation();
    forward_ = turn * Vector3::forward();
    right_ = turn * Vector3::right();
    up_ = turn * Vector3::up();
    // Aiming down the sights narrows the view: what is seen follows the lens.
    if (const Camera* lens = lens_.get()) {
        // Half the vertical angle gives the view's half height at distance 1: 60 degrees gives tan
        // 30, about 0.58. The width follows from the aspect, so 16:9 gives about 1.03.
        tanHalfHeight_ = std::tan(lens->fieldOfView / 2 / kDegrees);
        tanHalfWidth_ = tanHalfHeight_ * lens->aspect();
    }
    // x comes before z so that the angle starts at the z axis: a forward of (1, 0, 0) gives 90.
    yaw_ = std::atan2(forward_.x, forward_.z) * kDegrees;
    // Rounding can push y slightly past 1, where asin would return NaN.
    pitch_ = std::asin(std::clamp(forward_.y, -1.0f, 1.0f)) * kDegrees;
    if (now >= nextRead_) {
        nextRead_ = now + settings_.readEvery;
        read();
    }
    if (now >= nextSight_) {
        nextSight_ = now + settings_.sightEvery;
        lookForEnemies();
    }
}

// Tests the point against the view pyramid, whose half width and half height grow with the depth
// ahead. With tanHalfWidth_ at 1, a point 10 ahead may lie up to 10 to either side. Points behind
// the eye, or almost level with it, are refused first.
bool BotSight::inView(Vector3 point) const {
    const Vector3 offset = point - eye_;
    const float ahead = offset.dot(forward_);
    if (ahead <= 0.05f || offset.length() > settings_.sightRange) {
        return false;
    }
    return std::abs(offset.dot(right_)) <= ahead * tanHalfWidth_ &&
           std::abs(offset.dot(up_)) <= ahead * tanHalfHeight_;
}

bool BotSight::clearTo(Vector3 point, const GameObject* target) const {
    const Vector3 offset = point - eye_;
    const float distance = offset.length();
    // Too short to divide by: the direction below would be undefined.
    if (distance < 1e-3f) {
        return true;
    }
    const GameObject* player = player_.get();
    // The first hit that is neither a trigger nor the player decides, so this relies on raycastAll
    // giving the nearest hit first.
    for (const RaycastHit& hit : Physics::raycastAll(eye_, offset / distance, distance)) {
        const GameObject* object = hit.gameObject.get();
        const Collider* collider = hit.collider.get();
        if (object == nullptr || collider == nullptr || collider->isTrigger() ||
            (player != nullptr && partOf(*object, *player))) {
            continue;
        }
        // With no target, any solid hit means the way is not clear.
        return target != nullptr && partOf(*object, *target);
    }
    return true;
}

bool BotSight::blocked(Vector3 from, Vector3 to) const {
    const Vector3 offset = to - from;
    const float distance = offset.length();
    if (distance < 1e-3f) {
        return false;
    }
    const GameObject* player = player_.get();
    // One solid hit anywhere on the segment is enough, so the order of the hits does not matter
    // here. Soldiers' bodies are passed over by their layer.
    for (const RaycastHit& hit : Physics::raycastAll(from, offset / distance, distance)) {
        const GameObject* object = hit.gameObject.get();
        const Collider* collider = hit.collider.get();
        if (object == nullptr || collider == nullptr || collider->isTrigger() ||
            object->layer() == CharacterDamage::kEnemyBodyLayer ||
            (player != nullptr && partOf(*object, *player))) {
            continue;
        }
        return true;
    }
    return false;
}

// Writes the aim point and distance into the enemy as soon as he is known to be alive, even if he
// then proves hidden. For a lost, inactive or dead soldier it returns earlier and leaves the old
// values, so they mean little after a false.
bool BotSight::seesNow(Enemy& enemy) const {
    const GameObject* object = enemy.object.get();
    if (object == nullptr || !object->activeInHierarchy()) {
        return false;
    }
    const auto* health = object->getComponent<CharacterDamage>();
    if (health == nullptr || health->dead()) {
        return false;
    }
    enemy.aimPoint = object->transform().position() + Vector3{0, settings_.aimHeight, 0};
    enemy.distance = (enemy.aimPoint - eye_).length();
    // The cheap view test goes first, so a ray is cast only for points already inside the view.
    return inView(enemy.aimPoint) && clearTo(enemy.aimPoint, object);
}

// Rebuilds the list from nothing, so references into enemies() do not survive the next sighting.
// Between sightings the aim points age; seesNow() brings a single one up to date.
void BotSight::lookForEnemies() {
    enemies_.clear();
    for (const Ref<CharacterDamage>& soldier : soldiers_) {
        const CharacterDamage* health = soldier.get();
        if (health == nullptr) {
            continue;
        }
        // The empty aim point and zero distance are filled in by seesNow(), which the sort below
        // depends on.
        Enemy enemy{Ref<GameObject>(health->gameObject()), {}, 0};
        if (seesNow(enemy)) {
            enemies_.push_back(enemy);
        }
    }
    std::ranges::sort(enemies_, [](const Enemy& a, const Enemy& b) { return a.distance < b.distance; });
}

// Triggers and the player's own parts are looked through. When nothing is hit it returns null and
// leaves distance as the caller set it.
GameObject* BotSight::underCrosshair(float reach, float& distance) const {
    const GameObject* player = player_.get();
    for (const RaycastHit& hit : Physics::raycastAll(eye_, forward_, reach)) {
        GameObject* object = hit.gameObject.get();
        const Collider* collider = hit.collider.get();
        if (object == nullptr || collider == nullptr || collider->isTrigger() ||
            (player != nullptr && partOf(*object, *player))) {
            continue;
        }
        distance = hit.distance;
        return object;
    }
    return nullptr;
}

// Reads the first whole number in a label, skipping words before it: "HP 75" gives 75, and "12/90"
// gives 12, as parsing stops at the slash.
int BotSight::number(const Ref<Text>& text, int fallback) {
    const Text* label = text.get();
    if (label == nullptr) {
        return fallback;
    }
    const std::string& shown = label->text;
    const auto first = shown.find_first_of("-0123456789");
    if (first == std::string::npos) {
        return fallback;
    }
    int value = fallback;
    // On failure, as with a lone minus sign or a number too large for int, from_chars leaves value
    // alone, so the fallback stands.
    std::from_chars(shown.data() + first, shown.data() + shown.size(), value);
    return value;
}

void BotSight::read() {
    // Each old value is passed as its own fallback, so a label that is briefly blank does not read
    // as zero.
    health_ = number(healthText_, health_);
    enemiesLeft_ = number(enemiesText_, enemiesLeft_);
    grenades_ = number(grenadesText_, grenades_);
    healthBoxes_ = number(healthBoxesText_, healthBoxes_);
    ammoLoaded_ = number(ammoText_, ammoLoaded_);
    if (const Text* ammo = ammoText_.get()) {
        // The reserve is the number after the slash: "12/90" gives 90. Without a slash or digits
        // after it, the last reserve is kept.
        const auto slash = ammo->text.find('/');
        int reserve = ammoReserve_;
        if (slash != std::string::npos) {
            const auto first = ammo->text.find_first_of("0123456789", slash);
            if (first != std::string::npos) {
                std::from_chars(ammo->text.data() + first, ammo->text.data() + ammo->text.size(), reserve);
            }
        }
        ammoReserve_ = reserve;
    }
    const Text* note = notificationText_.get();
    notification_ = note != nullptr && note->gameObject().activeInHierarchy() ? note->text : std::string();
    // Cleared first, so the name is empty when no held object is active and has something to show.
    weaponInHand_.clear();
    for (const Ref<GameObject>& held : weapons_) {
        const GameObject* object = held.get();
        if (object != nullptr && object->activeInHierarchy() &&
            (object->getComponent<MeshRenderer>() != nullptr || object->transform().childCount() > 0)) {
            weaponInHand_ = object->name();
            break;
        }
    }
    // Cleared before the check, so losing the radar or player leaves no stale marks.
    marks_.clear();
    const Radar* radar = radar_.get();
    const GameObject* player = player_.get();
    if (radar == nullptr || player == nullptr) {
        return;
    }
    // The read-out is in the player's own frame; turned back by his heading it is in the world's.
    const Quaternion heading = Quaternion::euler({0, radar->playerFacing(), 0});
    for (const RadarBlip& blip : radar->readOut()) {
        marks_.push_back({position_ + heading * blip.relative, blip.distance, blip.icon, blip.target});
    }
}

// Asked for afresh on each call, not cached. It may be null, which BotWalker::plan() takes as
// leave to go straight.
const NavMesh* BotSight::mesh() const {
    return Navigation::current().mesh();
}
