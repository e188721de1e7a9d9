/*
 * Plays music, effects and voices through audio sources it adds to its own object. Awake loads the
 * clips and indexes them by name, and a name is then turned into a position in the clip list.
 * Music acts on its single source directly, while effects and voices wait in queues from which
 * Update starts at most one each per call. Update also copies the shared volume record to the
 * sources, so code elsewhere changes loudness by writing to that record. The mixer's levels are
 * separate and change only through SetMixerDecibel.
 */
#include "game/core/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClips.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/StoredSetting.h"

namespace game {

KV_REGISTER_COMPONENT(SoundManager);

namespace {
constexpr const char* kKeyBgm = "VolumeBGM";
constexpr const char* kKeySe = "VolumeSE";
constexpr const char* kKeyVoice = "VolumeVoice";

// Accepts 0 to 1 inclusive; infinities and NaN are refused, so a damaged stored value does not
// reach the sources.
bool IsVolume(float v) {
    return std::isfinite(v) && v >= 0 && v <= 1;
}
}  // namespace

void SoundVolume::Reset() {
    voice = 1;
    mute = false;
    bgm = 0.7f;
    se = 1;
}

void SoundVolume::Reflect(engine::RecordReflector<SoundVolume>& r) {
    r.field("bgm", &SoundVolume::bgm)
        .field("se", &SoundVolume::se)
        .field("voice", &SoundVolume::voice)
        .field("mute", &SoundVolume::mute);
}

void SoundManager::Reflect(engine::Reflector<SoundManager>& r) {
    r.field("m_AudioMixer", &SoundManager::m_AudioMixer)
        .field("volume", &SoundManager::volume)
        .field("seClips", &SoundManager::seClips)
        .field("voiceClips", &SoundManager::voiceClips)
        .field("bgmClips", &SoundManager::bgmClips)
        .field("bgmSource", &SoundManager::bgmSource)
        .field("seSources", &SoundManager::seSources)
        .field("voiceSources", &SoundManager::voiceSources)
        .field("seRequestQueue", &SoundManager::seRequestQueue)
        .field("voiceRequestQueue", &SoundManager::voiceRequestQueue)
        .field("LogON", &SoundManager::LogON)
        .method("PlayBgm", &SoundManager::PlayBgmByName)
        .method("StopBgm", &SoundManager::StopBgm)
        .method("PauseBgm", &SoundManager::PauseBgmByName)
        .method("ResumeBgm", &SoundManager::ResumeBgmByName)
        .method("PlaySe", &SoundManager::PlaySeByName)
        .method("PlayVoice", &SoundManager::PlayVoiceByName)
        .method("PlaySeLoop", &SoundManager::PlaySeLoopByName)
        .method("StopSe", &SoundManager::StopSe)
        .method("ClearAllSeRequest", &SoundManager::ClearAllSeRequest)
        .method("StopVoice", &SoundManager::StopVoice)
        .method("ClearAllVoiceRequest", &SoundManager::ClearAllVoiceRequest)
        .method("SaveVolumeAll", &SoundManager::SaveVolumeAll)
        .method("LoadVolumeAll", &SoundManager::LoadVolumeAll)
        .method("DebugLogStart", &SoundManager::DebugLogStart);
}

// Maps the volume linearly onto -80 to 0 dB: 0 gives -80, 0.7 gives -24, and 1 or more gives 0.
float SoundManager::ToDecibel(float v) {
    if (!(v >= 0)) return -80;  // below 0, or not a number
    return std::min(v, 1.0f) * 80 - 80;
}

void SoundManager::Awake() {
    LogON = true;
    engine::Log::SetEnabled(true);
    // The base class only reports a second copy; removing it is left to the lines below.
    SingletonComponent<SoundManager>::Awake();
    if (!isInstance()) {
        // Removes this component, not its game object. The return keeps the duplicate from adding
        // sources and loading the clips again.
        engine::Destroy(this);
        return;
    }
    bgmSource = engine::Ref<engine::AudioSource>(AddSource(true));
    for (auto& s : seSources) s = engine::Ref<engine::AudioSource>(AddSource(false));
    for (auto& s : voiceSources) s = engine::Ref<engine::AudioSource>(AddSource(false));

    seClips.clear();
    voiceClips.clear();
    bgmClips.clear();
    engine::AudioClips::LoadAll(kSeFolder, seClips);
    engine::AudioClips::LoadAll(kVoiceFolder, voiceClips);
    engine::AudioClips::LoadAll(kBgmFolder, bgmClips);
    // The indexes hold positions in the clip lists, so they are built after loading, and a list
    // changed later would need its index filled again.
    FillIndex(voiceClips, voiceIndexes);
    FillIndex(seClips, seIndexes);
    FillIndex(bgmClips, bgmIndexes);
    // A queue holds each clip at most once, so this much room means no allocation while playing.
    seRequestQueue.clear();
    voiceRequestQueue.clear();
    seRequestQueue.reserve(seClips.size());
    voiceRequestQueue.reserve(voiceClips.size());
}

// Only the music source is created looping; effects and voices play once unless PlaySeLoop says
// otherwise.
engine::AudioSource* SoundManager::AddSource(bool loop) {
    auto* source = gameObject().AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->loop = loop;
    return source;
}

void SoundManager::FillIndex(const std::vector<engine::AudioClip>& clips, ClipIndex& index) {
    index.clear();
    // The later of two clips with one name wins.
    for (size_t i = 0; i < clips.size(); ++i) index[engine::AudioClips::Name(clips[i])] = static_cast<int>(i);
}

// Brings the mixer in line with the volume record before any slider has moved.
void SoundManager::Start() {
    SetMixerDecibel("BGMVolume", ToDecibel(volume.bgm));
    SetMixerDecibel("SEVolume", ToDecibel(volume.se));
    SetMixerDecibel("VoiceVolume", ToDecibel(volume.voice));
    LogBgmVolume();
}

void SoundManager::SetMixerDecibel(std::string_view parameter, float db) {
    if (engine::AudioMixer* mixer = m_AudioMixer.get()) mixer->SetFloat(parameter, db);
}

void SoundManager::LogBgmVolume() const {
    engine::LogInfo("BGM音量={}", volume.bgm);
}

// Runs the copying of volumes before the queues, so a sound started in this call already has the
// current volume.
void SoundManager::Update() {
    if (engine::AudioSource* bgm = bgmSource.get()) {
        bgm->mute = volume.mute;
        bgm->volume = volume.bgm;
    }
    for (const auto& ref : seSources) {
        if (engine::AudioSource* s = ref.get()) {
            s->mute = volume.mute;
            s->volume = volume.se;
        }
    }
    // Voices stay audible while muted.
    for (const auto& ref : voiceSources) {
        if (engine::AudioSource* s = ref.get()) s->volume = volume.voice;
    }
    // One request per queue and call: three effects asked for together start over three updates.
    StartOldest(seRequestQueue, seClips, seSources);
    StartOldest(voiceRequestQueue, voiceClips, voiceSources);
}

// Gives the first source that exists and is not playing, or null when there is none.
engine::AudioSource* SoundManager::FirstIdle(const std::array<engine::Ref<engine::AudioSource>, kBankSize>& bank) {
    for (const auto& ref : bank) {
        engine::AudioSource* s = ref.get();
        if (s && !s->isPlaying()) return s;
    }
    return nullptr;
}

void SoundManager::StartOldest(std::vector<int32_t>& queue, const std::vector<engine::AudioClip>& clips,
                               const std::array<engine::Ref<engine::AudioSource>, kBankSize>& bank) {
    if (queue.empty()) return;
    const int32_t index = queue.front();
    // Removed before the checks, so a request that cannot be played does not block those behind
    // it.
    queue.erase(queue.begin());
    if (index < 0 || static_cast<size_t>(index) >= clips.size()) return;
    engine::AudioSource* source = FirstIdle(bank);
    if (!source) return;  // every source busy: the request is dropped
    source->clip = clips[static_cast<size_t>(index)];
    // PlaySeLoop may have left this source looping, so the flag is set anew for a single play.
    source->loop = false;
    source->Play();
}

// Returns -1 after an error line for an unknown name; the callers that take a name test for this
// and do nothing.
int SoundManager::FindIndex(const ClipIndex& index, std::string_view folder, std::string_view name) {
    auto it = index.find(name);
    if (it != index.end()) return it->second;
    engine::LogError("SoundManager: no clip \"{}\" in {}", name, folder);
    return -1;
}

int SoundManager::GetSeIndex(std::string_view name) const {
    return FindIndex(seIndexes, kSeFolder, name);
}
int SoundManager::GetVoiceIndex(std::string_view name) const {
    return FindIndex(voiceIndexes, kVoiceFolder, name);
}
int SoundManager::GetBgmIndex(std::string_view name) const {
    return FindIndex(bgmIndexes, kBgmFolder, name);
}

// True when the music source carries exactly this clip, playing or not. It also proves that the
// source exists, which PauseBgm and ResumeBgm rely on.
bool SoundManager::HoldsBgm(int index) const {
    const engine::AudioSource* bgm = bgmSource.get();
    if (!bgm || index < 0 || static_cast<size_t>(index) >= bgmClips.size()) return false;
    return bgm->clip == bgmClips[static_cast<size_t>(index)];
}

void SoundManager::PlayBgm(std::string_view name) {
    const int index = GetBgmIndex(name);
    if (index >= 0) PlayBgm(index);
}

void SoundManager::PlayBgm(int index) {
    engine::AudioSource* bgm = bgmSource.get();
    if (!bgm || index < 0 || static_cast<size_t>(index) >= bgmClips.size()) return;
    // Asking again for the current track does not restart it, and a paused track stays paused;
    // ResumeBgm is the way to continue it.
    if (HoldsBgm(index) && (bgm->isPlaying() || bgm->isPaused())) return;
    bgm->Stop();
    bgm->clip = bgmClips[static_cast<size_t>(index)];
    bgm->Play();
}

void SoundManager::StopBgm() {
    engine::AudioSource* bgm = bgmSource.get();
    if (!bgm) return;
    bgm->Stop();
    // With the clip taken away, HoldsBgm no longer matches, so ResumeBgm cannot bring back a
    // stopped track; PlayBgm has to start it.
    bgm->clip = engine::AudioClip::None;
}

void SoundManager::PauseBgm(std::string_view name) {
    const int index = GetBgmIndex(name);
    if (index >= 0) PauseBgm(index);
}

void SoundManager::PauseBgm(int index) {
    // Does nothing if another track has taken over since, so a late call cannot pause the wrong
    // music.
    if (HoldsBgm(index)) bgmSource->Pause();
}

void SoundManager::ResumeBgm(std::string_view name) {
    const int index = GetBgmIndex(name);
    if (index >= 0) ResumeBgm(index);
}

void SoundManager::ResumeBgm(int index) {
    if (HoldsBgm(index)) bgmSource->Play();
}

// Ignores positions outside the clip list and clips already waiting: the same effect asked for
// twice before it starts is heard once. This also keeps the queue within the room reserved in
// Awake.
void SoundManager::Enqueue(std::vector<int32_t>& queue, int index, size_t clipCount) {
    if (index < 0 || static_cast<size_t>(index) >= clipCount) return;
    if (std::find(queue.begin(), queue.end(), index) != queue.end()) return;
    queue.push_back(index);
}

void SoundManager::PlaySe(std::string_view name) {
    const int index = GetSeIndex(name);
    if (index >= 0) PlaySe(index);
}

void SoundManager::PlaySe(int index) {
    Enqueue(seRequestQueue, index, seClips.size());
}

void SoundManager::PlayVoice(std::string_view name) {
    const int index = GetVoiceIndex(name);
    if (index >= 0) PlayVoice(index);
}

void SoundManager::PlayVoice(int index) {
    Enqueue(voiceRequestQueue, index, voiceClips.size());
}

void SoundManager::PlaySeLoop(std::string_view name) {
    const int index = GetSeIndex(name);
    if (index >= 0) PlaySeLoop(index);
}

// Skips the queue and starts at once. If every effect source is busy the loop is not started, and
// no request remains for later.
void SoundManager::PlaySeLoop(int index) {
    if (index < 0 || static_cast<size_t>(index) >= seClips.size()) return;
    engine::AudioSource* source = FirstIdle(seSources);
    if (!source) return;
    source->clip = seClips[static_cast<size_t>(index)];
    source->loop = true;
    source->Play();
}

void SoundManager::StopSe() {
    // Emptied as well, otherwise the next Update would start a waiting effect right after the
    // stop.
    seRequestQueue.clear();
    for (const auto& ref : seSources) {
        engine::AudioSource* s = ref.get();
        if (!s) continue;
        // Undoes PlaySeLoop, so the source goes back to the bank as a single-play one.
        s->loop = false;
        s->Stop();
        s->clip = engine::AudioClip::None;
    }
}

// Drops only what is still waiting; effects already playing run on.
void SoundManager::ClearAllSeRequest() {
    seRequestQueue.clear();
}

void SoundManager::StopVoice() {
    voiceRequestQueue.clear();
    for (const auto& ref : voiceSources) {
        engine::AudioSource* s = ref.get();
        if (!s) continue;
        s->Stop();
        s->clip = engine::AudioClip::None;
    }
}

void SoundManager::ClearAllVoiceRequest() {
    voiceRequestQueue.clear();
}

void SoundManager::SaveVolumeBgm() {
    StoredSetting::Save(kKeyBgm, volume.bgm);
}
void SoundManager::SaveVolumeSE() {
    StoredSetting::Save(kKeySe, volume.se);
}
void SoundManager::SaveVolumeVoice() {
    StoredSetting::Save(kKeyVoice, volume.voice);
}
void SoundManager::LoadVolumeBgm() {
    StoredSetting::LoadValid(kKeyBgm, volume.bgm, IsVolume);
}
void SoundManager::LoadVolumeSE() {
    StoredSetting::LoadValid(kKeySe, volume.se, IsVolume);
}
void SoundManager::LoadVolumeVoice() {
    StoredSetting::LoadValid(kKeyVoice, volume.voice, IsVolume);
}

// Stores the three volumes; mute is not among them and is not kept between sessions by this class.
void SoundManager::SaveVolumeAll() {
    SaveVolumeBgm();
    SaveVolumeSE();
    SaveVolumeVoice();
    LogBgmVolume();
}

// Changes only the volume record. The sources follow at the next Update, but the mixer's levels
// are not touched here.
void SoundManager::LoadVolumeAll() {
    LoadVolumeBgm();
    LoadVolumeSE();
    LoadVolumeVoice();
    LogBgmVolume();
}

}  // namespace game
