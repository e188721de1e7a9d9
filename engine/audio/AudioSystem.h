#pragma once
// Runs the sounding sources: at the start of each frame every playing source moves on by the
// frame's real time, so a clip started during a frame begins at 0 and a game Update sees a clip
// that has ended as stopped. Only sources that sound are visited.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSource;

class AudioSystem : public EngineSystem {
public:
    AudioSystem();

    void OnFrameBegin() override;
    int order() const override { return kOrderAudio; }

    void Track(AudioSource& source);
    size_t soundingCount() const { return sounding_.size(); }

private:
    std::vector<Ref<AudioSource>> sounding_;
};

}  // namespace engine
