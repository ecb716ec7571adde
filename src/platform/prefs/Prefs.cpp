/*
 * Looks up PreferenceStore::current() afresh on each call and keeps no store or value of its own,
 * so a change of store between two calls is noticed by the next one. Reads and hasKey treat a null
 * store as an ordinary case and stay silent. The setters and deleteKey go through storeFor, which
 * logs and hands the null back so that the caller skips its write.
 */
#include "platform/prefs/Prefs.h"

#include "platform/log/Log.h"
#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// `what` and `key` are joined into one sentence, so `what` must be a noun phrase: "the value of"
// with key "volume" logs: the value of "volume" was not saved. A null result has already been
// reported, so callers need no else branch.
PreferenceStore* storeFor(std::string_view what, std::string_view key) {
    PreferenceStore* store = PreferenceStore::current();
    if (store == nullptr) {
        Log::error("prefs: {} \"{}\" was not saved: no preference store is in use", what, key);
    }
    return store;
}

}  // namespace

int Prefs::getInt(std::string_view key, int defaultValue) {
    const PreferenceStore* store = PreferenceStore::current();
    return store != nullptr ? store->getInt(key, defaultValue) : defaultValue;
}

float Prefs::getFloat(std::string_view key, float defaultValue) {
    const PreferenceStore* store = PreferenceStore::current();
    return store != nullptr ? store->getFloat(key, defaultValue) : defaultValue;
}

std::string Prefs::getString(std::string_view key, std::string_view defaultValue) {
    const PreferenceStore* store = PreferenceStore::current();
    return store != nullptr ? store->getString(key, defaultValue) : std::string(defaultValue);
}

void Prefs::setInt(std::string_view key, int value) {
    if (PreferenceStore* store = storeFor("the value of", key)) {
        store->setInt(key, value);
    }
}

void Prefs::setFloat(std::string_view key, float value) {
    if (PreferenceStore* store = storeFor("the value of", key)) {
        store->setFloat(key, value);
    }
}

void Prefs::setString(std::string_view key, std::string_view value) {
    if (PreferenceStore* store = storeFor("the value of", key)) {
        store->setString(key, value);
    }
}

bool Prefs::hasKey(std::string_view key) {
    const PreferenceStore* store = PreferenceStore::current();
    // The null test must come first: it short-circuits, so a missing store reads as a missing key.
    return store != nullptr && store->hasKey(key);
}

void Prefs::deleteKey(std::string_view key) {
    if (PreferenceStore* store = storeFor("the deletion of", key)) {
        store->deleteKey(key);
    }
}

// Tests the store itself because storeFor's message needs a key to name.
void Prefs::deleteAll() {
    if (PreferenceStore* store = PreferenceStore::current()) {
        store->deleteAll();
    } else {
        Log::error("prefs: deleting every preference was not saved: no preference store is in use");
    }
}

}  // namespace platform
