/*
 * Keeps, for each layer of an animator controller, the playing state and its normalized time,
 * moves them forward and queues the animation events passed on the way. Play and cross-fade calls
 * go through resolveState to playOnLayer or startTransition; advance later steps the playbacks
 * through advanceState and queueEvents, ends finished transitions and runs exit hooks. Layers and
 * parameter values are indexed like the controller's own lists, so public methods that use them go
 * through ensureBound first, which rebuilds them when the controller name changes. Parameters are
 * stored and read back; no method here changes state because of them.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

// The names stand in the order of the enumerator values (AlwaysAnimate 0, CullUpdateTransforms 1,
// CullCompletely 2); keep both lists in step when adding one.
KV_ENUM(engine::AnimatorCullingMode, "AlwaysAnimate", "CullUpdateTransforms", "CullCompletely");
KV_ENUM(engine::AnimatorUpdateMode, "Normal", "AnimatePhysics", "UnscaledTime");
KV_ENUM(engine::HumanBodyBones, "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
        "RightFoot", "Spine", "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm",
        "LeftLowerArm", "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
        "LeftThumbProximal", "LeftThumbIntermediate", "LeftThumbDistal", "LeftIndexProximal", "LeftIndexIntermediate",
        "LeftIndexDistal", "LeftMiddleProximal", "LeftMiddleIntermediate", "LeftMiddleDistal", "LeftRingProximal",
        "LeftRingIntermediate", "LeftRingDistal", "LeftLittleProximal", "LeftLittleIntermediate", "LeftLittleDistal",
        "RightThumbProximal", "RightThumbIntermediate", "RightThumbDistal", "RightIndexProximal",
        "RightIndexIntermediate", "RightIndexDistal", "RightMiddleProximal", "RightMiddleIntermediate",
        "RightMiddleDistal", "RightRingProximal", "RightRingIntermediate", "RightRingDistal", "RightLittleProximal",
        "RightLittleIntermediate", "RightLittleDistal", "UpperChest", "LastBone");

KV_REGISTER_COMPONENT(Animator);

namespace {

// A frame that jumps over more loops than this fires the events of the last passes only, so a
// tiny clip or a huge frame cannot stall the game.
constexpr int kMaxPassesPerAdvance = 32;

// Recognizes kKeepTime, which is negative infinity. NaN and positive infinity are not the marker;
// playOnLayer and startTransition turn those into a start at 0.
bool KeepsTime(float normalizedTime) {
    return std::isinf(normalizedTime) && normalizedTime < 0;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

// The window leaves out its start and includes its end, so an event on the border of two advances
// fires once: at 0.5 it fires for 0.25 to 0.5 but not again for 0.5 to 0.75. Backward play mirrors
// this. includeFrom adds the start itself, for a state that has not advanced yet and would
// otherwise lose an event at its very first moment.
bool EventInWindow(double t, double from, double to, bool includeFrom) {
    if (to >= from) return (t > from || (includeFrom && t == from)) && t <= to;
    return (t < from || (includeFrom && t == from)) && t >= to;
}

}  // namespace

void HumanBoneBinding::Reflect(RecordReflector<HumanBoneBinding>& r) {
    r.field("bone", &HumanBoneBinding::bone).field("path", &HumanBoneBinding::path);
}

// The properties go through the private views, which bind the controller on demand and show layer
// 0. Play and SetTrigger are overloaded, so the methods are exposed through wrappers that take one
// string.
void Animator::Reflect(Reflector<Animator>& r) {
    r.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("cullingMode", &Animator::cullingMode)
        .field("updateMode", &Animator::updateMode)
        .field("bones", &Animator::bones)
        .property("state", &Animator::currentStateName)
        .property("normalizedTime", &Animator::currentNormalizedTime)
        .property("inTransition", &Animator::inTransition)
        .method("Play", &Animator::playByName)
        .method("SetTrigger", &Animator::setTriggerByName);
}

void Animator::Awake() {
    ensureBound();
}

void Animator::OnEnable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Add(*this);
}

void Animator::OnDisable() {
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->Remove(*this);
}

// Binds on first use and again whenever the controller name differs from the bound one. False
// means no controller could be had, and then layers_ and parameters_ are empty.
bool Animator::ensureBound() const {
    if (!bound_ || boundName_ != controller) bindController();
    return controller_ != nullptr;
}

// Starts over from the controller's defaults: each layer enters its default state at time 0,
// parameters take their authored values, and running transitions are dropped without calling exit
// hooks. It is const because reads bind too, hence the mutable members.
void Animator::bindController() const {
    // Recorded before loading, so a name that fails to load is not tried again on each call, only
    // after the name changes.
    bound_ = true;
    boundName_ = controller;
    controller_ = controller.empty() ? nullptr : AnimatorController::Load(controller);
    layers_.clear();
    parameters_.clear();
    boneCache_ = {};
    if (!controller_) return;
    layers_.resize(controller_->layers().size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        int state = controller_->layers()[i].defaultState;
        // A layer without a default state keeps a negative index, which advance skips and infoFor
        // reports as empty info. A real state starts fresh, so an event at time 0 fires on the
        // first advance.
        layers_[i].current = StatePlayback{state, 0.0, state >= 0};
    }
    // Pushed in the controller's order, because the index from FindParameter is used directly on
    // parameters_.
    for (const AnimatorParameterDef& def : controller_->parameters()) {
        ParameterValue v;
        v.f = def.defaultFloat;
        v.i = def.defaultInt;
        v.b = def.defaultBool;
        parameters_.push_back(v);
    }
}

// A negative layer searches all layers from 0 up and the first match wins; otherwise only the
// given layer is tried. Returns the layer and puts the state's index in stateIndex. With a layer
// past the end stateIndex is left untouched, so test the return value, not the index.
int Animator::findStateLayer(std::string_view state, int layer, int& stateIndex) const {
    int count = static_cast<int>(layers_.size());
    if (layer >= count) return -1;
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? count - 1 : layer;
    for (int l = first; l <= last; ++l) {
        stateIndex = controller_->FindState(l, state);
        if (stateIndex >= 0) return l;
    }
    return -1;
}

int Animator::findStateLayer(int32_t hash, int layer, int& stateIndex) const {
    int count = static_cast<int>(layers_.size());
    if (layer >= count) return -1;
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? count - 1 : layer;
    for (int l = first; l <= last; ++l) {
        stateIndex = controller_->FindStateByHash(l, hash);
        if (stateIndex >= 0) return l;
    }
    return -1;
}

namespace {
// Two overloads, so resolveState can word its warnings for a name and for a hash alike.
std::string StateLabel(std::string_view name) {
    return fmt::format("\"{}\"", name);
}
std::string StateLabel(int32_t hash) {
    return fmt::format("state {}", hash);
}
}  // namespace

// The layer playing `state` (or -1, with a warning saying why nothing plays).
template <typename Key>
int Animator::resolveState(const Key& state, int layer, int& stateIndex, const char* action) const {
    // Binding must come first: findStateLayer uses controller_ without a null check.
    if (!ensureBound()) {
        LogWarning("Animator on \"{}\" has no controller; cannot {} {}", gameObject().name(), action,
                   StateLabel(state));
        return -1;
    }
    int l = findStateLayer(state, layer, stateIndex);
    if (l < 0) LogWarning("Animator on \"{}\": {} not found (layer {})", gameObject().name(), StateLabel(state), layer);
    return l;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int stateIndex = -1;
    int l = resolveState(state, layer, stateIndex, "play");
    if (l >= 0) playOnLayer(l, stateIndex, normalizedTime);
}

void Animator::Play(int32_t stateHash, int layer, float normalizedTime) {
    int stateIndex = -1;
    int l = resolveState(stateHash, layer, stateIndex, "play");
    if (l >= 0) playOnLayer(l, stateIndex, normalizedTime);
}

// Makes the state current at once and drops any transition, including the state it was leading to.
// With the keep marker a state already playing goes on from its present time; with a finite time
// it restarts there, fresh, so an event exactly at that time can fire.
void Animator::playOnLayer(int layer, int state, float normalizedTime) {
    LayerPlayback& lp = layers_[layer];
    const int old = lp.current.state;
    lp.next = StatePlayback{};
    lp.transitionSeconds = 0;
    lp.transitionElapsed = 0;
    if (KeepsTime(normalizedTime)) {
        if (lp.current.state != state) lp.current = StatePlayback{state, 0.0, true};
    } else {
        lp.current = StatePlayback{state, std::isfinite(normalizedTime) ? normalizedTime : 0.0, true};
    }
    // Runs last, so the hooks already see the new state when they query the animator, and a hook
    // may call Play itself without its result being overwritten here.
    leftState(layer, old, state);
}

// The hook matches the plain state name on whichever layer leaves it; a name with a layer prefix
// is not split. Ids count up from 1 and are not reused after removal.
int Animator::AddStateExitHook(std::string_view state, StateExitHook hook) {
    const int id = nextExitHookId_++;
    exitHooks_.push_back(ExitHook{id, std::string(state), std::move(hook)});
    return id;
}

void Animator::RemoveStateExitHook(int id) {
    std::erase_if(exitHooks_, [id](const ExitHook& h) { return h.id == id; });
}

// Runs the hooks registered for the state just left. Restarting the same state does not count as
// leaving it, and a layer that had no state has nothing to leave.
void Animator::leftState(int layer, int oldState, int newState) {
    if (exitHooks_.empty() || oldState < 0 || oldState == newState || !controller_) return;
    const std::string& name =
        controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(oldState)].name;
    // By id, so a hook that adds or removes hooks leaves the walk sound.
    for (size_t i = 0; i < exitHooks_.size(); ++i) {
        if (exitHooks_[i].state != name) continue;
        // Called through a copy, since the hook may add or remove hooks, which can move or destroy
        // the stored one while it runs. The size is read again on each step, so a hook added
        // meanwhile is reached by this walk too.
        const StateExitHook hook = exitHooks_[i].hook;
        hook(*this, layer);
    }
}

// Turns the fraction into seconds using the authored length of the current state: 0.25 of a 2 s
// state gives a 0.5 s transition. The state's own speed is not taken into account.
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTime) {
    int stateIndex = -1;
    int l = resolveState(state, layer, stateIndex, "cross-fade to");
    if (l < 0) return;
    const StatePlayback& from = layers_[l].current;
    // With no current state the duration becomes 0, and startTransition then plays the target at
    // once.
    float sourceLength = from.state >= 0 ? controller_->layers()[l].states[from.state].length : 0.0f;
    startTransition(l, stateIndex, normalizedDuration * sourceLength, normalizedTime);
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float normalizedTime) {
    int stateIndex = -1;
    int l = resolveState(state, layer, stateIndex, "cross-fade to");
    if (l >= 0) startTransition(l, stateIndex, seconds, normalizedTime);
}

// Sets up the next state beside the current one, which stays current until advance has counted off
// the duration. A transition already under way is replaced: its target is dropped without an exit
// hook, because it never became current.
void Animator::startTransition(int layer, int state, float seconds, float normalizedTime) {
    LayerPlayback& lp = layers_[layer];
    bool keep = KeepsTime(normalizedTime);
    // Asking again for where the layer is already going changes nothing.
    if (keep && (lp.next.state >= 0 ? lp.next.state == state : lp.current.state == state)) return;
    // Written as a negation so that a NaN duration also switches at once. The keep marker becomes
    // 0 here, since playOnLayer would otherwise let an already current state run on instead of
    // starting it.
    if (!(seconds > 0) || lp.current.state < 0) {
        playOnLayer(layer, state, keep ? 0.0f : normalizedTime);
        return;
    }
    double start = keep || !std::isfinite(normalizedTime) ? 0.0 : normalizedTime;
    lp.next = StatePlayback{state, start, true};
    lp.transitionSeconds = seconds;
    lp.transitionElapsed = 0;
}

// Events are only queued while the layers advance and fire afterwards, so handlers run once all
// layers have their new times.
void Animator::Evaluate(float deltaSeconds) {
    advance(deltaSeconds);
    if (AnimSystem* system = Engine::Get().system<AnimSystem>()) system->DispatchEvents();
}

// Steps each layer in turn: first the current state, then the next one if a transition runs, then
// the transition clock. Negative speed or time plays backward.
void Animator::advance(float deltaSeconds) {
    if (!ensureBound()) return;
    float scaled = deltaSeconds * speed;
    // A zero step returns before touching any playback, so a paused animator keeps its fresh flag
    // and its start events still fire on the first real step.
    if (scaled == 0 || !std::isfinite(scaled)) return;
    const std::vector<AnimatorLayerDef>& defs = controller_->layers();
    for (size_t i = 0; i < layers_.size(); ++i) {
        LayerPlayback& lp = layers_[i];
        if (lp.current.state >= 0) advanceState(defs[i].states[lp.current.state], lp.current, scaled);
        if (lp.next.state < 0) continue;
        advanceState(defs[i].states[lp.next.state], lp.next, scaled);
        // The absolute value lets a transition finish during backward play too. The clock runs on
        // scaled time: at speed 2 a 0.5 s transition takes 0.25 s of the time passed in.
        lp.transitionElapsed += std::fabs(scaled);
        if (lp.transitionElapsed < lp.transitionSeconds) continue;
        const int old = lp.current.state;
        // The next state takes over with the time it has already gained, so it does not jump. With
        // 0.25 s to cover and steps of 0.1 s this happens on the third step, at 0.3 s.
        lp.current = lp.next;
        lp.next = StatePlayback{};
        lp.transitionSeconds = 0;
        lp.transitionElapsed = 0;
        // Comes after the swap and the reset, so the hooks find the layer in its new state and out
        // of the transition.
        leftState(static_cast<int>(i), old, lp.current.state);
    }
}

// Converts seconds to normalized time: 0.5 s at state speed 2 in a 4 s state adds 0.25. The time
// is not wrapped, so 2.25 means a quarter into the third pass, and it grows past 1 for states that
// do not loop.
void Animator::advanceState(const AnimatorStateDef& def, StatePlayback& playback, float deltaSeconds) {
    double delta = static_cast<double>(deltaSeconds) * def.speed / def.length;
    // A state with speed 0 leaves here still fresh, as nothing has been passed yet.
    if (delta == 0) return;
    double from = playback.time;
    double to = from + delta;
    queueEvents(def, from, to, playback.fresh);
    playback.fresh = false;
    playback.time = to;
}

// Each whole number of normalized time is one pass through the state, and an event at time t sits
// at pass + t. Every pass the step touches is tested; a state that does not loop has only pass 0,
// so its events are not repeated once the time is beyond 1.
void Animator::queueEvents(const AnimatorStateDef& def, double from, double to, bool includeFrom) {
    if (def.events.empty()) return;
    AnimSystem* system = Engine::Get().system<AnimSystem>();
    if (!system) return;
    double low = std::min(from, to);
    double high = std::max(from, to);
    // floor rather than truncation, so backward play below zero lands in the right pass: -0.25
    // belongs to pass -1.
    double firstPass = def.loop ? std::floor(low) : 0.0;
    double lastPass = def.loop ? std::floor(high) : 0.0;
    // Keeps the 32 passes nearest to the end of the step. Going from 0.5 to 100.2 spans passes 0
    // to 100, so it starts at 69; going backward the end is the low side, so the high passes are
    // cut instead.
    if (lastPass - firstPass >= kMaxPassesPerAdvance) {
        if (to > from)
            firstPass = lastPass - (kMaxPassesPerAdvance - 1);
        else
            lastPass = firstPass + (kMaxPassesPerAdvance - 1);
    }
    Ref<Animator> self(this);
    for (double pass = firstPass; pass <= lastPass; pass += 1.0) {
        for (const AnimationEventDef& e : def.events) {
            // The event lives inside the controller, so the shared pointer is handed over with it.
            if (EventInWindow(pass + e.time, from, to, includeFrom)) system->QueueEvent(self, controller_, e);
        }
    }
}

AnimatorStateInfo Animator::infoFor(int layer, const StatePlayback& playback) const {
    AnimatorStateInfo info;
    if (!controller_ || playback.state < 0) return info;
    const AnimatorLayerDef& l = controller_->layers()[layer];
    const AnimatorStateDef& def = l.states[playback.state];
    info.state = &def;
    info.layerName = l.name;
    info.normalizedTime = static_cast<float>(playback.time);
    info.length = def.length;
    info.speed = def.speed;
    info.loop = def.loop;
    info.shortNameHash = def.nameHash;
    info.fullPathHash = def.fullPathHash;
    info.tagHash = def.tagHash;
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (!ensureBound()) return {};
    // A wrong layer index is logged here, while IsInTransition just answers false for it.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        LogError("Animator on \"{}\": no layer {}", gameObject().name(), layer);
        return {};
    }
    return infoFor(layer, layers_[layer].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (!ensureBound()) return {};
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        LogError("Animator on \"{}\": no layer {}", gameObject().name(), layer);
        return {};
    }
    return infoFor(layer, layers_[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    // The result can be ignored: without a controller there are no layers, so the range check
    // below returns false.
    ensureBound();
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    return layers_[layer].next.state >= 0;
}

int Animator::layerCount() const {
    ensureBound();
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    return ensureBound() ? controller_->FindLayer(layerName) : -1;
}

bool Animator::HasState(int layer, int32_t stateHash) const {
    return ensureBound() && controller_->FindStateByHash(layer, stateHash) >= 0;
}

// Gathers the renderers once and reuses the list until one of its references reads as null, then
// gathers afresh. The later loop relies on this check when it dereferences them.
bool Animator::isVisible() const {
    bool stale = !renderersGathered_;
    for (const auto& r : renderers_) stale = stale || !r;
    if (stale) {
        renderersGathered_ = true;
        renderers_.clear();
        std::vector<Renderer*> found;
        gameObject().GetComponentsInChildren<Renderer>(found, true);
        for (Renderer* r : found) renderers_.emplace_back(r);
    }
    // Without renderers the answer is the flag set by OnBecameVisible and OnBecameInvisible, which
    // starts out true.
    if (renderers_.empty()) return visible_;
    for (const auto& r : renderers_)
        if (r->isVisible()) return true;
    return false;
}

bool Animator::advancesNow() const {
    if (!isActiveAndEnabled()) return false;
    // CullCompletely alone asks for visibility; the other two modes advance in any case, and the
    // short circuit spares them the renderer search.
    return cullingMode != AnimatorCullingMode::CullCompletely || isVisible();
}

// --- parameters ---

int Animator::checkParameter(int index, AnimatorParameterType type, const char* op) const {
    // Needs a valid index and a bound controller, both of which parameterIndex has established.
    // Returning -1 on a mismatch lets callers treat a wrong type like an unknown parameter.
    const AnimatorParameterDef& def = controller_->parameters()[index];
    if (def.type == type) return index;
    LogWarning("Animator on \"{}\": {} on parameter \"{}\", which is a {}", gameObject().name(), op, def.name,
               TypeName(def.type));
    return -1;
}

int Animator::parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const {
    int index = ensureBound() ? controller_->FindParameter(name) : -1;
    if (index < 0) {
        LogWarning("Animator on \"{}\": parameter \"{}\" does not exist", gameObject().name(), name);
        return -1;
    }
    return checkParameter(index, type, op);
}

int Animator::parameterIndex(int32_t hash, AnimatorParameterType type, const char* op) const {
    int index = ensureBound() ? controller_->FindParameterByHash(hash) : -1;
    if (index < 0) {
        LogWarning("Animator on \"{}\": parameter with hash {} does not exist", gameObject().name(), hash);
        return -1;
    }
    return checkParameter(index, type, op);
}

// Takes the index straight from parameterIndex, so -1 means the problem is already logged and
// nothing is written.
void Animator::setFloatAt(int index, float value, float dampTime, float deltaTime) {
    if (index < 0) return;
    ParameterValue& p = parameters_[index];
    // Without a positive damp time and step the value is set directly; the velocity is cleared so
    // that a later damped call does not start with old momentum.
    if (!(dampTime > 0) || !(deltaTime > 0)) {
        p.f = value;
        p.dampVelocity = 0;
        return;
    }
    // Critically damped approach towards the value (the usual smooth-damp step).
    float omega = 2.0f / dampTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) by a polynomial, which stays stable for large steps. From 0 towards 1
    // with damp time 0.5 and step 0.1, x is 0.4 and decay about 0.67; the value moves to about
    // 0.06 and the velocity to about 1.07, so it eases in.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = p.f - value;
    float temp = (p.dampVelocity + omega * change) * deltaTime;
    // The velocity carries over to the next call, so damping only works when the caller repeats
    // the call each step.
    p.dampVelocity = (p.dampVelocity - omega * temp) * decay;
    p.f = value + (change + temp) * decay;
}

void Animator::SetFloat(std::string_view name, float value) {
    setFloatAt(parameterIndex(name, AnimatorParameterType::Float, "SetFloat"), value, 0, 0);
}
void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    setFloatAt(parameterIndex(name, AnimatorParameterType::Float, "SetFloat"), value, dampTime, deltaTime);
}
void Animator::SetFloat(int32_t hash, float value) {
    setFloatAt(parameterIndex(hash, AnimatorParameterType::Float, "SetFloat"), value, 0, 0);
}
void Animator::SetFloat(int32_t hash, float value, float dampTime, float deltaTime) {
    setFloatAt(parameterIndex(hash, AnimatorParameterType::Float, "SetFloat"), value, dampTime, deltaTime);
}

void Animator::SetInteger(std::string_view name, int value) {
    int i = parameterIndex(name, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) parameters_[i].i = value;
}
void Animator::SetInteger(int32_t hash, int value) {
    int i = parameterIndex(hash, AnimatorParameterType::Int, "SetInteger");
    if (i >= 0) parameters_[i].i = value;
}

void Animator::SetBool(std::string_view name, bool value) {
    int i = parameterIndex(name, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) parameters_[i].b = value;
}
void Animator::SetBool(int32_t hash, bool value) {
    int i = parameterIndex(hash, AnimatorParameterType::Bool, "SetBool");
    if (i >= 0) parameters_[i].b = value;
}

// A trigger uses the bool slot of its parameter: SetTrigger raises it, ResetTrigger lowers it, and
// GetBool reads it.
void Animator::SetTrigger(std::string_view name) {
    int i = parameterIndex(name, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) parameters_[i].b = true;
}
void Animator::SetTrigger(int32_t hash) {
    int i = parameterIndex(hash, AnimatorParameterType::Trigger, "SetTrigger");
    if (i >= 0) parameters_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    int i = parameterIndex(name, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) parameters_[i].b = false;
}
void Animator::ResetTrigger(int32_t hash) {
    int i = parameterIndex(hash, AnimatorParameterType::Trigger, "ResetTrigger");
    if (i >= 0) parameters_[i].b = false;
}

float Animator::GetFloat(std::string_view name) const {
    int i = parameterIndex(name, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? parameters_[i].f : 0.0f;
}
float Animator::GetFloat(int32_t hash) const {
    int i = parameterIndex(hash, AnimatorParameterType::Float, "GetFloat");
    return i >= 0 ? parameters_[i].f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = parameterIndex(name, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? parameters_[i].i : 0;
}
int Animator::GetInteger(int32_t hash) const {
    int i = parameterIndex(hash, AnimatorParameterType::Int, "GetInteger");
    return i >= 0 ? parameters_[i].i : 0;
}
bool Animator::GetBool(std::string_view name) const {
    // Looks at the type first because parameterIndex would warn about a trigger being read as a
    // bool. An unknown name falls through to it and is reported there.
    int index = ensureBound() ? controller_->FindParameter(name) : -1;
    // Triggers read as bools too: set until reset.
    if (index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger)
        return parameters_[index].b;
    int i = parameterIndex(name, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && parameters_[i].b;
}
bool Animator::GetBool(int32_t hash) const {
    int index = ensureBound() ? controller_->FindParameterByHash(hash) : -1;
    if (index >= 0 && controller_->parameters()[index].type == AnimatorParameterType::Trigger)
        return parameters_[index].b;
    int i = parameterIndex(hash, AnimatorParameterType::Bool, "GetBool");
    return i >= 0 && parameters_[i].b;
}

// --- bones ---

Transform* Animator::GetBoneTransform(HumanBodyBones bone) {
    int index = static_cast<int>(bone);
    // Guards the array access below, since the enum value may come from a cast number. No
    // controller is needed for bones.
    if (index < 0 || index >= kHumanBoneCount) {
        LogError("Animator on \"{}\": {} is not a humanoid bone number", gameObject().name(), index);
        return nullptr;
    }
    if (Transform* cached = boneCache_[index].get()) return cached;
    // The first entry for the bone decides; later duplicates are not tried, even when its path
    // leads nowhere. An empty path means the animator's own transform.
    for (const HumanBoneBinding& b : bones) {
        if (b.bone != bone) continue;
        Transform* t = b.path.empty() ? &transform() : transform().Find(b.path);
        // A miss is not cached, so a child that appears later is found by the next call.
        if (!t) return nullptr;
        boneCache_[index] = Ref<Transform>(t);
        return t;
    }
    return nullptr;
}

// --- runner views ---

std::string Animator::currentStateName() const {
    // Layer 0 stands for the whole animator in these views; without a controller the name comes
    // from default info.
    AnimatorStateInfo info = ensureBound() && !layers_.empty() ? infoFor(0, layers_[0].current) : AnimatorStateInfo{};
    return std::string(info.name());
}

float Animator::currentNormalizedTime() const {
    return ensureBound() && !layers_.empty() ? static_cast<float>(layers_[0].current.time) : 0.0f;
}

}  // namespace engine
