#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"

namespace platform {

class AudioSource;
class MeshExploder;

// A shatterable object: when it explodes it sounds its breaking, the scene's shattering service breaks it
// into fragments, its radar marker goes out, and the scene hears of it (a mission counts the object
// destroyed). It goes off once.
class ExploderObject : public Behaviour {
  public:
    AudioClip brokenClip;
    SceneEvent<> onExploded;

    void start() override;

    void explode();
    [[nodiscard]] bool exploded() const { return exploded_; }

  private:
    // Takes the shattering service and adds the source the breaking sounds from.
    void prepare();

    Ref<MeshExploder> service_;
    Ref<AudioSource> audio_;
    bool exploded_ = false;
};

}  // namespace platform
