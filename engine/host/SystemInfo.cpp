/*
 * Reads device facts from the host system on each call, giving an empty model or 0 MB when no
 * engine or host system exists.
 */
#include "engine/host/SystemInfo.h"

#include "engine/core/Engine.h"
#include "engine/host/HostSystem.h"

namespace engine {

namespace {
HostSystem* System() {
    return Engine::Exists() ? Engine::Get().system<HostSystem>() : nullptr;
}
}  // namespace

std::string SystemInfo::deviceModel() {
    HostSystem* s = System();
    return s ? s->device().model : std::string();
}

int SystemInfo::systemMemorySize() {
    HostSystem* s = System();
    return s ? s->device().memoryMB : 0;
}

}  // namespace engine
