/*
 * Builds the status text in one sweep over the behaviour components, inactive ones included, then
 * prints the move modes that occur. Each NPC in the scene adds to exactly one mode slot, so the
 * mode counts sum to the NPC total, while the figures after them can overlap. Nothing is cached
 * between calls.
 */
#include "game/npc/NpcCensus.h"

#include <array>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/GameObject.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

// More than any move mode the behaviour component knows; larger values are counted as "other".
constexpr size_t kModeSlots = 64;

}  // namespace

// Having the Sit ability is not enough, it must be running; a switched-off body never counts as
// seated.
bool NpcCensus::IsSeated(const CharacterAI& ai) {
    const auto* sit = ai.gameObject().GetComponent<PlayerRig::Abilities::Sit>();
    return ai.gameObject().activeInHierarchy() && sit && sit->m_Active;
}

// Playing an eating or drinking animation (a meal at the desk, food from the pocket, a cup).
bool NpcCensus::IsEating(const CharacterAI& ai) {
    const auto* anime = ai.gameObject().GetComponent<PlayerRig::Abilities::GenericAnime>();
    if (!ai.gameObject().activeInHierarchy() || !anime || !anime->m_Active) return false;
    const std::string& upper = anime->m_UpperBodyStateName;
    // Searching backwards from position 0 makes this a prefix test: "eat_bread" matches, "repeat"
    // does not.
    return upper.rfind("eat", 0) == 0 || upper.rfind("drink", 0) == 0;
}

std::string NpcCensus::StatusText() {
    if (!engine::Engine::Exists()) return "npcs 0";
    std::vector<CharacterAI*> all;
    engine::Engine::Get().FindObjectsOfType(all, true);
    std::array<int, kModeSlots + 1> counts{};
    int npcs = 0;
    int seen = 0;
    int fighting = 0;
    int fleeing = 0;
    int escorting = 0;
    int seated = 0, eating = 0, asleep = 0;
    for (const CharacterAI* ai : all) {
        // The playable bodies carry a behaviour component too; they are not NPCs.
        if (ai->isPlayerChara) continue;
        // Inactive bodies leave the loop here, so they are missing from the NPC total and from
        // each figure except the sleep count.
        if (!ai->gameObject().activeInHierarchy()) {
            asleep += ai->isSleepDiss ? 1 : 0;
            continue;
        }
        seated += IsSeated(*ai) ? 1 : 0;
        eating += IsEating(*ai) ? 1 : 0;
        ++npcs;
        fighting += ai->isAttacker();
        fleeing += ai->isMoveMode == CharacterAI::MoveMode::Runaway;
        escorting += ai->DefendHuman && ai->DefendCharacter;
        const auto mode = static_cast<size_t>(ai->isMoveMode);
        // The array has one slot more than kModeSlots for values out of range: mode 3 goes to slot
        // 3, mode 70 to slot 64.
        ++counts[mode < kModeSlots ? mode : kModeSlots];
        if (const IsRendered* probe = ai->m_IsRendered.get(); probe && probe->_isRendered) ++seen;
    }
    // The total covers active NPCs only, so this short form is also returned when all of them are
    // asleep.
    if (npcs == 0) return "npcs 0";
    const engine::TypeInfo& modes = engine::TypeOf<CharacterAI::MoveMode>();
    std::string text = fmt::format("npcs {} (", npcs);
    bool first = true;
    for (size_t i = 0; i <= kModeSlots; ++i) {
        if (counts[i] == 0) continue;
        // A mode below 64 without a reflected name is printed as "other" too, as an entry of its
        // own.
        const char* name = i < kModeSlots ? modes.enumName(static_cast<int64_t>(i)) : nullptr;
        text += fmt::format("{}{} {}", first ? "" : ", ", name ? name : "other", counts[i]);
        first = false;
    }
    return text + fmt::format("), on screen {}, seated {}, eating {}, gone to sleep {}, fighting {}, fleeing {}, escorting {}",
                              seen, seated, eating, asleep, fighting, fleeing, escorting);
}

}  // namespace game
