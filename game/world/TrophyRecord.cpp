/*
 * Expands the header's field table twice, once to reflect the stored values and once to copy them
 * from a live row, so both follow the table.
 */
#include "game/world/TrophyRecord.h"

namespace game {

void TrophyRecord::Reflect(engine::RecordReflector<TrophyRecord>& r) {
#define KV_STORED_FIELD(type, name, def) r.field(#name, &TrophyRecord::name);
    KV_TROPHY_RECORD(KV_STORED_FIELD)
#undef KV_STORED_FIELD
}

TrophyRecord TrophyRecord::From(const Trophy& row) {
    TrophyRecord r;
#define KV_STORED_FROM(type, name, def) r.name = row.name;
    KV_TROPHY_RECORD(KV_STORED_FROM)
#undef KV_STORED_FROM
    return r;
}

}  // namespace game
