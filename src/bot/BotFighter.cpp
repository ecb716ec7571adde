/*
 * Runs the bot through a level one frame at a time. act() refreshes the sight first, since the
 * later steps read it, then lets the gunner see to health and ammunition and try to fight. With a
 * target, move() steers the feet; with none, search() looks for the soldiers left, and once their
 * count is down to zero the mission takes over. The cover and the sweep times carry over between
 * frames, and beginLevel() resets them.
 */
#include "bot/BotFighter.h"

#include <cmath>

#include "bot/BotEyes.h"
#include "bot/BotHands.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"

// Members are built in this order, so settings stays first: the others are handed a reference to
// it.
struct BotFighter::Parts {
    BotFighterSettings settings;
    BotSight sight{settings};
    BotLook look{settings};
    BotWalker walker{settings};
    BotGunner gunner{settings};
    BotScout scout{settings};
    BotMission mission{settings};
    BotCover cover{settings};
};

BotFighter::BotFighter() : parts_(std::make_unique<Parts>()) {}

// Defined here, where Parts is complete, as unique_ptr needs to delete it.
BotFighter::~BotFighter() = default;

bool BotFighter::configure(const nlohmann::json& settings, std::string& why) {
    auto read = BotFighterSettings::read(settings, why);
    if (!read) {
        return false;
    }
    // Assigned in place, so the references held by the parts see the new values. When reading
    // fails, the old settings stay.
    parts_->settings = std::move(*read);
    return true;
}

void BotFighter::beginLevel(BotEyes& eyes) {
    Parts& p = *parts_;
    p.sight.beginLevel(eyes.engine().world());
    p.look.beginLevel();
    p.walker.beginLevel();
    p.gunner.beginLevel();
    p.scout.beginLevel();
    p.mission.beginLevel();
    p.cover.beginLevel();
    cover_.reset();
    begun_ = true;
    lastHealth_ = 100;
    sweepUntil_ = 0;
    nextSweep_ = platform::Time::realtimeSinceStartup() + p.settings.scanEvery;
}

void BotFighter::act(BotEyes& eyes, BotHands& hands) {
    Parts& p = *parts_;
    if (!begun_ || !p.sight.ready()) {
        beginLevel(eyes);
    }
    const double now = platform::Time::realtimeSinceStartup();
    p.sight.look(now);
    if (!p.sight.ready() || p.sight.dead()) {
        hands.releaseAll();
        return;
    }
    // Hit by someone out of view: look round for him.
    if (p.sight.health() < lastHealth_ && !p.gunner.target()) {
        // Time for one full turn: 1.2 seconds at 300 degrees a second.
        sweepUntil_ = now + 360 / p.settings.scanSpeed;
    }
    lastHealth_ = p.sight.health();
    p.gunner.lookAfter(p.sight, eyes, hands, now);
    if (p.gunner.fight(p.sight, p.look, hands, now)) {
        move(hands, now);
        sweepUntil_ = 0;
        return;
    }
    // The place was chosen against a soldier who is no longer the target, so it is dropped with
    // him.
    cover_.reset();
    if (p.sight.enemiesLeft() > 0) {
        search(hands, now);
        return;
    }
    if (!p.mission.act(p.sight, p.look, p.walker, p.gunner, hands, now)) {
        search(hands, now);
    }
}

void BotFighter::move(BotHands& hands, double now) {
    Parts& p = *parts_;
    // act() comes here only after fight() has returned true, so there is a target and its object
    // is alive.
    const BotSight::Enemy& enemy = *p.gunner.target();
    const platform::Vector3 at = enemy.object.get()->transform().position();
    const bool empty = p.sight.ammoLoaded() <= 0 && p.sight.ammoReserve() > 0;
    const bool hardPressed = p.sight.health() < p.settings.coverBelow && p.sight.healthBoxes() <= 0 &&
                             p.sight.enemies().size() >= 2;
    // Cover taken for an empty gun lasts until rounds show again, however long that is; cover
    // taken for low health runs out by the clock.
    if (cover_ && (coverForReload_ ? !empty : now >= coverUntil_)) {
        cover_.reset();
    }
    if (!cover_ && (empty || hardPressed)) {
        cover_ = p.cover.near(p.sight, at + platform::Vector3{0, p.settings.coverHeight, 0});
        coverForReload_ = empty;
        coverUntil_ = now + p.settings.coverSeconds;
    }
    if (cover_) {
        if (!p.walker.walkTo(p.sight, hands, *cover_, now)) {
            // No way there: drop it, and the next frame looks for a place again if the need
            // remains.
            cover_.reset();
        }
        return;
    }
    // Far off, closer in while firing; near enough, stand and shoot.
    if (enemy.distance > p.settings.closeInBeyond) {
        p.walker.walkTo(p.sight, hands, at, now);
    } else {
        p.walker.stand(hands);
    }
}

void BotFighter::search(BotHands& hands, double now) {
    Parts& p = *parts_;
    platform::Vector3 goal;
    bool going = false;
    if (const auto& seen = p.gunner.lastSeen()) {
        const platform::Vector3 at = *seen;
        // Near enough to where he was, or stuck more than twice on the way: give him up and
        // explore. The distance is flat, so a difference in height does not keep the bot going.
        if (std::hypot(at.x - p.sight.position().x, at.z - p.sight.position().z) <
                p.settings.exploreVisited ||
            p.walker.stuckCount() > 2) {
            p.gunner.forgetLastSeen();
        } else {
            goal = at;
            going = true;
        }
    }
    if (!going) {
        going = p.scout.next(p.sight, goal);
    }
    if (going && !p.walker.walkTo(p.sight, hands, goal, now)) {
        // Drop whichever goal has just failed, or the same one would be tried again next frame.
        if (p.gunner.lastSeen()) {
            p.gunner.forgetLastSeen();
        } else {
            p.scout.skip();
        }
    } else if (going && p.walker.stuckCount() > 3) {
        p.scout.skip();
    }
    if (!going) {
        p.walker.stand(hands);
    }
    if (now >= nextSweep_) {
        nextSweep_ = now + p.settings.scanEvery;
        sweepUntil_ = now + 360 / p.settings.scanSpeed;
    }
    if (now < sweepUntil_) {
        p.look.sweep(p.sight, hands,
                     p.settings.scanSpeed * static_cast<float>(platform::Time::unscaledDeltaTime()));
    } else {
        p.look.turnTo(p.sight, hands, p.walker.heading(), 0);
    }
}
