#include "game/npc/NpcCensus.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

// More than any move mode the behaviour component knows; larger values are counted as "other".
constexpr size_t kModeSlots = 64;

}  // namespace

std::string NpcCensus::StatusText() {
    if (!engine::Engine::Exists()) return "npcs 0";
    std::vector<CharacterAI*> all;
    engine::Engine::Get().FindObjectsOfType(all);
    std::array<int, kModeSlots + 1> counts{};
    int npcs = 0;
    int seen = 0;
    int fighting = 0;
    int fleeing = 0;
    int escorting = 0;
    for (const CharacterAI* ai : all) {
        // The playable bodies carry a behaviour component too; they are not NPCs.
        if (ai->isPlayerChara) continue;
        ++npcs;
        fighting += ai->isAttacker();
        fleeing += ai->isMoveMode == CharacterAI::MoveMode::Runaway;
        escorting += ai->DefendHuman && ai->DefendCharacter;
        const auto mode = static_cast<size_t>(ai->isMoveMode);
        ++counts[mode < kModeSlots ? mode : kModeSlots];
        if (const IsRendered* probe = ai->m_IsRendered.get(); probe && probe->_isRendered) ++seen;
    }
    if (npcs == 0) return "npcs 0";
    const engine::TypeInfo& modes = engine::TypeOf<CharacterAI::MoveMode>();
    std::string text = fmt::format("npcs {} (", npcs);
    bool first = true;
    for (size_t i = 0; i <= kModeSlots; ++i) {
        if (counts[i] == 0) continue;
        const char* name = i < kModeSlots ? modes.enumName(static_cast<int64_t>(i)) : nullptr;
        text += fmt::format("{}{} {}", first ? "" : ", ", name ? name : "other", counts[i]);
        first = false;
    }
    return text + fmt::format("), on screen {}, fighting {}, fleeing {}, escorting {}", seen, fighting, fleeing,
                              escorting);
}

}  // namespace game
