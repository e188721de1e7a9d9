/*
 * Static front for the HostSystem of the current engine. The system is looked up again on each
 * call, so no pointer outlives an engine. Without one, reads give empty text, -1, false or id 0,
 * and the other calls do nothing.
 */
#include "engine/host/Application.h"

#include "engine/core/Engine.h"
#include "engine/host/HostSystem.h"

namespace engine {

namespace {
HostSystem* System() {
    return Engine::Exists() ? Engine::Get().system<HostSystem>() : nullptr;
}

// The pointer to member picks which Device string to copy, so the four text getters share one null
// check.
std::string DeviceText(std::string HostSystem::Device::*field) {
    HostSystem* s = System();
    return s ? s->device().*field : std::string();
}
}  // namespace

std::string Application::platform() {
    return DeviceText(&HostSystem::Device::platform);
}
std::string Application::systemLanguage() {
    return DeviceText(&HostSystem::Device::language);
}
std::string Application::identifier() {
    return DeviceText(&HostSystem::Device::identifier);
}
std::string Application::version() {
    return DeviceText(&HostSystem::Device::version);
}

int Application::targetFrameRate() {
    HostSystem* s = System();
    return s ? s->device().targetFrameRate : -1;
}

void Application::setTargetFrameRate(int fps) {
    // Zero and negative rates are stored as -1, so setting 0 reads back as -1.
    if (HostSystem* s = System()) s->device().targetFrameRate = fps > 0 ? fps : -1;
}

void Application::OpenURL(std::string_view url) {
    if (HostSystem* s = System()) s->OpenURL(url);
}

void Application::Quit() {
    if (HostSystem* s = System()) s->RequestQuit();
}

bool Application::isQuitRequested() {
    HostSystem* s = System();
    return s && s->quitRequested();
}

int Application::AddLowMemoryListener(RefBase owner, std::function<void()> handler) {
    HostSystem* s = System();
    // 0 cannot clash with a real id, because HostSystem counts its ids from 1.
    return s ? s->AddLowMemoryListener(owner, std::move(handler)) : 0;
}

void Application::RemoveLowMemoryListener(int id) {
    if (HostSystem* s = System()) s->RemoveLowMemoryListener(id);
}

void Application::NotifyLowMemory() {
    if (HostSystem* s = System()) s->NotifyLowMemory();
}

}  // namespace engine
