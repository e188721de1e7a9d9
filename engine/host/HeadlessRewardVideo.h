#pragma once
// The reward-video service of the headless host. The setting "rewardvideo" decides how a video
// ends: success (started, finished, closed), failure (failed) or none (no answer at all).
#include <string>

#include "engine/host/RewardVideoService.h"

namespace engine {

class HostSystem;

class HeadlessRewardVideo : public RewardVideoService {
public:
    explicit HeadlessRewardVideo(HostSystem& host) : host_(host) {}

    void Initialize() override;
    bool IsReady() const override { return ready_; }
    void Play() override;
    void SetReceiver(Ref<GameObject> receiver, std::string method) override;

private:
    void report(State state);

    HostSystem& host_;
    Ref<GameObject> receiver_;
    std::string method_;
    bool ready_ = false;
};

}  // namespace engine
