/*
 * Forwards a component's calls to the object that owns it and to the engine's services. Switching
 * it on or off goes to the engine, which runs the hooks; delayed calls go to the call queue and
 * routines to the scheduler, both keyed by this component. Name, tag and transform are read from
 * the owner, so the component must be attached before they are asked for.
 */
#include "engine/core/Component.h"

#include "engine/core/CallQueue.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
const std::string& Component::tag() const { return owner_->tag(); }
bool Component::CompareTag(std::string_view t) const { return owner_->CompareTag(t); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
    // Setting the value it already has runs no hooks. Otherwise the flag changes before the engine
    // is told, because EnableComponent reads enabled_ again after Awake.
    if (enabled_ == on) return;
    enabled_ = on;
    // Outside a live scene only the flag changes; ActivateHierarchy reads it when the object is
    // activated and runs the hooks then.
    if (!Engine::Exists() || !owner_->scene() || !owner_->scene()->isLive()) return;
    if (on)
        Engine::Get().EnableComponent(*this);
    else
        Engine::Get().DisableComponent(*this);
}

void Component::Invoke(std::string_view method, float delay) {
    Engine::Get().calls().Schedule(*this, method, delay, 0, false);
}
void Component::InvokeRealtime(std::string_view method, float delay) {
    Engine::Get().calls().Schedule(*this, method, delay, 0, true);
}
void Component::InvokeRepeating(std::string_view method, float delay, float rate) {
    // A rate of 0 is what Invoke passes for a single call, so it cannot mean a repeat here.
    if (rate <= 0) {
        LogError("InvokeRepeating {} on '{}': the rate must be above 0", method, name());
        return;
    }
    Engine::Get().calls().Schedule(*this, method, delay, rate, false);
}

void Component::reportUnregistered() const {
    // A member pointer carries no readable name, so a fixed text takes its place in the report.
    NameErrors::Report("Invoke", type().name(), "(typed call)", "the method is not registered for calls by name");
}
void Component::CancelInvoke() { Engine::Get().calls().Cancel(*this); }
void Component::CancelInvoke(std::string_view method) { Engine::Get().calls().Cancel(*this, method); }
bool Component::IsInvoking() const { return Engine::Get().calls().IsPending(*this); }
bool Component::IsInvoking(std::string_view method) const { return Engine::Get().calls().IsPending(*this, method); }

void Component::SendMessage(std::string_view method, const Value& arg) const { owner_->SendMessage(method, arg); }

RoutineId Component::StartCoroutine(Routine routine) { return Engine::Get().routines().Start(*this, std::move(routine)); }

RoutineId Component::StartCoroutine(std::string_view method, const Value& arg) {
    const MethodInfo* m = type().findMethod(method);
    if (!m || !m->returnsRoutine) {
        NameErrors::Report("StartCoroutine", type().name(), method, "no such routine");
        return {};
    }
    Routine r;
    std::string error;
    if (!m->call(this, m->fn, arg, &r, error)) {
        NameErrors::Report("StartCoroutine", type().name(), method, error);
        return {};
    }
    // Started under the registered name, which is what lets StopCoroutine find it by that name.
    return Engine::Get().routines().Start(*this, std::move(r), m->name);
}

void Component::StopCoroutine(RoutineId id) { Engine::Get().routines().Stop(id); }
void Component::StopCoroutine(std::string_view method) { Engine::Get().routines().Stop(*this, std::string(method)); }
void Component::StopAllCoroutines() { Engine::Get().routines().StopAll(*this); }

}  // namespace engine
