#pragma once
// The ad network's reward-video service as the game sees it: it prepares a video, plays it when
// asked and reports each step to a receiver object, calling a method by name between frames with
// the state number as argument.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

class RewardVideoService {
public:
    enum class State : int32_t { Prepared = 1, Started = 2, Finished = 3, Failed = 4, Closed = 5 };

    virtual ~RewardVideoService() = default;
    // Starts preparing a video; Prepared is reported when one is ready.
    virtual void Initialize() = 0;
    virtual bool IsReady() const = 0;
    // Plays the prepared video; nothing when none is ready.
    virtual void Play() = 0;
    virtual void SetReceiver(Ref<GameObject> receiver, std::string method) = 0;
};

}  // namespace engine
