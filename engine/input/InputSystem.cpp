/*
 * Collects input reports as they arrive and turns them into one steady picture per frame. Apart
 * from axis scales, which act at once, reports wait as pending state until OnFrameBegin copies
 * them into what readers see. Buttons and keys go through Edges, which queues up to two changes,
 * while axes, pointer and tilt keep just the latest value. Named entries come into being when
 * first pressed or set; reading an unknown name creates nothing.
 */
#include "engine/input/InputSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

KV_REGISTER_SYSTEM(InputSystem);

namespace {
// Float sums of frame times land a hair short of the hold's length.
constexpr float kHoldEpsilon = 1e-4f;
}  // namespace

void InputSystem::Edges::Press() {
    // Repeated presses are dropped, so pending counts real changes only. An even count means held
    // equals raw, an odd one that they differ, and folding 2 back to 1 keeps that true: two quick
    // taps count 1, 2, 1, 2.
    if (raw) return;
    raw = true;
    // More than two pending changes fold into the last state: a burst of taps is one tap.
    pending = pending >= 2 ? pending - 1 : pending + 1;
}

void InputSystem::Edges::Release() {
    if (!raw) return;
    raw = false;
    pending = pending >= 2 ? pending - 1 : pending + 1;
}

// One change per snapshot, so a press and its release between two frames read as a frame down
// followed by a frame up.
void InputSystem::Edges::Snapshot() {
    down = false;
    up = false;
    if (pending == 0) return;
    --pending;
    held = !held;
    down = held;
    up = !held;
}

InputSystem::InputSystem() {
    holds_.reserve(8);
    pulsed_.reserve(4);
}

void InputSystem::OnFrameBegin() {
    // Holds run before the buttons' snapshot, so a release that falls due shows in this same
    // frame.
    runHolds(Time::unscaledDeltaTime());
    for (auto& [name, edges] : buttons_) edges.Snapshot();
    // Pulses live for the frame after they were given, then read 0 again (unless pulsed anew).
    for (size_t i = 0; i < pulsedLive_; ++i) axisEntry(pulsed_[i].first).pending = 0;
    // The live pulses stand at the front, with newer ones appended behind them. Zeroing the old
    // before writing the new lets a name pulsed in two frames running keep its new value.
    pulsed_.erase(pulsed_.begin(), pulsed_.begin() + static_cast<std::ptrdiff_t>(pulsedLive_));
    for (const auto& [name, value] : pulsed_) axisEntry(name).pending = value;
    pulsedLive_ = pulsed_.size();
    for (auto& [name, a] : axes_) a.value = a.pending;
    pointerHeld_ = pendingPointerHeld_;
    pointerPosition_ = pendingPointerPosition_;
    for (Edges& k : keys_) k.Snapshot();
    acceleration_ = pendingAcceleration_;
}

void InputSystem::PointerDown(const Vec2& at) {
    pendingPointerHeld_ = true;
    pendingPointerPosition_ = at;
}

void InputSystem::PointerMove(const Vec2& at) {
    pendingPointerPosition_ = at;
}

void InputSystem::PointerUp() {
    pendingPointerHeld_ = false;
}

void InputSystem::PulseAxis(std::string_view name, float value) {
    // Two pulses of one name before a snapshot do not add up: the later one wins.
    pulsed_.emplace_back(std::string(name), value);
}

void InputSystem::runHolds(float dt) {
    size_t i = 0;
    while (i < holds_.size()) {
        holds_[i].remaining -= dt;
        if (holds_[i].remaining > kHoldEpsilon) {
            ++i;
            continue;
        }
        ReleaseButton(holds_[i].button);
        // The last hold takes the finished one's place, and i stays put so that it gets its turn
        // too.
        if (i + 1 != holds_.size()) holds_[i] = std::move(holds_.back());
        holds_.pop_back();
    }
}

InputSystem::Edges& InputSystem::buttonEntry(std::string_view name) {
    auto it = buttons_.find(name);
    if (it == buttons_.end()) it = buttons_.emplace(std::string(name), Edges{}).first;
    return it->second;
}

InputSystem::Axis& InputSystem::axisEntry(std::string_view name) {
    auto it = axes_.find(name);
    if (it == axes_.end()) it = axes_.emplace(std::string(name), Axis{}).first;
    return it->second;
}

void InputSystem::PressButton(std::string_view name) {
    buttonEntry(name).Press();
}

void InputSystem::ReleaseButton(std::string_view name) {
    auto it = buttons_.find(name);
    if (it != buttons_.end()) it->second.Release();
}

void InputSystem::HoldButton(std::string_view name, float seconds) {
    for (Hold& h : holds_) {
        if (h.button != name) continue;
        // The new time replaces the rest: with 0.5 seconds left, a hold of 1 leaves 1, not 1.5.
        h.remaining = seconds;
        return;
    }
    PressButton(name);
    holds_.push_back({std::string(name), seconds});
}

const InputSystem::Edges* InputSystem::button(std::string_view name) const {
    auto it = buttons_.find(name);
    return it == buttons_.end() ? nullptr : &it->second;
}

void InputSystem::SetAxis(std::string_view name, float value) {
    // NaN or infinity would spread into whatever the game computes from the axis, so it reads as
    // centred.
    axisEntry(name).pending = std::isfinite(value) ? value : 0;
}

void InputSystem::SetAxisScale(std::string_view name, float scale) {
    axisEntry(name).scale = std::isfinite(scale) ? scale : 1;
}

const InputSystem::Axis* InputSystem::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? nullptr : &it->second;
}

void InputSystem::PressKey(KeyCode key) {
    if (key < KeyCode::Count) keys_[static_cast<size_t>(key)].Press();
}

void InputSystem::ReleaseKey(KeyCode key) {
    if (key < KeyCode::Count) keys_[static_cast<size_t>(key)].Release();
}

}  // namespace engine
