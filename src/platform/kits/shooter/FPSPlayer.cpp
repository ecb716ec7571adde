/*
 * Runs the player through two loops: each physics step casts the aim ray, stores what it met and
 * may set the fire fields, while each frame refreshes the crosshair and health text and turns a
 * new press of the use input into a use ray. Both rays start from the same eye and pass over the
 * player's own objects. Hits come in through ApplyDamage, which lowers the hit points, copies them
 * to an optional counter and starts the death sequence when they reach zero. That sequence clears
 * the input, then fades an image in over several frames before the death event fires. The counter
 * is resolved once in awake, so later hits need no lookup by name.
 */
#include "platform/kits/shooter/FPSPlayer.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <vector>

#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/ValueTypes.h"
#include "platform/kits/shooter/ExplosiveObject.h"
#include "platform/kits/shooter/NPCRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace platform {

REGISTER_TYPE(FPSPlayer) {
    type.field("hitPoints", &FPSPlayer::hitPoints)
        .field("maximumHitPoints", &FPSPlayer::maximumHitPoints)
        .field("crosshairEnabled", &FPSPlayer::crosshairEnabled)
        .field("restarting", &FPSPlayer::restarting)
        .field("cameraObject", &FPSPlayer::cameraObject)
        .field("crosshair", &FPSPlayer::crosshair)
        .field("healthText", &FPSPlayer::healthText)
        .field("aimRange", &FPSPlayer::aimRange)
        .field("aimLayers", &FPSPlayer::aimLayers)
        .field("automaticKey", &FPSPlayer::automaticKey)
        .field("useRange", &FPSPlayer::useRange)
        .field("usableTag", &FPSPlayer::usableTag)
        .field("hitPointsCounter", &FPSPlayer::hitPointsCounter)
        .field("deathFade", &FPSPlayer::deathFade)
        .field("deathFadeSeconds", &FPSPlayer::deathFadeSeconds)
        .field("onDeath", &FPSPlayer::onDeath)
        .field("moveX", &FPSPlayer::moveX)
        .field("moveY", &FPSPlayer::moveY)
        .field("lookX", &FPSPlayer::lookX)
        .field("lookY", &FPSPlayer::lookY)
        .field("fireHold", &FPSPlayer::fireHold)
        .field("firePress", &FPSPlayer::firePress)
        .field("fireModePress", &FPSPlayer::fireModePress)
        .field("sprintHold", &FPSPlayer::sprintHold)
        .field("crouchHold", &FPSPlayer::crouchHold)
        .field("zoomHold", &FPSPlayer::zoomHold)
        .field("zoomPress", &FPSPlayer::zoomPress)
        .field("useHold", &FPSPlayer::useHold)
        .field("grenadeHold", &FPSPlayer::grenadeHold)
        .field("selectNextPress", &FPSPlayer::selectNextPress)
        .field("selectPrevPress", &FPSPlayer::selectPrevPress)
        .field("aimTarget", &FPSPlayer::aimTarget)
        .operation("HealPlayer", &FPSPlayer::HealPlayer)
        .operation("setCrosshairShown", &FPSPlayer::setCrosshairShown)
        .operation("ApplyDamage", &FPSPlayer::ApplyDamage)
        .operation("UseObject", &FPSPlayer::UseObject);
}

void FPSPlayer::awake() {
    if (hitPointsCounter.empty()) {
        return;
    }
    const auto dot = hitPointsCounter.find('.');
    // Without a dot there is no owner, and that also guards the next line: the text after the dot
    // is taken once an owner was found, so dot is a real position there. "Stats.health" would look
    // up type "Stats" and then its field "health".
    const TypeInfo* owner =
        dot == std::string::npos ? nullptr : TypeRegistry::find(hitPointsCounter.substr(0, dot));
    const FieldInfo* field = owner != nullptr ? owner->field(hitPointsCounter.substr(dot + 1)) : nullptr;
    if (field == nullptr || !field->isStatic ||
        (field->type != valueType<float>() && field->type != valueType<int>())) {
        Log::error(
            "player \"{}\": hitPointsCounter \"{}\" names no static int or float field; hits go uncounted",
            gameObject().id(), hitPointsCounter);
        return;
    }
    // A static field belongs to no instance, hence the null object. On the early returns above
    // counter_ keeps a null value, which is how writeCounter knows there is nothing to write.
    counter_ = field->locate(nullptr);
}

