#pragma once
// A top-down picture of the active scene: floors, walls and buildings from the box colliders and the
// cars as boxes along their heading; in the world scene also the place boxes outlined and labelled,
// the player as an arrow, every character as a dot and the clock line in a corner. North (+z) is up.
#include <string>

namespace app {

class WorldMap {
public:
    // Writes a PNG; false with `error` set when the file cannot be written.
    static bool Draw(const std::string& file, std::string& error);
};

}  // namespace app
