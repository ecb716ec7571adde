/*
 * Takes hits off a character's hit points and carries out its one death. Both entry points end in
 * applyHit(), which refuses bad amounts, notes head shots and then either alerts a wounded soldier
 * or calls die(). The died_ flag is set first in die() and turns later hits away, so the death
 * steps run once. die() shuts down brain, legs and colliders, pushes the struck body, starts the
 * death motion, fires onDeath and books the removal. topple() is a task that runs on after die()
 * has returned.
 */
#include "platform/kits/shooter/CharacterDamage.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

REGISTER_TYPE(CharacterDamage) {
    type.field("hitPoints", &CharacterDamage::hitPoints)
        .field("deathTrigger", &CharacterDamage::deathTrigger)
        .field("deathClip", &CharacterDamage::deathClip)
        .field("fallTime", &CharacterDamage::fallTime)
        .field("removeBodyDelay", &CharacterDamage::removeBodyDelay)
        .field("deadLayer", &CharacterDamage::deadLayer)
        .field("onDeath", &CharacterDamage::onDeath)
        .field("headShots", &CharacterDamage::headShots)
        .field("lastHitHeadShot", &CharacterDamage::lastHitHeadShot)
        .operation("dead", &CharacterDamage::dead);
}

void CharacterDamage::ApplyDamage(float damage, Vector3 attackDirection, Vector3 attackerPosition,
                                  Ref<GameObject> /*attacker*/, bool /*isPlayer*/, bool isExplosion,
                                  Ref<Rigidbody> hitBody, float bodyForce) {
    // No body part is known here, so the hit counts as no head shot: lastHitHeadShot is cleared
    // and headShots stays.
    applyHit(damage, attackDirection, attackerPosition, isExplosion, false, hitBody, bodyForce);
}

void CharacterDamage::applyHit(float damage, Vector3 attackDirection, Vector3 attackerPosition,
                               bool isExplosion, bool headShot, Ref<Rigidbody> hitBody, float bodyForce) {
    // A NaN would stick in hitPoints, and since NaN <= 0 is false the character could not die any
    // more; a negative amount would heal.
    if (!std::isfinite(damage) || damage < 0) {
        Log::error("character \"{}\": damage {} refused: it must be a finite number, 0 or more",
                   gameObject().id(), damage);
        return;
    }
    if (died_) {
        return;
    }
    // Set before die(), so an onDeath listener can read whether the killing hit was a head shot.
    lastHitHeadShot = headShot && !isExplosion;
    if (lastHitHeadShot) {
        ++headShots;
    }
    hitPoints -= damage;
    // Exactly 0 is death: with 100 hit points, the fourth hit of 25 kills.
    if (hitPoints <= 0) {
        die(attackDirection, attackerPosition, hitBody, bodyForce);
        return;
    }
    // A wounded soldier knows where it came from.
    if (attackerPosition.isFinite()) {
        if (auto* soldier = gameObject().getComponent<EnemySoldier>()) {
            soldier->hearNoise(attackerPosition);
        }
    }
}

void CharacterDamage::die(Vector3 attackDirection, Vector3 attackerPosition, Ref<Rigidbody> hitBody,
                          float bodyForce) {
    died_ = true;
    GameObject& body = gameObject();
    if (auto* soldier = body.getComponent<EnemySoldier>()) {
        // The brain goes first, so that no later update() sends the legs off again.
        soldier->setEnabled(false);
    }
    if (auto* legs = body.getComponent<NavMeshAgent>()) {
        legs->stop();
        legs->setEnabled(false);
    }
    // The body no longer stops shots, walkers or blasts.
    for (Collider* part : body.getComponentsInChildren<Collider>(true)) {
        part->setEnabled(false);
        if (part->gameObject().layer() == kEnemyBodyLayer) {
            part->gameObject().setLayer(deadLayer);
        }
    }
    // The root may have no collider of its own, in which case the loop above has not moved it.
    if (body.layer() == kEnemyBodyLayer) {
        body.setLayer(deadLayer);
    }

    const Vector3 here = body.transform().position();
    Vector3 away = attackDirection.isFinite() ? attackDirection : Vector3::zero();
    // Without a usable direction the line from the attacker serves: struck at (4, 0, 0) from (1,
    // 0, 0), the body goes along (1, 0, 0).
    if (away.normalized() == Vector3::zero() && attackerPosition.isFinite()) {
        away = here - attackerPosition;
    }
    away = away.normalized();
    if (Rigidbody* pushed = hitBody.get(); pushed != nullptr && std::isfinite(bodyForce) && bodyForce != 0) {
        pushed->addForce(away * bodyForce, ForceMode::Impulse);
    }

    auto* animator = body.getComponentInChildren<Animator>();
    auto* animation = body.getComponentInChildren<Animation>();
    // The trigger wins over the clip; a name without its component, or a component without a name,
    // falls through to the next choice.
    if (animator != nullptr && !deathTrigger.empty()) {
        animator->setTrigger(deathTrigger);
    } else if (animation != nullptr && !deathClip.empty()) {
        animation->play(deathClip);
    } else {
        startTask(topple(away));
    }

    // Listeners run before the removal is booked, so they still find the body in the world.
    onDeath.invoke();
    if (World* world = body.world()) {
        world->destroy(body, std::max(removeBodyDelay, 0.0f));
    }
}

Task CharacterDamage::topple(Vector3 away) {
    Vector3 flat{away.x, 0, away.z};
    if (flat.normalized() == Vector3::zero()) {
        flat = -transform().forward();  // no telling where it came from: backwards
        flat.y = 0;
    }
    // Turning the up axis towards where the body falls.
    const Vector3 axis = Vector3::up().cross(flat.normalized()).normalized();
    // Still zero when the character faces straight up or down, which leaves no flat direction to
    // fall in.
    if (axis == Vector3::zero()) {
        co_return;
    }
    const Quaternion standing = transform().rotation();
    float fallen = 0;
    const float duration = std::max(fallTime, 0.0f);
    while (fallen < duration) {
        co_await NextFrame{};
        fallen += Time::deltaTime();
        const float share = duration > 0 ? std::min(fallen / duration, 1.0f) : 1.0f;
        // Each frame turns afresh from the standing rotation, so rounding does not add up: 0.15 s
        // into a fallTime of 0.6 gives a share of 0.25, or 22.5 degrees.
        transform().setRotation(Quaternion::angleAxis(90 * share, axis) * standing);
    }
    // With a fallTime of 0 the loop is skipped and this alone lays the body down.
    transform().setRotation(Quaternion::angleAxis(90, axis) * standing);
}

}  // namespace platform