void FPSPlayer::start() {
    if (cameraObject.empty()) {
        if (const Camera* camera = gameObject().getComponentInChildren<Camera>()) {
            cameraObject = &camera->gameObject();
        }
    }
}

Transform& FPSPlayer::eye() const {
    GameObject* camera = cameraObject.get();
    return camera != nullptr ? camera->transform() : transform();
}

// Both rays start at the eye, which can lie inside the player's own colliders, so hits on the
// player's object or anything below it have to be passed over or the player would aim at itself.
bool FPSPlayer::isOwn(const GameObject& object) const {
    return &object == &gameObject() || object.transform().isChildOf(transform());
}

void FPSPlayer::fixedUpdate() {
    if (dead()) {
        return;
    }
    const Transform& from = eye();
    const Vector3 direction = from.forward();
    GameObject* rested = nullptr;
    // Takes the first solid hit that is not the player's own, which relies on the hits coming
    // nearest first. Triggers are passed over, so an invisible volume does not hide what stands
    // behind it.
    for (const RaycastHit& hit : Physics::raycastAll(from.position(), direction, aimRange, aimLayers)) {
        const Collider* collider = hit.collider.get();
        GameObject* object = hit.gameObject.get();
        if (collider == nullptr || object == nullptr || collider->isTrigger() || isOwn(*object)) {
            continue;
        }
        rested = object;
        break;
    }
    // Assigned even when the ray met nothing, so a target from an earlier step does not linger.
    aimTarget = rested;
    if (rested == nullptr || NPCRegistry::isFriendly(*rested)) {
        return;
    }
    // In manual fire the bridge owns the fire fields; automatic fire drives them from what the aim rests on.
    const int automatic = automaticKey.empty() ? 0 : Prefs::getInt(automaticKey);
    if (automatic == 0) {
        return;
    }
    // An explosive counts as a target too, and it is searched for up the parents because the
    // collider that was hit may sit on a child of the object that carries the component.
    const bool target =
        NPCRegistry::isHostile(*rested) || rested->getComponentInParent<ExplosiveObject>() != nullptr;
    fireHold = firePress = target && automatic == 1;
}

void FPSPlayer::update() {
    if (GameObject* widget = crosshair.get()) {
        const bool shown = crosshairEnabled && !dead();
        // Compared first so that setActive is called on a change and not on every frame.
        if (widget->activeSelf() != shown) {
            widget->setActive(shown);
        }
    }
    if (Text* text = healthText.get()) {
        // Rounded to the nearest whole number, halves upwards: 62.5 shows as 63. Negative hit
        // points show as 0.
        text->text = std::to_string(static_cast<int>(std::lround(std::max(hitPoints, 0.0f))));
    }
    if (dead()) {
        return;
    }
    // Acts on the change from released to held, so holding the input uses an object once. The
    // state is stored after the call, ready for the next frame's comparison.
    if (useHold && !useWasHeld_) {
        UseObject();
    }
    useWasHeld_ = useHold;
}

