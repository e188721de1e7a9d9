/*
 * Paces banner, native and reward-video requests to the host and keeps the state its answers
 * change. The host's channel message starts InitAd, which asks for the first banner and starts the
 * repeat timer that Update runs. A banner reported as shown stops that timer, and its closing
 * starts it again. Native requests are held back by a countdown, and a reward callback waits until
 * the host reports its video played.
 */
#include "game/ui/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Time.h"
#include "engine/host/HostBridge.h"
#include "engine/input/Input.h"

namespace game {

KV_REGISTER_COMPONENT(AdManager);

void AdManager::Reflect(engine::Reflector<AdManager>& r) {
    r.field("switchBannerStart", &AdManager::switchBannerStart)
        .field("switchBannerTimer", &AdManager::switchBannerTimer)
        .field("switchBannerTime", &AdManager::switchBannerTime)
        .field("bannerIsOpened", &AdManager::bannerIsOpened)
        .field("bannerCloseTimes", &AdManager::bannerCloseTimes)
        .field("nativeTimer", &AdManager::nativeTimer)
        .field("nativeBlock", &AdManager::nativeBlock)
        .field("adSwitch", &AdManager::adSwitch)
        .field("firebtnSwitch", &AdManager::firebtnSwitch)
        .field("CurrentChannel", &AdManager::CurrentChannel)
        .property("hasRewardWaiting", &AdManager::hasRewardWaiting)
        .method("GetChannel", &AdManager::GetChannel)
        .method("OnBannerPlayed", &AdManager::OnBannerPlayed)
        .method("OnBannerClosed", &AdManager::OnBannerClosed)
        .method("OnRewardVideoPlayed", &AdManager::OnRewardVideoPlayed)
        .method("PlayNative", &AdManager::PlayNative)
        .method("PlayBanner", &AdManager::PlayBanner)
        .method("Quit", &AdManager::Quit)
        .method("MoreGames", &AdManager::MoreGames)
        .method("AdSwitch", &AdManager::AdSwitch)
        .method("FireBtnSwitch", &AdManager::FireBtnSwitch);
}

float AdManager::Now() {
    return static_cast<float>(engine::Time::time());
}

int AdManager::ParseChannel(const std::string& channel) {
    int value = 0;
    return engine::ParseWhole(channel, value) ? value : kNoChannel;
}

void AdManager::Start() {
    // Keeps the timers, the channel and a waiting reward alive when another scene loads.
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
}

void AdManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Backspace) || engine::Input::GetKeyDown(engine::KeyCode::Escape))
        Quit();
    // While the host reports no banner shown, the request is repeated at each interval: asked at
    // second 20 with an interval of 15, it is asked again at about second 35. The clock is scaled
    // game time, so a time scale of 0 holds the wait.
    if (switchBannerStart && Now() - switchBannerTimer >= switchBannerTime) {
        switchBannerTimer = Now();
        PlayBanner();
    }
    // The countdown rests at 0 when idle. After PlayNative sets it to 20 it runs down by frame
    // time, and reaching 0 lifts the block.
    if (nativeTimer >= 0) {
        nativeTimer -= engine::Time::deltaTime();
        if (nativeTimer <= 0) {
            nativeTimer = 0;
            nativeBlock = false;
        }
    }
}

void AdManager::PlayBanner() {
    // The close limit matters on the Meta channel alone, since OnBannerClosed counts closes
    // nowhere else. After the fifth close there, requests end here although the timer keeps
    // running.
    if (bannerIsOpened || bannerCloseTimes >= kMaxBannerCloses) return;
    engine::HostBridge::Call("PlayBanner");
}

void AdManager::GetChannel(const std::string& channel) {
    CurrentChannel = ParseChannel(channel);
    if (CurrentChannel == kNoChannel) engine::LogWarning("AdManager: channel \"{}\" is no number; no channel", channel);
    StartCoroutine(InitAd());
}

engine::Routine AdManager::InitAd() {
    // The first banner waits three seconds after the channel message; the repeat timer starts from
    // that request, not from the message.
    co_await engine::WaitForSeconds{3};
    PlayBanner();
    switchBannerStart = true;
    switchBannerTimer = Now();
    switchBannerTime = CurrentChannel == ChannelType_Mi ? 31.0f : 15.0f;
}

void AdManager::OnBannerPlayed() {
    switchBannerStart = false;
    bannerIsOpened = true;
}

void AdManager::OnBannerClosed() {
    bannerIsOpened = false;
    // On this channel each close also stretches the wait for the next banner to 60 seconds,
    // replacing the interval InitAd chose.
    if (CurrentChannel == ChannelType_Meta) {
        ++bannerCloseTimes;
        switchBannerTime = 60;
    }
    switchBannerStart = true;
    switchBannerTimer = Now();
}

void AdManager::PlayNative() {
    if (nativeBlock) return;
    engine::HostBridge::Call("PlayNative");
    nativeTimer = kNativeBlockSeconds;
    nativeBlock = true;
}

void AdManager::PlayRewardVideo(std::function<void()> onPlayed) {
    // Stored before the host is called, so an answer that arrives during the call already finds
    // its reward.
    onAdPlayed = std::move(onPlayed);
    engine::LogInfo("rewardvideo");
    engine::HostBridge::Call("PlayRewardVideo");
}

void AdManager::OnRewardVideoPlayed() {
    if (!onAdPlayed) {
        engine::LogInfo("AdManager: reward video played with no reward waiting");
        return;
    }
    // Taken out first: the reward is granted once, and it may ask for another video itself.
    std::function<void()> reward = std::move(onAdPlayed);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This must
    // come before the reward runs, or a new request made by the reward would be wiped.
    onAdPlayed = nullptr;
    reward();
}

void AdManager::Quit() {
    engine::HostBridge::Call("Quit");
}

void AdManager::MoreGames() {
    engine::HostBridge::Call("MoreGames");
}

void AdManager::AdSwitch() {
    adSwitch = engine::HostBridge::CallBool("AdSwitch");
}

void AdManager::FireBtnSwitch() {
    firebtnSwitch = engine::HostBridge::CallBool("FireBtnSwitch");
}

}  // namespace game
