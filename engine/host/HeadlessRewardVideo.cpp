/*
 * Simulates a reward video by queueing state numbers as messages through HostSystem, so the
 * receiver hears them in a later delivery and not inside Play.
 */
#include "engine/host/HeadlessRewardVideo.h"

#include "engine/core/Log.h"
#include "engine/host/HostSettings.h"
#include "engine/host/HostSystem.h"

namespace engine {

void HeadlessRewardVideo::Initialize() {
    // Later calls report nothing. Prepared is dropped if no receiver is set yet, so SetReceiver
    // has to come first.
    if (ready_) return;
    ready_ = true;
    report(State::Prepared);
}

void HeadlessRewardVideo::Play() {
    if (!ready_) {
        LogInfo("host: reward video asked for before one was prepared");
        return;
    }
    std::string outcome = HostSettings::Get("rewardvideo", "success");
    LogInfo("host: reward video plays ({})", outcome);
    if (outcome == "success") {
        // Queued together, the three states arrive in this order in one delivery pass.
        report(State::Started);
        report(State::Finished);
        report(State::Closed);
        return;
    }
    if (outcome == "failure") report(State::Failed);
}

void HeadlessRewardVideo::SetReceiver(Ref<GameObject> receiver, std::string method) {
    receiver_ = receiver;
    method_ = std::move(method);
}

void HeadlessRewardVideo::report(State state) {
    if (!receiver_ || method_.empty()) return;
    host_.SendToObject(receiver_, method_, Value(static_cast<int>(state)));
}

}  // namespace engine
