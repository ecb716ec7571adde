/*
 * Picks a soldier to fight and works the gun, the grenades and the health button. fight() first
 * drops a target out of view or one that a much nearer soldier outdoes, then takes the front of
 * the sight's list, aims, pulls the trigger and may throw. lookAfter() runs before it in the
 * frame, so the target it sees is the one left from the frame before. Each timer holds the
 * earliest time for the next try.
 */
#include "bot/BotGunner.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "bot/BotLook.h"

using platform::Vector3;

void BotGunner::beginLevel() {
    target_.reset();
    lastSeen_.reset();
    nextGrenade_ = 0;
    nextReload_ = 0;
    nextHeal_ = 0;
    nextSwitch_ = 0;
}

bool BotGunner::fight(BotSight& sight, BotLook& look, BotHands& hands, double now) {
    if (target_ && !sight.seesNow(*target_)) {
        // His object may be gone from the world; then the place noted in the last frame of the
        // fight stands.
        if (const auto* gone = target_->object.get(); gone != nullptr) {
            lastSeen_ = gone->transform().position();
        }
        target_.reset();
    }
    if (target_ && !sight.enemies().empty()) {
        const BotSight::Enemy& nearest = sight.enemies().front();
        // The margin stops the aim from flicking between two soldiers at like distances. With a
        // share of 0.7 and a target at 20, one at 15 is ignored and one at 13 takes over.
        if (nearest.object != target_->object &&
            nearest.distance < target_->distance * settings_.switchNearer) {
            target_.reset();
        }
    }
    if (!target_ && !sight.enemies().empty()) {
        target_ = sight.enemies().front();
        if (!sight.seesNow(*target_)) {
            target_.reset();
        }
    }
    if (!target_) {
        hands.hold(settings_.fire, false);
        hands.hold(settings_.zoom, false);
        return false;
    }
    // Down the sights the shots scatter less; near, the wider view matters more.
    hands.hold(settings_.zoom, target_->distance > settings_.zoomBeyond);
    lastSeen_ = target_->object.get()->transform().position();
    const float error = look.lookAt(sight, hands, target_->aimPoint);
    // On him when the error is within his width at that distance, or within the least the aim allows.
    const float onHim = std::max(settings_.fireWithin, std::atan2(settings_.targetRadius, target_->distance) *
                                                           180 / std::numbers::pi_v<float>);
    // With a radius of 0.3 and a least of 1.5 degrees, the limit is about 3.4 degrees at distance
    // 5; at 20 his width gives only 0.9, so 1.5 counts.
    pull(hands, error <= onHim);
    maybeThrow(sight, hands, now);
    return true;
}

// With a pulse of 4 the trigger is held on frames 1, 2 and 3, let go on 4, and held again from 5.
// Leaving the target starts the count anew.
void BotGunner::pull(BotHands& hands, bool onTarget) {
    onTarget_ = onTarget ? onTarget_ + 1 : 0;
    hands.hold(settings_.fire, onTarget && onTarget_ % settings_.triggerPulse != 0);
}

void BotGunner::maybeThrow(const BotSight& sight, BotHands& hands, double now) {
    // A grenadeGroup of 0 turns throwing off.
    if (now < nextGrenade_ || sight.grenades() <= 0 || settings_.grenadeGroup <= 0 || !target_) {
        return;
    }
    const float distance = target_->distance;
    if (distance < settings_.grenadeMinDistance || distance > settings_.grenadeMaxDistance) {
        return;
    }
    int near = 0;
    for (const BotSight::Enemy& other : sight.enemies()) {
        // The target's own entry in the list counts too, so a group of 2 needs just one other near
        // him.
        near += (other.aimPoint - target_->aimPoint).length() <= settings_.grenadeGroupRadius ? 1 : 0;
    }
    if (near >= settings_.grenadeGroup) {
        hands.tap(settings_.grenade);
        nextGrenade_ = now + settings_.grenadeEvery;
    }
}

void BotGunner::lookAfter(const BotSight& sight, BotEyes& eyes, BotHands& hands, double now) {
    if (now >= nextHeal_ && sight.health() > 0 && sight.health() < settings_.healBelow &&
        sight.healthBoxes() > 0 && !hands.busy()) {
        // Set even when the button is not found, so that the screen is not searched for it every
        // frame.
        nextHeal_ = now + settings_.healEvery;
        if (const auto button = eyes.button(settings_.healButton)) {
            hands.click(button->centre);
        }
    }
    // Nothing left in this gun, loaded or carried: the next one.
    if (sight.ammoLoaded() <= 0 && sight.ammoReserve() <= 0 && now >= nextSwitch_ && !hands.busy()) {
        nextSwitch_ = now + settings_.switchEvery;
        hands.tap(settings_.nextWeapon);
    }
    // Topping up waits until there is no target, and needs rounds in reserve.
    if (!target_ && now >= nextReload_ && sight.ammoLoaded() <= settings_.reloadAtMost &&
        sight.ammoReserve() > 0) {
        nextReload_ = now + settings_.reloadEvery;
        hands.tap(settings_.reload);
    }
}
