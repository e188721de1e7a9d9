#pragma once
// What the runner shows of talk: the open choice (its title and rows) and the lines now up in the
// speech bubbles (speaker and text).
#include <string>

namespace game {

class SystemManager;

class TalkStatus {
public:
    // " | choice "title" 1:row 2:row" while a list or the talk menu waits, then " | said Name: "line""
    // for each bubble that holds a line; empty when there is neither.
    static std::string Segment(const SystemManager& world);
    // The open list alone: its title and rows, or the talk menu's commands.
    static std::string OpenChoice(const SystemManager& world);
    // The lines up in the bubbles, as "Name: "line"" joined by "; ".
    static std::string Bubbles(const SystemManager& world);
};

}  // namespace game
