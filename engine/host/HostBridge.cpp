/*
 * Static entry points that pass host calls and messages on to the current engine's HostSystem,
 * looked up on each call. Without one, calls and messages are dropped.
 */
#include "engine/host/HostBridge.h"

#include "engine/core/Engine.h"
#include "engine/host/HostSystem.h"

namespace engine {

namespace {
HostSystem* System() {
    return Engine::Exists() ? Engine::Get().system<HostSystem>() : nullptr;
}
// Lets Calls return a valid reference when there is no host system.
const std::vector<std::string> kNoCalls;
}  // namespace

void HostBridge::Call(std::string_view method) {
    if (HostSystem* s = System()) s->Call(method);
}

bool HostBridge::CallBool(std::string_view method) {
    HostSystem* s = System();
    return s && s->CallBool(method);
}

const std::vector<std::string>& HostBridge::Calls() {
    HostSystem* s = System();
    return s ? s->calls() : kNoCalls;
}

void HostBridge::SendMessage(std::string objectName, std::string method, std::string arg) {
    if (HostSystem* s = System()) s->SendToGame(std::move(objectName), std::move(method), std::move(arg));
}

RewardVideoService* HostBridge::RewardVideo() {
    HostSystem* s = System();
    // Null without a host system, so callers must check before use.
    return s ? &s->rewardVideo() : nullptr;
}

}  // namespace engine
