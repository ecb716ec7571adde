/*
 * Keeps one list of characters for the whole process and answers questions about any object that
 * is, or hangs below, a listed one. All access goes through live(), which prunes dead entries
 * first. The queries and setHuntPlayer() find their entry with characterOf(), while the two
 * broadcasts walk a copy of the list and call the soldiers of the hostile entries.
 */
#include "platform/kits/shooter/NPCRegistry.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/kits/shooter/CharacterDamage.h"
#include "platform/kits/shooter/EnemySoldier.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(NPCRegistry) {
    type.staticOperation("huntPlayerAll", &NPCRegistry::huntPlayerAll)
        .staticOperation("alert", &NPCRegistry::alert);
}

// The pruning can move entries, so a pointer or reference to a single entry must not be kept
// across another call to this.
std::vector<NPCRegistry::Character>& NPCRegistry::live() {
    static std::vector<Character> characters;
    // Characters whose objects have gone (a scene unloaded, an engine ended) leave without saying so.
    std::erase_if(characters, [](const Character& character) { return character.object.empty(); });
    return characters;
}

void NPCRegistry::add(GameObject& object, Side side, EnemySoldier* soldier) {
    auto& characters = live();
    auto found = std::find_if(characters.begin(), characters.end(),
                              [&](const Character& c) { return c.object.get() == &object; });
    if (found == characters.end()) {
        characters.push_back(Character{object, side, false, soldier});
        return;
    }
    // The huntPlayer flag stays as it was, so registering again does not end a hunt. Leaving out
    // the soldier argument clears the stored one.
    found->side = side;
    found->soldier = soldier;
}

// Matches the registered object only, unlike characterOf(): passing a child of it removes nothing.
void NPCRegistry::remove(const GameObject& object) {
    std::erase_if(live(), [&](const Character& c) { return c.object.get() == &object; });
}

NPCRegistry::Character* NPCRegistry::characterOf(const GameObject& object) {
    auto& characters = live();
    // Climbs from the object to the root and stops at the nearest registered one. For a hand below
    // an arm below a registered soldier, the third step finds the soldier.
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        for (Character& character : characters) {
            if (character.object.get() == &at->gameObject()) {
                return &character;
            }
        }
    }
    return nullptr;
}

bool NPCRegistry::isHostile(const GameObject& object) {
    const Character* character = characterOf(object);
    if (character == nullptr || character->side != Side::Hostile) {
        return false;
    }
    // Health is read from the registered object, not from the part that was asked about. A
    // character without a health component counts as living.
    const auto* health = character->object.get()->getComponent<CharacterDamage>();
    return health == nullptr || !health->dead();
}

bool NPCRegistry::isFriendly(const GameObject& object) {
    const Character* character = characterOf(object);
    return character != nullptr && character->side == Side::Friendly;
}

void NPCRegistry::setHuntPlayer(GameObject& object, bool hunt) {
    Character* character = characterOf(object);
    if (character == nullptr) {
        return;
    }
    // The flag is kept here as well as passed on, so huntsPlayer() can answer for a character that
    // has no soldier.
    character->huntPlayer = hunt;
    character->soldier.call(&EnemySoldier::huntPlayer, hunt);
}

bool NPCRegistry::huntsPlayer(const GameObject& object) {
    const Character* character = characterOf(object);
    return character != nullptr && character->huntPlayer;
}

void NPCRegistry::huntPlayerAll() {
    // A copy: a soldier told to hunt may change the register.
    for (const Character& character : std::vector<Character>(live())) {
        // An object in the copy may have been destroyed by an earlier turn of the loop, so each
        // reference is checked again.
        if (GameObject* object = character.object.get();
            object != nullptr && character.side == Side::Hostile) {
            setHuntPlayer(*object, true);
        }
    }
}

void NPCRegistry::alert(Vector3 position, float radius) {
    // Comparisons with NaN are false, so without this check a NaN position would silently alert
    // nobody, while an infinite radius would reach every hostile character.
    if (!position.isFinite() || !std::isfinite(radius)) {
        Log::error("NPC registry: noise at ({}, {}, {}) with radius {} refused: not a finite number",
                   position.x, position.y, position.z, radius);
        return;
    }
    for (const Character& character : std::vector<Character>(live())) {
        const GameObject* object = character.object.get();
        // The edge counts as inside: with a radius of 20, a character exactly 20 away hears the
        // noise. A negative radius reaches nobody.
        if (object != nullptr && character.side == Side::Hostile &&
            distance(object->transform().position(), position) <= radius) {
            character.soldier.call(&EnemySoldier::hearNoise, position);
        }
    }
}

std::vector<Ref<GameObject>> NPCRegistry::characters() {
    std::vector<Ref<GameObject>> objects;
    for (const Character& character : live()) {
        objects.push_back(character.object);
    }
    return objects;
}

}  // namespace platform
