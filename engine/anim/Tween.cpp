/*
 * Starts, stops and queries tweens of a transform's local scale or local position. The tweens
 * themselves live in AnimSystem, and callers hold only a handle. Without that system, starting
 * returns an empty handle and a query answers false.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
TweenHandle Start(Transform& target, TweenProperty property, const Vec3& to, float seconds) {
    AnimSystem* system = Engine::Get().system<AnimSystem>();
    if (!system) return {};
    // The negated test also catches NaN, so AddTween receives a positive duration.
    if (!(seconds > 0)) {
        LogWarning("Tween on \"{}\": a duration of {} s is too short; using 0.01 s", target.name(), seconds);
        seconds = 0.01f;
    }
    return system->AddTween(target, property, to, seconds);
}
}  // namespace

TweenHandle Tween::PingPongScale(Transform& target, const Vec3& to, float seconds) {
    return Start(target, TweenProperty::LocalScale, to, seconds);
}

TweenHandle Tween::PingPongLocalPosition(Transform& target, const Vec3& to, float seconds) {
    return Start(target, TweenProperty::LocalPosition, to, seconds);
}

void Tween::Kill(TweenHandle& handle) {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->KillTween(handle);
    // The caller's handle is cleared even when no system exists, so it no longer refers to the
    // killed tween.
    handle = {};
}

void Tween::KillAll(const Transform& target) {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->KillTweens(target);
}

bool Tween::IsActive(TweenHandle handle) {
    AnimSystem* system = Engine::Get().system<AnimSystem>();
    return system && system->TweenActive(handle);
}

}  // namespace engine
