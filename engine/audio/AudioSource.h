#pragma once
// A sound source on an object. Headless: nothing is heard, but the play state is real. A source
// plays on real time (a paused game keeps its sounds running) at `pitch` times normal speed; a
// clip that does not loop stops by itself at its end. One-shots overlay the main clip.
#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class AudioSource : public Component {
    KV_COMPONENT(AudioSource, Component)

public:
    static void Reflect(Reflector<AudioSource>& r);

    // Authored settings.
    AudioClip clip = AudioClip::None;
    bool loop = false;
    bool playOnAwake = true;
    float volume = 1;
    bool mute = false;
    float pitch = 1;
    // 0 flat, 1 fully positional.
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip over whatever plays now, without touching `clip`.
    void PlayOneShot(AudioClip oneShot, float volumeScale = 1);
    // A positional one-shot at a point: a temporary object that removes itself when done.
    static void PlayClipAtPoint(AudioClip clip, const Vec3& position, float volume = 1);

    bool isPlaying() const { return (playing_ || oneShotCount_ > 0) && !paused_; }
    bool isPaused() const { return paused_; }
    // Position in the main clip, in seconds.
    float time() const { return time_; }
    void setTime(float seconds);
    int oneShotsPlaying() const { return oneShotCount_; }

    // Called by the audio system once per frame while the source plays.
    void Advance(float realSeconds);
    bool removeWhenDone() const { return removeWhenDone_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioClip clip = AudioClip::None;
        float remaining = 0;
        float volumeScale = 1;
    };
    static constexpr int kMaxOneShots = 8;

    friend class AudioSystem;
    void startMain();
    void advanceOneShots(float step);
    void track();

    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0;
    std::array<OneShot, kMaxOneShots> oneShots_{};
    int oneShotCount_ = 0;
    bool removeWhenDone_ = false;
    bool tracked_ = false;  // in the audio system's list of sounding sources
};

}  // namespace engine
