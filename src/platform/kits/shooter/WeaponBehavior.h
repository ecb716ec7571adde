#pragma once

#include <optional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/kits/shooter/WeaponInput.h"
#include "platform/kits/shooter/WeaponStats.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Camera;
class PlayerWeapons;

// One of the player's drawn weapons: a gun that fires hit-scan shots from the camera, with a magazine, a
// reserve and reloading, zoom, and a tracer and muzzle flash per shot. Given a pool slot it is a launcher
// instead, and each shot hands out a projectile from the scene's object pool.
class WeaponBehavior : public Behaviour {
  public:
    int weaponNumber = 0;
    WeaponStats stats;
    int ammo = -1;         // loaded; below 0 at the start: a full magazine
    int reserveAmmo = -1;  // below 0 at the start: the stats' reserve
    float zoomSpreadFactor = 0.35f;
    int shotLayers = Physics::kDefaultRaycastLayers;
    float noiseRadius = 40;  // enemies this near hear each shot
    float hitForce = 3;      // impulse given to a body a shot strikes
    int projectilePoolSlot = -1;
    float muzzleDistance = 0.8f;
    float effectSeconds = 0.05f;

    bool reloading = false;
    float reloadLeft = 0;
    bool zoomed = false;
    int shotsFired = 0;
    ObjectRef lastHit;
    Vector3 lastImpact;  // where the last shot's last pellet ended: what it struck, or the end of its range

    void awake() override;
    void onDisable() override;

    // Takes the catalogue's figures and fills the magazine and the reserve from them.
    void takeStats(const WeaponStats& figures);
    // One frame of the drawn weapon: zoom, reload, trigger.
    void step(const WeaponInput& input);
    // A shot now, if the rate, the magazine and any reload allow it; true when one went off.
    bool Fire();
    // Starts a reload when the magazine is not full and the reserve holds something.
    bool Reload();
    // Put away: the zoom and a reload in progress end, effects go out.
    void holster();

    [[nodiscard]] Transform& eye() const;

    // Where an off-hand or drawn weapon aims from: the camera object when one is given, else the camera
    // above the user, else the main camera, else the user itself.
    [[nodiscard]] static Transform& eyeOf(GameObject* cameraObject, const Behaviour& user);
    // The nearest solid collider on the layers that the ray meets within range, leaving out triggers and the
    // shooter's own colliders.
    [[nodiscard]] static std::optional<RaycastHit> firstSolidHit(Vector3 origin, Vector3 direction,
                                                                 float range, int layers,
                                                                 const Transform& shooter);

  private:
    friend class PlayerWeapons;

    void finishReload();
    void discharge();
    void launch(Vector3 origin, Quaternion rotation);
    // Where a shot's flash and tracer start: muzzleDistance ahead of the eye, at the held gun's side of the
    // line of aim rather than on it, so that the flash does not hide what the crosshair rests on.
    [[nodiscard]] Vector3 muzzlePoint(Vector3 origin, Quaternion aim) const;
    [[nodiscard]] std::optional<RaycastHit> castShot(Vector3 origin, Vector3 direction) const;
    [[nodiscard]] Vector3 scatter(Quaternion aim, float spreadDegrees) const;
    void showEffects(Vector3 muzzle, Vector3 end);
    void setZoom(bool on);
    [[nodiscard]] Camera* camera() const;

    Ref<PlayerWeapons> owner_;  // the player weapons that carry this one
    double nextShotTime_ = 0;
    double effectsOffAt_ = 0;
    float unzoomedFieldOfView_ = 0;
    ObjectRef tracer_;
    ObjectRef flash_;
};

}  // namespace platform
