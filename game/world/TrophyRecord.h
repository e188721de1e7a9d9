#pragma once
// The stored form of a mission row, described once: the table gives each stored value its type, name
// (the row's member of the same name) and default, in the stored order. Whether the title is hidden
// until cleared is authored with the scene and not stored.
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/world/Trophy.h"

namespace game {

struct TrophyRecord {
    // X(type, name, default)
#define KV_TROPHY_RECORD(X)              \
    X(Trophy::ID, tID, Trophy::ID::None) \
    X(bool, Clear, false)                \
    X(bool, Skip, false)

#define KV_STORED_MEMBER(type, name, def) type name = def;
    KV_TROPHY_RECORD(KV_STORED_MEMBER)
#undef KV_STORED_MEMBER

    bool operator==(const TrophyRecord&) const = default;
    static void Reflect(engine::RecordReflector<TrophyRecord>& r);

    static TrophyRecord From(const Trophy& row);
};

}  // namespace game
