#pragma once
// Keyboard and device input: keys, the keyboard axes "Horizontal" and "Vertical" (arrows or
// W A S D), the button "Jump" (space) and the device's acceleration in g. Read from the snapshot
// taken at the start of the frame.
#include <string_view>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // -1, 0 or 1; unknown axis names read 0.
    static float GetAxis(std::string_view name);
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    // In g; a phone lying flat reads (0, 0, -1).
    static Vec3 acceleration();
    // The pointer in screen pixels (x from the left, y from the bottom), whether button 0 (the
    // primary button or a touch) is held, and how many touches there are (1 while the pointer is held).
    static Vec2 mousePosition();
    static bool GetMouseButton(int button);
    static int touchCount();

    // What the device reports (the runner's key and tilt commands, tests).
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetAcceleration(const Vec3& g);
};

}  // namespace engine
