/*
 * Runs a carried gun from frame to frame. step() drives it: zoom first, then a running reload,
 * then the trigger, then switching off spent effects. Fire() checks the reload, the shot timer and
 * the magazine, takes a round and hands over to discharge(), which either spawns a projectile from
 * the pool or casts a ray per pellet, applies damage and draws the tracer. The owning
 * PlayerWeapons is told of shots, head shots and refilled ammo, and its camera object, when set,
 * decides where shots start. Reload() only begins a reload; a later step() finishes it.
 */
#include "platform/kits/shooter/WeaponBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/kits/shooter/Damage.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/kits/shooter/ObjectPool.h"
#include "platform/kits/shooter/PlayerWeapons.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"

namespace platform {

REGISTER_TYPE(WeaponBehavior) {
    type.field("weaponNumber", &WeaponBehavior::weaponNumber)
        .field("stats", &WeaponBehavior::stats)
        .field("ammo", &WeaponBehavior::ammo)
        .field("reserveAmmo", &WeaponBehavior::reserveAmmo)
        .field("zoomSpreadFactor", &WeaponBehavior::zoomSpreadFactor)
        .field("shotLayers", &WeaponBehavior::shotLayers)
        .field("noiseRadius", &WeaponBehavior::noiseRadius)
        .field("hitForce", &WeaponBehavior::hitForce)
        .field("projectilePoolSlot", &WeaponBehavior::projectilePoolSlot)
        .field("muzzleDistance", &WeaponBehavior::muzzleDistance)
        .field("effectSeconds", &WeaponBehavior::effectSeconds)
        .field("reloading", &WeaponBehavior::reloading)
        .field("reloadLeft", &WeaponBehavior::reloadLeft)
        .field("zoomed", &WeaponBehavior::zoomed)
        .field("shotsFired", &WeaponBehavior::shotsFired)
        .field("lastHit", &WeaponBehavior::lastHit)
        .field("lastImpact", &WeaponBehavior::lastImpact)
        .operation("Fire", &WeaponBehavior::Fire)
        .operation("Reload", &WeaponBehavior::Reload);
}

// A count of 0 is kept as a gun that really starts empty; only a negative one means unset.
void WeaponBehavior::awake() {
    if (ammo < 0) {
        ammo = stats.magazine;
    }
    if (reserveAmmo < 0) {
        reserveAmmo = stats.reserve;
    }
}

void WeaponBehavior::onDisable() {
    holster();
}

// Negative figures become 0, so that an awake() running later does not take them for unset counts.
void WeaponBehavior::takeStats(const WeaponStats& figures) {
    stats = figures;
    ammo = std::max(0, figures.magazine);
    reserveAmmo = std::max(0, figures.reserve);
}

// Unlike eyeOf(), this needs a real Camera, so an owner's camera object without one falls through
// to the parents and then to the main camera. The result can be null, which setZoom() allows for.
Camera* WeaponBehavior::camera() const {
    if (GameObject* eyeObject = owner_ ? owner_.get()->cameraObject.get() : nullptr) {
        if (auto* found = eyeObject->getComponent<Camera>()) {
            return found;
        }
    }
    if (auto* found = gameObject().getComponentInParent<Camera>()) {
        return found;
    }
    return Camera::main();
}

// The given object's transform is used even if it carries no Camera.
Transform& WeaponBehavior::eyeOf(GameObject* cameraObject, const Behaviour& user) {
    if (cameraObject != nullptr) {
        return cameraObject->transform();
    }
    if (auto* above = user.gameObject().getComponentInParent<Camera>()) {
        return above->transform();
    }
    if (Camera* main = Camera::main()) {
        return main->transform();
    }
    return user.transform();
}

Transform& WeaponBehavior::eye() const {
    return eyeOf(owner_ ? owner_.get()->cameraObject.get() : nullptr, *this);
}

void WeaponBehavior::setZoom(bool on) {
    // Asking for the current state must do nothing: a second zoom-in would store the narrowed view
    // as the unzoomed one, and zooming out would then restore the wrong angle.
    if (on == zoomed) {
        return;
    }
    Camera* lens = camera();
    if (on) {
        if (lens != nullptr) {
            unzoomedFieldOfView_ = lens->fieldOfView;
            // The smaller angle wins, so zooming in never widens the view: a lens at 60 with a
            // zoom figure of 40 goes to 40, while one already at 30 stays at 30.
            lens->fieldOfView = std::min(lens->fieldOfView, stats.zoomFieldOfView);
        }
    } else if (lens != nullptr && unzoomedFieldOfView_ > 0) {
        lens->fieldOfView = unzoomedFieldOfView_;
    }
    // Set even when no camera was found, since discharge() narrows the spread by this flag alone.
    zoomed = on;
}

void WeaponBehavior::step(const WeaponInput& input) {
    setZoom(input.zoomHold && projectilePoolSlot < 0);
    // Counted down before the trigger is read, so a shot can go off in the very frame the reload
    // ends.
    if (reloading) {
        reloadLeft -= Time::deltaTime();
        if (reloadLeft <= 0) {
            finishReload();
        }
    }
    if (input.reloadPress) {
        Reload();
    }
    if (input.firePress || (stats.automatic && input.fireHold)) {
        Fire();
    }
    if (Time::time() >= effectsOffAt_) {
        for (const ObjectRef& effect : {tracer_, flash_}) {
            if (GameObject* shown = effect.get(); shown != nullptr && shown->activeSelf()) {
                shown->setActive(false);
            }
        }
    }
}

bool WeaponBehavior::Reload() {
    if (reloading || ammo >= stats.magazine || reserveAmmo <= 0) {
        return false;
    }
    reloading = true;
    reloadLeft = std::max(0.0f, stats.reloadTime);
    setZoom(false);
    return true;
}

// Moves rounds from the reserve: with a magazine of 30, 12 loaded and 10 in reserve, min(18, 10) =
// 10 move, leaving 22 loaded and none in reserve. The counts are settled before the owner is asked
// to show them.
void WeaponBehavior::finishReload() {
    const int taken = std::min(stats.magazine - ammo, reserveAmmo);
    ammo += taken;
    reserveAmmo -= taken;
    reloading = false;
    reloadLeft = 0;
    owner_.call(&PlayerWeapons::showAmmo, *this);
}

bool WeaponBehavior::Fire() {
    if (reloading || Time::time() < nextShotTime_) {
        return false;
    }
    if (ammo <= 0) {
        Reload();
        return false;
    }
    --ammo;
    ++shotsFired;
    // Counted from now, so a rate of 5 allows the next shot 0.2 seconds on; a rate of 0 or below
    // sets no wait.
    nextShotTime_ = Time::time() + (stats.fireRate > 0 ? 1.0 / stats.fireRate : 0.0);
    discharge();
    // The owner hears of the shot with the round already taken, but before the automatic reload
    // begins.
    owner_.call(&PlayerWeapons::shotFired, *this);
    if (ammo == 0) {
        Reload();  // an empty magazine refills by itself
    }
    return true;
}

void WeaponBehavior::discharge() {
    const Transform& from = eye();
    const Vector3 origin = from.position();
    const Quaternion aim = from.rotation();
    // Comes before the launcher branch, so launchers are heard as well.
    NPCRegistry::alert(origin, noiseRadius);
    if (projectilePoolSlot >= 0) {
        launch(origin + aim * Vector3::forward() * muzzleDistance, aim);
        return;
    }
    // With the default figures, zoom narrows the cone from 2 to 2 * 0.35 = 0.7 degrees.
    const float spread = stats.spread * (zoomed ? zoomSpreadFactor : 1.0f);
    const Vector3 muzzle = muzzlePoint(origin, aim);
    Vector3 end = origin + aim * Vector3::forward() * stats.range;
    // Cleared for each hit-scan shot. With several pellets it ends as the last object struck,
    // whereas lastImpact follows the final pellet even if that one missed.
    lastHit = nullptr;
    for (int pellet = 0; pellet < std::max(1, stats.pellets); ++pellet) {
        const Vector3 direction = scatter(aim, spread);
        const auto hit = castShot(origin, direction);
        if (!hit) {
            end = origin + direction * stats.range;
            continue;
        }
        end = hit->point;
        GameObject* struck = hit->gameObject.get();
        lastHit = struck;
        DamageContext context;
        context.attackDirection = direction;
        context.attackerPosition = origin;
        context.attacker = owner_ ? &owner_.get()->gameObject() : &gameObject();
        context.isPlayer = true;
        context.hitBody = hit->rigidbody;
        context.bodyForce = hitForce;
        // struck is not null here, because firstSolidHit() accepts only hits that have a game
        // object.
        const DamageResult taken = Damage::apply(*struck, stats.damage, context);
        if (taken.headShot) {
            owner_.call(&PlayerWeapons::headShotScored);
        }
        if (Rigidbody* body = hit->rigidbody.get(); body != nullptr && hitForce > 0) {
            body->addForce(direction * hitForce, ForceMode::Impulse);
        }
    }
    lastImpact = end;
    showEffects(muzzle, end);
}

// Slides the gun's position along the line of aim until it is muzzleDistance ahead of the eye,
// keeping its sideways offset. With the eye at the origin looking along z and the gun at (0.3,
// -0.2, 0.5), a distance of 0.8 adds 0.3 and gives (0.3, -0.2, 0.8).
Vector3 WeaponBehavior::muzzlePoint(Vector3 origin, Quaternion aim) const {
    const Vector3 forward = aim * Vector3::forward();
    const Vector3 held = transform().position();
    return held + forward * (muzzleDistance - (held - origin).dot(forward));
}

void WeaponBehavior::launch(Vector3 origin, Quaternion rotation) {
    ObjectPool* pool = ObjectPool::current();
    if (pool == nullptr) {
        Log::error("WeaponBehavior: \"{}\" launches from slot {}, but the scene has no object pool",
                   gameObject().name(), projectilePoolSlot);
        return;
    }
    pool->spawn(projectilePoolSlot, origin, rotation);
}

std::optional<RaycastHit> WeaponBehavior::castShot(Vector3 origin, Vector3 direction) const {
    // The root is passed so that the whole hierarchy of the player is left out, not just the gun.
    const Transform& shooter = owner_ ? owner_.get()->transform().root() : transform().root();
    return firstSolidHit(origin, direction, stats.range, shotLayers, shooter);
}

std::optional<RaycastHit> WeaponBehavior::firstSolidHit(Vector3 origin, Vector3 direction, float range,
                                                        int layers, const Transform& shooter) {
    const auto counts = [&shooter](const RaycastHit& hit) {
        const Collider* collider = hit.collider.get();
        const GameObject* object = hit.gameObject.get();
        return collider != nullptr && object != nullptr && !collider->isTrigger() &&
               &object->transform() != &shooter && !object->transform().isChildOf(shooter);
    };
    // The full list is gathered only when the nearest hit is one to pass through. Its first
    // accepted entry is returned, so the choice relies on raycastAll giving hits nearest first.
    auto nearest = Physics::raycast(origin, direction, range, layers);
    if (!nearest || counts(*nearest)) {
        return nearest;
    }
    // Trigger volumes and the shooter's own body let the shot through.
    for (const RaycastHit& hit : Physics::raycastAll(origin, direction, range, layers)) {
        if (counts(hit)) {
            return hit;
        }
    }
    return std::nullopt;
}

Vector3 WeaponBehavior::scatter(Quaternion aim, float spreadDegrees) const {
    if (!(spreadDegrees > 0)) {
        return aim * Vector3::forward();
    }
    Random& random = Random::current();
    // One random number picks the side, the other the angle off the axis. A value of 0.25 with a
    // spread of 2 gives 2 * 0.5 = 1 degree, so a quarter of the shots fall within half the radius,
    // which holds a quarter of the area.
    const float around = random.range(0.0f, 360.0f);
    // The square root spreads the shots evenly over the cone's face rather than bunching them at its axis.
    const float off = spreadDegrees * std::sqrt(random.value());
    // The tilt off the axis must apply first and the roll about forward second. The other way
    // round, the roll would leave forward unchanged and the shots would scatter along a single
    // line.
    const Quaternion tilt =
        Quaternion::angleAxis(around, Vector3::forward()) * Quaternion::angleAxis(off, Vector3::right());
    return (aim * tilt) * Vector3::forward();
}

void WeaponBehavior::showEffects(Vector3 muzzle, Vector3 end) {
    if (!(effectSeconds > 0)) {
        return;
    }
    World& world = Engine::current().world();
    // The tracer and flash are made at the first shot that shows effects, then moved and reused by
    // later ones.
    if (tracer_.empty()) {
        GameObject& made = world.create(gameObject().name() + " tracer");
        made.addComponent<LineRenderer>().width = 0.02f;
        tracer_ = made;
    }
    if (flash_.empty()) {
        GameObject& made = world.create(gameObject().name() + " flash");
        auto& look = made.addComponent<MeshRenderer>();
        look.shape = "sphere";
        look.size = {0.15f, 0.15f, 0.15f};
        look.color = {1, 0.8f, 0.3f, 1};
        look.emissive = true;
        flash_ = made;
    }
    GameObject& tracer = *tracer_.get();
    if (auto* line = tracer.getComponent<LineRenderer>()) {
        line->start = muzzle;
        line->end = end;
    }
    tracer.setActive(true);
    GameObject& flash = *flash_.get();
    flash.transform().setPosition(muzzle);
    flash.setActive(true);
    effectsOffAt_ = Time::time() + effectSeconds;
}

// An interrupted reload moves no rounds and must start again with its full time. The effects are
// objects of their own and are timed out only by step(), so they are hidden here in case it is no
// longer called.
void WeaponBehavior::holster() {
    setZoom(false);
    reloading = false;
    reloadLeft = 0;
    for (const ObjectRef& effect : {tracer_, flash_}) {
        if (GameObject* shown = effect.get()) {
            shown->setActive(false);
        }
    }
}

}  // namespace platform
