/*
 * Keeps the play state of one main clip and up to eight one-shots as plain timers. Starting or
 * resuming calls track, which puts the source on AudioSystem's list; the system then calls Advance
 * each frame and drops the source once isPlaying is false. Stop and Pause only change flags and
 * leave the removal to that next visit.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace engine {

KV_REGISTER_COMPONENT(AudioSource);

void AudioSource::Reflect(Reflector<AudioSource>& r) {
    r.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnAwake", &AudioSource::playOnAwake)
        .field("volume", &AudioSource::volume)
        .field("mute", &AudioSource::mute)
        .field("pitch", &AudioSource::pitch)
        .field("spatialBlend", &AudioSource::spatialBlend)
        .field("minDistance", &AudioSource::minDistance)
        .field("maxDistance", &AudioSource::maxDistance)
        .property("isPlaying", &AudioSource::isPlaying)
        .property("isPaused", &AudioSource::isPaused)
        .property("time", &AudioSource::time, &AudioSource::setTime)
        .property("oneShotsPlaying", &AudioSource::oneShotsPlaying)
        .method("Play", &AudioSource::Play)
        .method("Stop", &AudioSource::Stop)
        .method("Pause", &AudioSource::Pause)
        .method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogWarning("audio: {} cannot play while it is disabled", name());
        return;
    }
    // A paused source goes on from its old time; one that is already playing starts again from 0.
    if (paused_) {
        UnPause();
        return;
    }
    startMain();
}

void AudioSource::startMain() {
    if (!AudioClips::IsValid(clip)) return;
    playing_ = true;
    time_ = 0;
    track();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    oneShotCount_ = 0;
}

void AudioSource::Pause() {
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    // AudioSystem drops paused sources from its list, so a resumed one has to be put back.
    track();
}

void AudioSource::PlayOneShot(AudioClip oneShot, float volumeScale) {
    if (!isActiveAndEnabled() || !AudioClips::IsValid(oneShot)) return;
    if (oneShotCount_ == kMaxOneShots) {
        // The oldest voice gives way, as a mixer with a fixed voice count does.
        for (int i = 1; i < kMaxOneShots; ++i) oneShots_[i - 1] = oneShots_[i];
        --oneShotCount_;
    }
    // The length becomes a countdown, which advanceOneShots lowers until the voice ends.
    oneShots_[oneShotCount_++] = {oneShot, AudioClips::Length(oneShot), volumeScale};
    track();
}

void AudioSource::PlayClipAtPoint(AudioClip clip, const Vec3& position, float volume) {
    if (!AudioClips::IsValid(clip)) return;
    GameObject* go = Engine::Get().CreateGameObject("One shot audio");
    go->transform().setPosition(position);
    auto* source = go->AddComponent<AudioSource>();
    source->clip = clip;
    source->volume = volume;
    source->spatialBlend = 1;
    source->removeWhenDone_ = true;
    // Play comes last because startMain does nothing while clip is still None, the value a new
    // source has.
    source->Play();
}

void AudioSource::setTime(float seconds) {
    float length = AudioClips::Length(clip);
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // An invalid clip has length 0, so any time set on it becomes 0.
    time_ = seconds > length ? length : seconds;
}

void AudioSource::Advance(float realSeconds) {
    if (paused_) return;
    // Only the size of the pitch counts: -2 moves time forward as fast as 2.
    float step = realSeconds * std::fabs(pitch);
    advanceOneShots(step);
    if (!playing_) return;
    float length = AudioClips::Length(clip);
    time_ += step;
    if (time_ < length) return;
    // fmod carries the overshoot into the next round: 1.9 s plus 0.3 s in a 2 s clip gives 0.2 s.
    // The length test keeps it from dividing by zero, so an empty looping clip stops instead.
    if (loop && length > 0) {
        time_ = std::fmod(time_, length);
        return;
    }
    playing_ = false;
    time_ = 0;
}

void AudioSource::advanceOneShots(float step) {
    int kept = 0;
    for (int i = 0; i < oneShotCount_; ++i) {
        OneShot& s = oneShots_[i];
        s.remaining -= step;
        // Packs the live voices to the front in place; kept never passes i, so no unread voice is
        // overwritten. The order stays, and PlayOneShot relies on it to find the oldest at index
        // 0.
        if (s.remaining > 0) oneShots_[kept++] = s;
    }
    oneShotCount_ = kept;
}

void AudioSource::track() {
    if (auto* audio = Engine::Get().system<AudioSystem>()) audio->Track(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake) startMain();
}

// A source that is switched off falls silent.
void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
