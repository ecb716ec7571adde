/*
 * Runs a cycle of plant, detonate and reload from button presses. The presses are read in update;
 * placebomb, fire and reload each start a timed task and keep its handle, and busy() looks at
 * those handles and the animation to hold back a fire press that comes too early. The bombready
 * flag, set at the end of setbomb and cleared by setfire, decides whether a fire press plants or
 * detonates. Grenade and knife take a separate path through beginHandOver and endHandOver, during
 * which canfire is false.
 */
#include "missions/remoter.h"

#include <algorithm>
#include <string_view>

#include "missions/FPSWeaponInputController.h"
#include "missions/remotebomb.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/TaskScheduler.h"
#include "platform/core/Templates.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/WeaponBehavior.h"
#include "platform/kits/touch/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

constexpr std::string_view kReload = "Reload";
constexpr std::string_view kThrowGrenade = "ThrowGrenade";
constexpr std::string_view kMelee = "Melee";
// How far ahead of the hand a surface takes the bomb.
constexpr float kStickReach = 2;

}  // namespace

void remoter::start() {
    bombready = false;
    // The loaded count at start becomes the size of a full clip, so a clipSize set beforehand is
    // overwritten: a currentammo of 20 makes later reloads draw up to 20.
    clipSize = currentammo;
    myanimation.call(&Animation::stop);
    onstart();
}

void remoter::update() {
    const bool firePressed = FPSWeaponInputController::_instance.call(
        [](const FPSWeaponInputController& c) { return c.isFirePressed; });
    if (TouchControls::getButton(kReload) && currentammo != clipSize && ammo >= 1) {
        reload();
    }
    // canfire is false while a hand-over lasts, which keeps a held button from starting another.
    if (TouchControls::getButton(kThrowGrenade) && !clipPlaying() && canfire) {
        startTask(setThrowGrenade());
    }
    if (TouchControls::getButton(kMelee) && !clipPlaying() && canfire) {
        startTask(setMelee());
    }
    if (firePressed) {
        if (bombready) {
            fire();
        } else {
            placebomb();
        }
    }
    // Judged by the reserve, not by what is loaded: a bomb can still be planted with ammo at 0,
    // but no reload follows. The isPlaying test keeps further presses from restarting the empty
    // sound.
    if (ammo <= 0) {
        canreload = false;
        AudioSource* source = myAudioSource.get();
        if (firePressed && source != nullptr && !source->isPlaying()) {
            source->clip = emptySound;
            source->setLoop(false);
            source->play();
        }
    }
}

void remoter::onDisable() {
    // Put away halfway through a hand-over, the weapon would keep refusing grenades and the knife for good.
    if (retract) {
        endHandOver();
    }
}

void remoter::placebomb() {
    if (busy()) {
        return;
    }
    // The handle is kept so that busy() stays true until setbomb has set bombready; a press before
    // that could otherwise plant a second bomb.
    planting_ = startTask(setbomb(clipLength(placeAnim)));
    playWithRandomPitch(fireAudioSource.get(), placeSound);
    playClip(placeAnim);
    --currentammo;  // not tested first: with none loaded the count goes below zero
}

// Half the clip passes before the bomb leaves the hand and half after: with a clip of 1 second the
// bomb appears at 0.5 and can be set off from 1. With no clip both waits are zero.
Task remoter::setbomb(float waitTime) {
    co_await WaitForSeconds{waitTime / 2};
    handbomb.call(&GameObject::setActive, false);
    // Without a bombposition the bomb is made at the weapon itself.
    const Transform& at = bombposition ? bombposition.get()->transform() : transform();
    GameObject* bomb = Runtime::templates().instantiate(bombprefab, at.position(), at.rotation());
    // setfire finds the bomb again through this reference, and checks it, since the bomb may be
    // gone by then.
    bombInstance = bomb;
    if (bomb != nullptr) {
        stick(*bomb);
    }
    co_await WaitForSeconds{waitTime / 2};
    bombready = true;
}

