#pragma once
// The stored form of a mission row: identifier, cleared, hidden, in that order. Whether the title is
// hidden until cleared is authored with the scene and not stored.
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/world/Trophy.h"

namespace game {

struct TrophyRecord {
    Trophy::ID tID = Trophy::ID::None;
    bool Clear = false;
    bool Skip = false;

    bool operator==(const TrophyRecord&) const = default;
    static void Reflect(engine::RecordReflector<TrophyRecord>& r);

    static TrophyRecord From(const Trophy& row) { return TrophyRecord{row.tID, row.Clear, row.Skip}; }
};

}  // namespace game
