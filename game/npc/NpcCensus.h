#pragma once
// Counts of the world's NPCs for the runner's status line: how many are in each move mode and how
// many a camera sees. It looks at every behaviour component once per call, so it is for status
// lines and tools, never for per-frame work.
#include <string>

namespace game {

class NpcCensus {
public:
    // "npcs 12 (Goto 3, Idle 9), on screen 4, fighting 0, fleeing 1, escorting 0"; "npcs 0" when
    // there are none.
    static std::string StatusText();
};

}  // namespace game
