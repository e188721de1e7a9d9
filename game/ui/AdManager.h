#pragma once
// The bridge to the host application that shows banner, native and reward-video advertisements. The
// game calls the host's functions by name without arguments; the host answers by calling methods of
// this component by name (GetChannel, OnBannerPlayed, OnBannerClosed, OnRewardVideoPlayed).
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "game/core/SingletonComponent.h"

namespace game {

class AdManager : public SingletonComponent<AdManager> {
    KV_COMPONENT(AdManager, SingletonComponent<AdManager>)
public:
    // The host's store and ad channels.
    enum ChannelType : int32_t {
        ChannelType_Nothing = 0,
        ChannelType_Oppo = 1,
        ChannelType_Vivo = 2,
        ChannelType_Mi = 3,
        ChannelType_Meta = 4,
        ChannelType_Pangle = 5,
        ChannelType_HuaWei = 6,
    };
    static constexpr int kNoChannel = -1;
    static constexpr int kMaxBannerCloses = 5;
    static constexpr float kNativeBlockSeconds = 20;

    static void Reflect(engine::Reflector<AdManager>& r);
    // The channel number of the host's text; kNoChannel for text that is not a whole number.
    static int ParseChannel(const std::string& channel);

    void Start() override;
    void Update() override;

    // Host messages.
    void GetChannel(const std::string& channel);
    void OnBannerPlayed();
    void OnBannerClosed();
    // Runs the reward of the last request once; a repeated message grants nothing.
    void OnRewardVideoPlayed();

    // Operations for the game.
    void PlayNative();
    // Asks the host for a reward video; `onPlayed` runs when the host reports it played, replacing
    // any reward asked for before.
    void PlayRewardVideo(std::function<void()> onPlayed);
    void PlayBanner();
    void Quit();
    void MoreGames();
    void AdSwitch();
    void FireBtnSwitch();

    bool hasRewardWaiting() const { return static_cast<bool>(onAdPlayed); }

    std::function<void()> onAdPlayed;
    bool switchBannerStart = false;
    // Scaled time of the last banner request or close.
    float switchBannerTimer = 0;
    float switchBannerTime = 15;
    bool bannerIsOpened = false;
    int bannerCloseTimes = 0;
    float nativeTimer = 0;
    bool nativeBlock = false;
    bool adSwitch = false;
    bool firebtnSwitch = true;
    int CurrentChannel = kNoChannel;

private:
    engine::Routine InitAd();
    static float Now();
};

}  // namespace game
