/*
 * Carries an object through its one break-up: sound, shattering, event, then radar marker. start()
 * and explode() both go through prepare(), so either may come first, and audio_ tells whether that
 * work is done.
 */
#include "platform/kits/shatter/ExploderObject.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/kits/radar/RadarMarker.h"
#include "platform/kits/shatter/MeshExploder.h"
#include "platform/log/Log.h"

namespace platform {

REGISTER_TYPE(ExploderObject) {
    type.field("brokenClip", &ExploderObject::brokenClip)
        .field("onExploded", &ExploderObject::onExploded)
        .operation("explode", &ExploderObject::explode);
}

void ExploderObject::start() {
    prepare();
}

void ExploderObject::prepare() {
    if (audio_) {
        return;  // readied already, by a blast that came before the first frame
    }
    service_ = MeshExploder::current();
    auto& source = gameObject().addComponent<AudioSource>();
    // Keeps the source quiet until explode() plays the clip.
    source.playOnAwake = false;
    audio_ = source;
}

void ExploderObject::explode() {
    if (exploded_) {
        return;
    }
    // Set before anything else happens, so a listener of onExploded that calls explode() again
    // returns at the top.
    exploded_ = true;
    prepare();
    audio_.call(&AudioSource::playOneShot, brokenClip, 1.0f);
    if (MeshExploder* service = service_.get()) {
        // The service hides the object and schedules its removal.
        service->shatter(gameObject());
    } else {
        Log::error("exploder \"{}\": no shattering service in the scene; the object is removed whole",
                   gameObject().id());
        Runtime::world().destroy(gameObject());
    }
    // Outside the branch above, so listeners also hear of an object that was removed whole.
    onExploded.invoke();
    if (auto* marker = gameObject().getComponent<RadarMarker>()) {
        marker->setMarkerActive(false);
    }
}

}  // namespace platform