void remoter::stick(GameObject& bomb) const {
    const Camera* camera = Camera::main();
    // The camera's direction is used when there is a camera, the weapon's own otherwise; in both
    // cases the ray starts at the weapon.
    const Vector3 ahead =
        (camera != nullptr ? camera->transform().forward() : transform().forward()).normalized();
    // The bomb just made is where the query looks.
    Physics::syncTransforms();
    // Triggers (another bomb's warning sphere) and the player's own body are no surface to stick to.
    const auto hit =
        WeaponBehavior::firstSolidHit(transform().position(), ahead, kStickReach, mask, transform().root());
    GameObject* surface = hit ? hit->gameObject.get() : nullptr;
    if (surface == nullptr) {
        return;  // nothing within reach: it falls from the hand
    }
    // Without its rigid body the bomb no longer falls and simply follows the surface it is
    // parented to.
    if (auto* body = bomb.getComponent<Rigidbody>()) {
        Runtime::world().destroy(*body);
    }
    bomb.transform().setParent(&surface->transform());
    // Set after the parenting, so the hit point and the facing out of the surface are what the
    // bomb ends with.
    bomb.transform().setPosition(hit->point);
    bomb.transform().setRotation(Quaternion::lookRotation(hit->normal));
}

void remoter::fire() {
    if (busy()) {
        return;
    }
    detonating_ = startTask(setfire());
}

Task remoter::setfire() {
    // A bomb that is already gone is passed over; the rest still runs, so the weapon gets back to
    // planting.
    if (GameObject* bomb = bombInstance.get()) {
        if (auto* planted = bomb->getComponent<remotebomb>()) {
            planted->detonate();
        }
    }
    playWithRandomPitch(fireAudioSource.get(), fireSound);
    playClip(fireAnim);
    bombready = false;
    co_await WaitForSeconds{clipLength(fireAnim)};
    // Started while this task is still running, which works because reload tests only its own
    // handle and not busy(). The reload is under way before this task ends, so no fire press fits
    // in between.
    if (ammo >= 1) {
        reload();
    }
}

void remoter::reload() {
    // One reload at a time: each draws a whole clip from the reserve, so a held button must not stack them.
    if (!canreload || running(reloading_)) {
        return;
    }
    reloading_ = startTask(setreload(clipLength(readyAnim)));
    if (AudioSource* source = myAudioSource.get()) {
        source->clip = reloadSound;
        source->setLoop(false);
        source->setVolume(1);
        source->play();
    }
    playClip(readyAnim);
}

Task remoter::setreload(float waitTime) {
    handbomb.call(&GameObject::setActive, true);
    co_await WaitForSeconds{waitTime / 2};
    // What was loaded is not put back: a reload always takes a whole clip's worth from the reserve.
    currentammo = std::min(ammo, clipSize);
    // Comes after the loading, which needs the old reserve: 200 with a clip of 20 loads 20 and
    // leaves 180, while 7 loads 7 and leaves 0, not -13.
    ammo = std::max(ammo - clipSize, 0);
    co_await WaitForSeconds{waitTime / 2};
}

void remoter::onstart() {
    myAudioSource.call(&AudioSource::stop);
    fireAudioSource.call(&AudioSource::stop);
    handbomb.call(&GameObject::setActive, true);
    bombready = false;
    myanimation.call(&Animation::stop);
    // reload plays the ready clip with a sound of its own, so the ready sound and clip below are
    // skipped.
    if (isreloading) {
        reload();
        return;
    }
    if (AudioSource* source = myAudioSource.get()) {
        source->clip = readySound;
        source->setLoop(false);
        source->setVolume(1);
        source->play();
    }
    playClip(readyAnim);
}

void remoter::doRetract() {
    playClip(hideAnim);
}

void remoter::pickAmmo(int inventoryAmmo) {
    // Replaces the reserve rather than adding to it, so the argument is the new total.
    ammo = inventoryAmmo;
    // An empty reserve had barred reloads; bombs in it again allow them.
    if (ammo >= 1) {
        canreload = true;
    }
}

Task remoter::setThrowGrenade() {
    // The hand-over happens before the wait, as its result is the length to wait; without a
    // thrower that is 0 and the weapon is free again almost at once.
    co_await WaitForSeconds{beginHandOver(grenadethrower.get(), "throwstuff")};
    endHandOver();
}

