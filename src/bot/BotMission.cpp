/*
 * Picks one radar mark a frame and takes one step of the task it stands for, moving through the
 * walker, turning through the look and pressing through the hands. Marks to pick up come before
 * the target mark; for the target, the last notification that had any text decides between
 * shooting, planting and walking in. Planting spreads over many calls, so its stage and times are
 * kept in members, which beginLevel resets before a new level's first act.
 */
#include "bot/BotMission.h"

#include <cmath>

#include "bot/BotGunner.h"
#include "bot/BotHands.h"
#include "bot/BotLook.h"
#include "bot/BotWalker.h"

using platform::Vector3;

namespace {

float flatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// A point short of the mark by the stand-off, on the line from where the player stands.
Vector3 shortOf(Vector3 from, Vector3 mark, float standOff) {
    // With the player at 0, the mark 10 away along z and a stand-off of 2, the point is at z 8. It
    // takes the mark's height, as the line is kept flat.
    Vector3 along{mark.x - from.x, 0, mark.z - from.z};
    const float length = along.length();
    // Already inside the stand-off: stay put. This also keeps a length of 0 out of the division
    // below.
    if (length <= standOff) {
        return from;
    }
    return mark - along * (standOff / length);
}

// How long the planting takes before the bomb can be set off, and how long the blast is waited for.
constexpr double kPlantSeconds = 1.5;
constexpr double kBlastSeconds = 3;

}  // namespace

void BotMission::beginLevel() {
    lastNotification_.clear();
    planted_ = false;
    // Below zero means nothing has been set off yet; plant tests for that before it waits for a
    // blast.
    detonatedAt_ = -1;
    nextUse_ = 0;
}

const BotSight::Mark* BotMission::choose(const BotSight& sight) const {
    // The icons' order in the settings is their priority: a far mark with the first icon goes
    // before a near one with the second. Distance decides only between marks with the same icon.
    for (const std::string& icon : settings_.pickUpIcons) {
        const BotSight::Mark* nearest = nullptr;
        for (const BotSight::Mark& mark : sight.marks()) {
            if (mark.icon == icon && (nearest == nullptr || mark.distance < nearest->distance)) {
                nearest = &mark;
            }
        }
        if (nearest != nullptr) {
            return nearest;
        }
    }
    for (const BotSight::Mark& mark : sight.marks()) {
        if (mark.icon == settings_.targetIcon) {
            return &mark;
        }
    }
    return nullptr;
}

bool BotMission::act(BotSight& sight, BotLook& look, BotWalker& walker, BotGunner& gunner, BotHands& hands,
                     double now) {
    // The text is kept after the notification empties; otherwise the task would fall back to
    // walking into the target.
    if (!sight.notification().empty()) {
        lastNotification_ = sight.notification();
    }
    const BotSight::Mark* chosen = choose(sight);
    if (chosen == nullptr) {
        // Fire may still be held from a shooting frame, and a held button stays down until it is
        // let go.
        hands.hold(settings_.fire, false);
        return false;
    }
    // A copy, because chosen points into the sight's own list and the steps below get the sight as
    // something they may change.
    const BotSight::Mark mark = *chosen;
    if (mark.icon != settings_.targetIcon) {
        pickUp(sight, look, walker, hands, mark, now);
    } else if (lastNotification_.find(settings_.shootWord) != std::string::npos) {
        shoot(sight, look, walker, gunner, hands, mark, now);
    } else if (lastNotification_.find(settings_.plantWord) != std::string::npos) {
        plant(sight, look, walker, hands, mark, now);
    } else {
        // Boarding: walking into it is all.
        hands.hold(settings_.fire, false);
        walker.walkTo(sight, hands, mark.position, now);
        look.turnTo(sight, hands, walker.heading(), 0);
    }
    return true;
}

