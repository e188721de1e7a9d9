/*
 * Holds the list of sounding sources, moves each on by unscaled time once a frame and drops those
 * that have ended, paused or been destroyed.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace engine {

KV_REGISTER_SYSTEM(AudioSystem);

namespace {
constexpr size_t kExpectedSources = 64;
}

AudioSystem::AudioSystem() {
    sounding_.reserve(kExpectedSources);
    AudioClips::LoadFromAssets();
}

void AudioSystem::Track(AudioSource& source) {
    if (source.tracked_) return;
    source.tracked_ = true;
    sounding_.emplace_back(&source);
}

void AudioSystem::OnFrameBegin() {
    const float dt = Time::unscaledDeltaTime();
    size_t i = 0;
    while (i < sounding_.size()) {
        AudioSource* s = sounding_[i].get();
        if (s) s->Advance(dt);
        if (s && s->isPlaying()) {
            ++i;
            continue;
        }
        if (s) {
            // Lets a later Play or UnPause track the source again.
            s->tracked_ = false;
            if (s->removeWhenDone() && !s->isPaused()) Destroy(&s->gameObject());
        }
        // The last entry fills the gap and i stays, so that entry is still visited this frame.
        sounding_[i] = sounding_.back();
        sounding_.pop_back();
    }
}

}  // namespace engine