Task remoter::setMelee() {
    GameObject* knife = meleeweapon.get();
    // A knife already shown is in use, so the press is dropped before canfire or retract is
    // touched.
    if (knife != nullptr && knife->activeSelf()) {
        co_return;
    }
    co_await WaitForSeconds{beginHandOver(knife, "melee")};
    endHandOver();
}

float remoter::beginHandOver(GameObject* weapon, const char* message) {
    canfire = false;
    retract = true;
    // Remembered so that endHandOver, also when called from onDisable, hides the right object.
    handedTo_ = weapon;
    if (weapon == nullptr) {
        return 0;
    }
    weapon->setActive(true);
    weapon->broadcastMessage(message);
    const Animation* animation = weapon->getComponent<Animation>();
    return animation != nullptr && !animation->clip.empty() ? animation->clipLength(animation->clip) : 0;
}

void remoter::endHandOver() {
    retract = false;
    canfire = true;
    handedTo_.call(&GameObject::setActive, false);
    handedTo_ = nullptr;
}

bool remoter::clipPlaying() const {
    return myanimation.call([](const Animation& animation) { return animation.isPlaying(); });
}

bool remoter::running(TaskHandle step) const {
    // An empty handle means the step has never been started.
    return step != TaskHandle{} && Runtime::tasks().running(step);
}

bool remoter::busy() const {
    // The steps end in the frame's task step, after this frame's presses were read, so a clip that has just
    // ended does not yet free the weapon: holding fire plants one bomb, then sets it off.
    return clipPlaying() || running(planting_) || running(detonating_) || running(reloading_);
}

float remoter::clipLength(const std::string& clip) const {
    const Animation* animation = myanimation.get();
    return animation != nullptr && !clip.empty() ? animation->clipLength(clip) : 0;
}

void remoter::playClip(const std::string& clip) const {
    if (Animation* animation = myanimation.get(); animation != nullptr && !clip.empty()) {
        animation->play(clip);
    }
}

void remoter::playWithRandomPitch(AudioSource* source, const AudioClip& clip) {
    if (source == nullptr) {
        return;
    }
    source->clip = clip;
    source->setPitch(0.9f + 0.1f * Runtime::random().value());
    source->play();
}

REGISTER_TYPE(remoter) {
    type.field("myAudioSource", &remoter::myAudioSource)
        .field("fireAudioSource", &remoter::fireAudioSource)
        .field("emptySound", &remoter::emptySound)
        .field("fireSound", &remoter::fireSound)
        .field("placeSound", &remoter::placeSound)
        .field("readySound", &remoter::readySound)
        .field("reloadSound", &remoter::reloadSound)
        .field("placeAnim", &remoter::placeAnim)
        .field("fireAnim", &remoter::fireAnim)
        .field("readyAnim", &remoter::readyAnim)
        .field("hideAnim", &remoter::hideAnim)
        .field("mask", &remoter::mask)
        .field("handbomb", &remoter::handbomb)
        .field("bombprefab", &remoter::bombprefab)
        .field("bombposition", &remoter::bombposition)
        .field("ammo", &remoter::ammo)
        .field("currentammo", &remoter::currentammo)
        .field("clipSize", &remoter::clipSize)
        .field("bombInstance", &remoter::bombInstance)
        .field("canreload", &remoter::canreload)
        .field("retract", &remoter::retract)
        .field("isreloading", &remoter::isreloading)
        .field("grenadethrower", &remoter::grenadethrower)
        .field("meleeweapon", &remoter::meleeweapon)
        .field("canfire", &remoter::canfire)
        .field("bombready", &remoter::bombready)
        .field("myanimation", &remoter::myanimation)
        .operation("placebomb", &remoter::placebomb)
        .operation("fire", &remoter::fire)
        .operation("reload", &remoter::reload)
        .operation("onstart", &remoter::onstart)
        .operation("doNormal", &remoter::doNormal)
        .operation("doRetract", &remoter::doRetract)
        .operation("pickAmmo", &remoter::pickAmmo)
        .task("setbomb", &remoter::setbomb)
        .task("setfire", &remoter::setfire)
        .task("setreload", &remoter::setreload)
        .task("setThrowGrenade", &remoter::setThrowGrenade)
        .task("setMelee", &remoter::setMelee);
}