// Looks at the first hit that is not the player's own and climbs from it to the nearest ancestor
// with the usable tag, so a collider on a door's handle can stand for the whole door. Each
// behaviour on that object which has a non-static use operation without parameters is then
// invoked. The result is true once a tagged object is found, even if none of its behaviours offers
// the operation.
bool FPSPlayer::UseObject() {
    const Transform& from = eye();
    for (const RaycastHit& hit : Physics::raycastAll(from.position(), from.forward(), useRange)) {
        GameObject* object = hit.gameObject.get();
        if (object == nullptr || isOwn(*object)) {
            continue;
        }
        Transform* at = &object->transform();
        while (at != nullptr && !at->gameObject().compareTag(usableTag)) {
            at = at->parent();
        }
        if (at == nullptr) {
            return false;  // the nearest thing in reach is not for using
        }
        GameObject& usable = at->gameObject();
        // Copied first: a behaviour may take the object away when it is used.
        std::vector<Ref<Behaviour>> listeners;
        for (const auto& behaviour : usable.components()) {
            listeners.emplace_back(behaviour.get());
        }
        for (const Ref<Behaviour>& listener : listeners) {
            // Looked up again on each turn, since an earlier listener may have destroyed this one;
            // an emptied reference is skipped.
            Behaviour* behaviour = listener.get();
            const TypeInfo* type = behaviour != nullptr ? behaviour->type() : nullptr;
            const OperationInfo* operation = type != nullptr ? type->operation(kUseOperation) : nullptr;
            if (operation != nullptr && operation->parameters.empty() && !operation->isStatic) {
                operation->invoke(type->cast(*behaviour), {});
            }
        }
        return true;
    }
    return false;
}

void FPSPlayer::HealPlayer(float amount, bool /*isHungryThirsty*/) {
    if (hitPoints < 1 || !std::isfinite(amount)) {
        return;
    }
    // Capped at the maximum: 90 hit points healed by 25 end at 100, not 115.
    hitPoints = std::min(hitPoints + amount, maximumHitPoints);
}

void FPSPlayer::ApplyDamage(float damage) {
    // Tested before any arithmetic: a NaN let through would make hitPoints NaN, and dead() would
    // then stay false whatever hit came next.
    if (!std::isfinite(damage) || damage < 0) {
        Log::error("player \"{}\": damage {} refused: it must be a finite number, 0 or more",
                   gameObject().id(), damage);
        return;
    }
    if (dead()) {
        return;
    }
    // The counter is written before die(), so it already holds the final value when the death
    // sequence begins. With 10 hit points left, a hit of 25 stores 0 and not -15.
    hitPoints = std::max(hitPoints - damage, 0.0f);
    writeCounter();
    if (dead()) {
        die();
    }
}

void FPSPlayer::writeCounter() const {
    if (counter_.value == nullptr) {
        return;
    }
    // awake accepts no field types but float and int, so whatever is not a float here can be
    // written as an int.
    if (counter_.type == valueType<float>()) {
        *static_cast<float*>(counter_.value) = hitPoints;
    } else {
        *static_cast<int*>(counter_.value) = static_cast<int>(std::lround(hitPoints));
    }
}

void FPSPlayer::clearInput() {
    moveX = moveY = lookX = lookY = 0;
    fireHold = firePress = fireModePress = sprintHold = crouchHold = false;
    zoomHold = zoomPress = useHold = grenadeHold = selectNextPress = selectPrevPress = false;
}

void FPSPlayer::die() {
    restarting = true;
    clearInput();
    Log::log("player \"{}\" died", gameObject().id());
    startTask(fadeOut());
}

// Runs as a task across frames. The image pointer fetched at the top is used before the first wait
// only; after each wait it is fetched anew, because the image may have been destroyed meanwhile.
Task FPSPlayer::fadeOut() {
    Image* image = deathFade.get();
    if (image != nullptr) {
        image->gameObject().setActive(true);
        image->setEnabled(true);
        image->color.a = 0;
    }
    float elapsed = 0;
    while (elapsed < deathFadeSeconds) {
        co_await NextFrame{};
        // With deathFadeSeconds at 2, half a second of elapsed time gives an alpha of 0.25.
        elapsed += Time::deltaTime();
        if (Image* fading = deathFade.get()) {
            fading->color.a =
                deathFadeSeconds > 0 ? std::clamp(elapsed / deathFadeSeconds, 0.0f, 1.0f) : 1.0f;
        }
    }
    // Covers a duration of zero or less, where the loop body does not run and the alpha would stay
    // at 0.
    deathFade.call([](Image& fading) { fading.color.a = 1; });
    // Keeps onDeath to one call per component, even if the hit points are raised from outside and
    // the player dies again.
    if (!deathAnnounced_) {
        deathAnnounced_ = true;
        onDeath.invoke();
    }
}

}  // namespace platform
