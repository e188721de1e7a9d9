/*
 * Connects a reward video service to this object: Start initializes it, the first Update names the
 * method that receives its states, and PlayMovieReward starts a coroutine that waits for a video.
 * The reported states then arrive in MovieRewardCallback.
 */
#include "game/ui/MovieRewardADManager.h"

#include "engine/host/HostBridge.h"
#include "engine/host/RewardVideoService.h"
#include "engine/host/Screen.h"
#include "game/ui/RewardVideoText.h"

namespace game {

KV_REGISTER_COMPONENT(MovieRewardADManager);

void MovieRewardADManager::Reflect(engine::Reflector<MovieRewardADManager>& r) {
    r.field("initialized", &MovieRewardADManager::initialized)
        .field("resultText", &MovieRewardADManager::resultText)
        .method("PlayMovieReward", &MovieRewardADManager::PlayMovieReward)
        .method("StartMovie", &MovieRewardADManager::StartMovie)
        .method("MovieRewardCallback", &MovieRewardADManager::MovieRewardCallback);
}

void MovieRewardADManager::Start() {
    if (engine::RewardVideoService* service = engine::HostBridge::RewardVideo()) service->Initialize();
}

// The receiver method is given by name, so the string has to match the name registered in Reflect.
// Later updates return at once.
void MovieRewardADManager::Update() {
    if (initialized) return;
    if (engine::RewardVideoService* service = engine::HostBridge::RewardVideo())
        service->SetReceiver(engine::Ref<engine::GameObject>(&gameObject()), "MovieRewardCallback");
    initialized = true;
}

void MovieRewardADManager::PlayMovieReward() {
    StartCoroutine(StartMovie());
}

engine::Routine MovieRewardADManager::StartMovie() {
    engine::RewardVideoService* service = engine::HostBridge::RewardVideo();
    // The service is fetched again after each wait because it may be absent at first; the loop
    // ends only with a ready one, so Play is not called on null. A video ready at 0.5 s starts at
    // about 0.6 s.
    while (!service || !service->IsReady()) {
        co_await engine::WaitForSeconds{0.2f};
        service = engine::HostBridge::RewardVideo();
    }
    service->Play();
}

void MovieRewardADManager::MovieRewardCallback(int state) {
    // Finished, failed and closed all set portrait; prepared and started leave the orientation
    // alone.
    if (state == 3 || state == 4 || state == 5) engine::Screen::setOrientation(engine::ScreenOrientation::Portrait);
    // States are appended, so the text keeps the whole sequence.
    if (resultText) resultText->text += RewardVideoText::OfState(state);
}

}  // namespace game
