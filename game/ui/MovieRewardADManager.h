#pragma once
// Plays a reward video through the ad network's service as soon as one is prepared and writes each
// reported state into a text. No game code calls it; its operations can be bound to buttons.
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

namespace game {

class MovieRewardADManager : public engine::Component {
    KV_COMPONENT(MovieRewardADManager, engine::Component)
public:
    static void Reflect(engine::Reflector<MovieRewardADManager>& r);

    void Start() override;
    void Update() override;

    void PlayMovieReward();
    // Checks every 0.2 s whether a video is prepared and plays it as soon as one is.
    engine::Routine StartMovie();
    void MovieRewardCallback(int state);

    bool initialized = false;
    engine::Ref<engine::Text> resultText;
};

}  // namespace game
