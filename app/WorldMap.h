#pragma once
// A top-down picture of the world scene: floors, walls and buildings from the box colliders, the
// place boxes outlined and labelled, the player as an arrow, every character as a dot and the clock
// line in a corner. North (+z) is up.
#include <string>

namespace app {

class WorldMap {
public:
    // Writes a PNG; false with `error` set when there is no world or the file cannot be written.
    static bool Draw(const std::string& file, std::string& error);
};

}  // namespace app
