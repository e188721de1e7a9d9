/*
 * Plays reward videos through the host's service and adapts the game to the states the service
 * reports. Start initializes the service, and the first Update names MovieRewardCallback as its
 * receiver. PlayMovieReward stores the time scale to return to, and the callback then stops time
 * and sound for the video and restores both afterwards.
 */
#include "game/ui/AdsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/host/RewardVideoService.h"
#include "engine/host/Screen.h"
#include "game/core/SoundManager.h"
#include "game/ui/RewardVideoText.h"

namespace game {

KV_REGISTER_COMPONENT(AdsManager);

void AdsManager::Reflect(engine::Reflector<AdsManager>& r) {
    r.field("tScale", &AdsManager::tScale)
        .field("initialized", &AdsManager::initialized)
        .field("resultText", &AdsManager::resultText)
        .method("PlayMovieReward", &AdsManager::PlayMovieReward)
        .method("StartMovie", &AdsManager::StartMovie)
        .method("MovieRewardCallback", &AdsManager::MovieRewardCallback)
        .method("OrientationLandscapeInvoke", &AdsManager::OrientationLandscapeInvoke);
}

void AdsManager::Awake() {
    instance = engine::Ref<AdsManager>(this);
}

void AdsManager::Start() {
    if (engine::RewardVideoService* service = engine::HostBridge::RewardVideo()) service->Initialize();
}

void AdsManager::Update() {
    if (initialized) return;
    if (engine::RewardVideoService* service = engine::HostBridge::RewardVideo())
        service->SetReceiver(engine::Ref<engine::GameObject>(&gameObject()), "MovieRewardCallback");
    initialized = true;
}

void AdsManager::PlayMovieReward(float Tscale) {
    // Stored before playing because the callback reads it when the video starts and ends. If the
    // service is missing or not ready, no video is played.
    tScale = Tscale;
    engine::RewardVideoService* service = engine::HostBridge::RewardVideo();
    if (service && service->IsReady()) service->Play();
}

engine::Routine AdsManager::StartMovie() {
    engine::RewardVideoService* service = engine::HostBridge::RewardVideo();
    // Polls every 0.2 seconds and fetches the service anew each time, since the bridge may have
    // had none before. The loop ends with a ready service, so the call after it needs no null
    // check.
    while (!service || !service->IsReady()) {
        co_await engine::WaitForSeconds{0.2f};
        service = engine::HostBridge::RewardVideo();
    }
    service->Play();
}

void AdsManager::SetMute(bool on) {
    // Checked without a report: the sound service is optional here.
    if (SoundManager* sound = engine::FindObjectOfType<SoundManager>()) sound->volume.mute = on;
}

void AdsManager::MovieRewardCallback(int state) {
    const char* text = RewardVideoText::OfState(state);
    if (resultText) resultText->text = text;
    engine::LogInfo("{}", text);
    if (state == 2) {
        // With kNoTimeScale the game's time scale is left alone, while sound is still muted. After
        // PlayMovieReward(1), state 2 sets the scale to 0 and state 4 or 5 sets it back to 1.
        if (tScale != kNoTimeScale) engine::Time::setTimeScale(0);
        SetMute(true);
        return;
    }
    if (state == 4 || state == 5) {
        if (tScale != kNoTimeScale) engine::Time::setTimeScale(tScale);
        SetMute(false);
    }
    // State 5 also turns the screen back to landscape, one second later; state 4 restores time and
    // sound alone.
    if (state == 5) Invoke(&AdsManager::OrientationLandscapeInvoke, 1);
}

void AdsManager::OrientationLandscapeInvoke() {
    engine::Screen::setOrientation(engine::ScreenOrientation::LandscapeLeft);
}

}  // namespace game
