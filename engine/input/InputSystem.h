#pragma once
// The state behind the touch-control rig and the device input. Presses, releases, axis values,
// keys and tilt may arrive at any time (touch buttons, joysticks, runner commands); the frame
// reads a snapshot taken at its start, so "went down" and "went up" each read true for exactly
// one frame, and a press and release between two frames still shows as one frame down.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class InputSystem : public EngineSystem {
public:
    InputSystem();

    void OnFrameBegin() override;
    int order() const override { return kOrderInput; }

    // Edges of one button or key, kept between snapshots.
    struct Edges {
        bool raw = false;     // the latest state the source reported
        uint8_t pending = 0;  // state changes not yet taken into a snapshot
        bool held = false;
        bool down = false;
        bool up = false;

        void Press();
        void Release();
        void Snapshot();
    };

    struct Axis {
        float pending = 0;
        float value = 0;
        float scale = 1;
    };

    // The touch rig: named virtual buttons and axes.
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);
    // Presses now and releases once `seconds` of real time have passed.
    void HoldButton(std::string_view name, float seconds);
    const Edges* button(std::string_view name) const;
    void SetAxis(std::string_view name, float value);
    void SetAxisScale(std::string_view name, float scale);
    const Axis* axis(std::string_view name) const;

    // Keyboard and device.
    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);
    const Edges& key(KeyCode key) const { return keys_[static_cast<size_t>(key)]; }
    void SetAcceleration(const Vec3& g) { pendingAcceleration_ = g; }
    const Vec3& acceleration() const { return acceleration_; }

    // The pointer (the mouse, or the first touch): pressed at a screen point, moved while held, let go.
    // Read from the frame's snapshot; a touch counts while the pointer is held.
    void PointerDown(const Vec2& at);
    void PointerMove(const Vec2& at);
    void PointerUp();
    bool pointerHeld() const { return pointerHeld_; }
    // Held as the next snapshot will read it (a script's press before any frame has passed).
    bool pendingPointerHeldForScript() const { return pendingPointerHeld_; }
    const Vec2& pointerPosition() const { return pointerPosition_; }
    // Sets an axis for the next frame only (a pointer's movement in "Mouse X").
    void PulseAxis(std::string_view name, float value);

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    template <typename V>
    using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

    struct Hold {
        std::string button;
        float remaining = 0;
    };

    Edges& buttonEntry(std::string_view name);
    Axis& axisEntry(std::string_view name);
    void runHolds(float dt);

    NameMap<Edges> buttons_;
    NameMap<Axis> axes_;
    std::array<Edges, kKeyCodeCount> keys_{};
    std::vector<Hold> holds_;
    bool pendingPointerHeld_ = false;
    bool pointerHeld_ = false;
    Vec2 pendingPointerPosition_{0, 0};
    Vec2 pointerPosition_{0, 0};
    // Axes pulsed for one frame: set at the next snapshot, back to 0 at the one after.
    std::vector<std::pair<std::string, float>> pulsed_;
    size_t pulsedLive_ = 0;
    Vec3 pendingAcceleration_{0, 0, -1};
    Vec3 acceleration_{0, 0, -1};
};

}  // namespace engine
