#pragma once
// What the runner reads of the world: the status line of `play`, the clock for `until` and the
// player's body for `warp`. Every call is safe without a world scene (it says so).
#include <string>

namespace app {

class WorldStatus {
public:
    // True while a world manager runs.
    static bool InWorld();
    // The clock in game seconds since midnight (0 without a world).
    static float GameTime();
    // The game day (counting from 0; 0 without a world).
    static int Day();
    // "day 1 Mon 07:21 | place SchoolOut | money 500 | music main_Morning | sky 0 day".
    static std::string Line();
    // True when the world's clock line shows this hour (it is rebuilt every few frames).
    static bool ClockLineShowsHour(int hour);
    // "HH:MM" to seconds since midnight; false for anything else (hours 0..24, minutes 0..59).
    static bool ParseClock(const std::string& text, float& seconds);
    // Moves the player's body; false with `error` set without a world or a body.
    static bool Warp(float x, float y, float z, std::string& error);
};

}  // namespace app
