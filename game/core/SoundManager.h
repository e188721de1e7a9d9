#pragma once
// The game's one sound service: music on one looping source, effects and voices on two banks of
// eight sources, clips addressed by file name. Effect and voice requests wait in queues and at most
// one of each starts per frame, so a burst of identical requests in one frame plays once.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "game/core/SingletonComponent.h"

namespace game {

// The three user volumes (0 to 1) and the mute switch a reward video sets.
struct SoundVolume {
    float bgm = 0.7f;
    float se = 1;
    float voice = 1;
    bool mute = false;

    void Reset();
    static void Reflect(engine::RecordReflector<SoundVolume>& r);
};

class SoundManager : public SingletonComponent<SoundManager> {
    KV_COMPONENT(SoundManager, SingletonComponent<SoundManager>)
public:
    static constexpr int kBankSize = 8;
    static constexpr const char* kSeFolder = "Sound_SE";
    static constexpr const char* kVoiceFolder = "Sound_VOICE";
    static constexpr const char* kBgmFolder = "Sound_BGM";

    static void Reflect(engine::Reflector<SoundManager>& r);

    // A slider value as mixer decibels: -80 below 0, else min(v, 1) x 80 - 80.
    static float ToDecibel(float v);

    void Awake() override;
    void Start() override;
    void Update() override;

    void PlayBgm(std::string_view name);
    void PlayBgm(int index);
    void StopBgm();
    void PauseBgm(std::string_view name);
    void PauseBgm(int index);
    void ResumeBgm(std::string_view name);
    void ResumeBgm(int index);

    void PlaySe(std::string_view name);
    void PlaySe(int index);
    void PlayVoice(std::string_view name);
    void PlayVoice(int index);
    void PlaySeLoop(std::string_view name);
    void PlaySeLoop(int index);
    void StopSe();
    void ClearAllSeRequest();
    void StopVoice();
    void ClearAllVoiceRequest();

    // -1 (and an error) when the folder has no clip of that name.
    int GetSeIndex(std::string_view name) const;
    int GetVoiceIndex(std::string_view name) const;
    int GetBgmIndex(std::string_view name) const;

    void SaveVolumeBgm();
    void SaveVolumeSE();
    void SaveVolumeVoice();
    void LoadVolumeBgm();
    void LoadVolumeSE();
    void LoadVolumeVoice();
    void SaveVolumeAll();
    void LoadVolumeAll();
    void DebugLogStart() { LogON = true; }

    // Sets a mixer parameter in decibels; nothing without a mixer.
    void SetMixerDecibel(std::string_view parameter, float db);

    engine::Ref<engine::AudioMixer> m_AudioMixer;
    SoundVolume volume;
    std::vector<engine::AudioClip> seClips;
    std::vector<engine::AudioClip> voiceClips;
    std::vector<engine::AudioClip> bgmClips;
    engine::Ref<engine::AudioSource> bgmSource;
    std::array<engine::Ref<engine::AudioSource>, kBankSize> seSources{};
    std::array<engine::Ref<engine::AudioSource>, kBankSize> voiceSources{};
    // Clip indices waiting to start, oldest first; at most one entry per clip.
    std::vector<int32_t> seRequestQueue;
    std::vector<int32_t> voiceRequestQueue;
    bool LogON = false;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // File name to index in the matching clip array.
    using ClipIndex = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
    ClipIndex seIndexes;
    ClipIndex voiceIndexes;
    ClipIndex bgmIndexes;

private:
    static void FillIndex(const std::vector<engine::AudioClip>& clips, ClipIndex& index);
    static int FindIndex(const ClipIndex& index, std::string_view folder, std::string_view name);
    static void Enqueue(std::vector<int32_t>& queue, int index, size_t clipCount);
    static void StartOldest(std::vector<int32_t>& queue, const std::vector<engine::AudioClip>& clips,
                            const std::array<engine::Ref<engine::AudioSource>, kBankSize>& bank);
    static engine::AudioSource* FirstIdle(const std::array<engine::Ref<engine::AudioSource>, kBankSize>& bank);
    engine::AudioSource* AddSource(bool loop);
    bool HoldsBgm(int index) const;
    void LogBgmVolume() const;

    // Entry points for calls by name (scenes, buttons, the runner).
    void PlayBgmByName(const std::string& name) { PlayBgm(std::string_view(name)); }
    void PauseBgmByName(const std::string& name) { PauseBgm(std::string_view(name)); }
    void ResumeBgmByName(const std::string& name) { ResumeBgm(std::string_view(name)); }
    void PlaySeByName(const std::string& name) { PlaySe(std::string_view(name)); }
    void PlayVoiceByName(const std::string& name) { PlayVoice(std::string_view(name)); }
    void PlaySeLoopByName(const std::string& name) { PlaySeLoop(std::string_view(name)); }
};

}  // namespace game