void BotMission::pickUp(BotSight& sight, BotLook& look, BotWalker& walker, BotHands& hands,
                        const BotSight::Mark& mark, double now) {
    hands.hold(settings_.fire, false);
    const Vector3 item = mark.position + Vector3{0, settings_.useAimHeight, 0};
    // The walk aims at the stand-off itself; the extra 0.4 lets a stop slightly short of it count
    // as arrived.
    if (flatDistance(sight.position(), mark.position) > settings_.useStandOff + 0.4f) {
        walker.walkTo(sight, hands, shortOf(sight.position(), mark.position, settings_.useStandOff), now);
        look.turnTo(sight, hands, walker.heading(), 0);
        return;
    }
    walker.stand(hands);
    // Close enough to walk into it, and to use it once the crosshair is on it.
    if (look.lookAt(sight, hands, item) < 4 && now >= nextUse_ && !hands.busy()) {
        // lookAt comes first in the condition, so the view goes on turning in frames when no use
        // is due yet.
        nextUse_ = now + settings_.useEvery;
        hands.tap(settings_.use);
    }
}

void BotMission::shoot(BotSight& sight, BotLook& look, BotWalker& walker, BotGunner& gunner, BotHands& hands,
                       const BotSight::Mark& mark, double now) {
    const Vector3 aim = mark.position + Vector3{0, settings_.targetAimHeight, 0};
    const bool clear = sight.clearTo(aim, mark.object.get());
    // Near is not enough: without a clear line to the aim point the player goes on towards the
    // mark.
    if (flatDistance(sight.position(), mark.position) > settings_.shootStandOff || !clear) {
        hands.hold(settings_.fire, false);
        walker.walkTo(sight, hands, mark.position, now);
        look.turnTo(sight, hands, walker.heading(), 0);
        return;
    }
    walker.stand(hands);
    // Called each frame in range, so the trigger is also let go as soon as the aim drifts off.
    gunner.pull(hands, look.lookAt(sight, hands, aim) < settings_.fireWithin);
}

void BotMission::plant(BotSight& sight, BotLook& look, BotWalker& walker, BotHands& hands,
                       const BotSight::Mark& mark, double now) {
    hands.hold(settings_.fire, false);
    const Vector3 aim = mark.position + Vector3{0, settings_.targetAimHeight, 0};
    if (!planted_) {
        // Setting the bomb off clears planted_, so without this wait the next frame would start
        // planting again on a target still marked.
        if (detonatedAt_ >= 0 && now - detonatedAt_ < kBlastSeconds) {
            walker.stand(hands);
            return;  // the blast is on its way
        }
        float distance = 0;
        const platform::GameObject* under = sight.underCrosshair(settings_.plantReach, distance);
        const platform::GameObject* target = mark.object.get();
        // A hit on a child of the marked object counts as a hit on the object.
        const bool onIt = under != nullptr && target != nullptr &&
                          (under == target || under->transform().isChildOf(target->transform()));
        look.lookAt(sight, hands, aim);
        if (onIt && !hands.busy()) {
            walker.stand(hands);
            hands.tap(settings_.fire);
            planted_ = true;
            plantedAt_ = now;
            return;
        }
        walker.walkTo(sight, hands, mark.position, now);
        return;
    }
    // Planted: away to a safe distance, then set it off.
    const float away = flatDistance(sight.position(), mark.position);
    // Both must be met: one second after planting the player still moves off, even if far enough
    // away already.
    if (now - plantedAt_ < kPlantSeconds || away < settings_.safeDistance) {
        const Vector3 from = mark.position;
        Vector3 off{sight.position().x - from.x, 0, sight.position().z - from.z};
        // Standing almost on the mark gives no direction to leave in, so a fixed one is taken.
        off = off.length() > 0.1f ? off.normalized() : Vector3{0, 0, -1};
        // Heads 2 beyond the safe distance, so that stopping a little early still passes the test
        // above.
        walker.walkTo(sight, hands, from + off * (settings_.safeDistance + 2), now);
        look.turnTo(sight, hands, walker.heading(), 0);
        return;
    }
    walker.stand(hands);
    look.lookAt(sight, hands, aim);
    if (!hands.busy()) {
        hands.tap(settings_.fire);
        // Back to the first stage: a target still marked once the blast wait is over gets another
        // bomb.
        planted_ = false;
        detonatedAt_ = now;
    }
}
