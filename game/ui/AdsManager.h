#pragma once
// Plays reward videos through the ad network's reward-video service and pauses the game and its
// sound while one plays. No game code calls it; its operations can be bound to buttons.
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class AdsManager : public engine::Component {
    KV_COMPONENT(AdsManager, engine::Component)
public:
    static constexpr float kNoTimeScale = -1;

    static void Reflect(engine::Reflector<AdsManager>& r);
    static AdsManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void Update() override;

    // Plays a prepared video; Tscale is the time scale to return to afterwards (-1: leave time alone).
    void PlayMovieReward(float Tscale);
    // Waits for a prepared video, checking every 0.2 s, and plays it.
    engine::Routine StartMovie();
    // The service's report: 1 prepared, 2 started, 3 finished, 4 failed, 5 closed.
    void MovieRewardCallback(int state);
    void OrientationLandscapeInvoke();

    float tScale = kNoTimeScale;
    bool initialized = false;
    engine::Ref<engine::Text> resultText;

private:
    static void SetMute(bool on);
    static inline engine::Ref<AdsManager> instance;
};

}  // namespace game
