#pragma once
// Counts of the world's NPCs for the runner's status line: how many are in each move mode and how
// many a camera sees. It looks at every behaviour component once per call, so it is for status
// lines and tools, never for per-frame work.
#include <string>

namespace game {

class CharacterAI;

class NpcCensus {
public:
    // "npcs 12 (Goto 3, Idle 9), on screen 4, seated 2, eating 1, gone to sleep 0, fighting 0,
    // fleeing 1, escorting 0"; "npcs 0" when there are none. The NPCs sent away for the night count
    // only as gone to sleep.
    static std::string StatusText();
    static bool IsSeated(const CharacterAI& ai);
    static bool IsEating(const CharacterAI& ai);
};

}  // namespace game
