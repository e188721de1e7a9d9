// The runner's `npc ID`: one NPC's roles and modes, where it is going, its timetable entry and room,
// and how much of it the game is drawing and stepping.
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/ScriptCommands.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/IsRendered.h"

namespace game {

namespace {

template <typename E>
std::string EnumText(E value) {
    const char* name = engine::TypeOf<E>().enumName(static_cast<int64_t>(value));
    return name ? name : fmt::format("{}", static_cast<int64_t>(value));
}

std::string Position(const engine::Vec3& p) {
    return fmt::format("[{:.2f}, {:.2f}, {:.2f}]", p.x, p.y, p.z);
}

// The active body of the ID first; else a switched-off one (sent away for the night, hidden by the
// crowd level, not come to school yet), which the runner reports as such.
CharacterAI* FindNpc(int id) {
    std::vector<CharacterStatus*> records;
    engine::Engine::Get().FindObjectsOfType(records, true);
    CharacterAI* inactive = nullptr;
    for (CharacterStatus* status : records) {
        if (status->ID != id) continue;
        auto* ai = status->gameObject().GetComponent<CharacterAI>();
        if (!ai) continue;
        if (ai->gameObject().activeInHierarchy()) return ai;
        if (!inactive) inactive = ai;
    }
    return inactive;
}

std::string StateLine(const CharacterAI& ai) {
    if (ai.gameObject().activeInHierarchy()) return "state in the scene";
    if (ai.isSleepDiss) return "state switched off: sent away for the night";
    return "state switched off";
}

std::string TargetLine(const CharacterAI& ai) {
    const engine::Transform* target = ai.Agent_Target.get();
    if (!target) return "target none";
    return fmt::format("target {} {}", target->gameObject().path(), Position(target->position()));
}

std::string TimetableLine(const CharacterAI& ai) {
    const CharacterAI_Time* timetable = ai.gameObject().GetComponent<CharacterAI_Time>();
    if (!timetable) return "timetable none";
    const int entry = timetable->NowState;
    if (entry < 0 || entry >= timetable->GetNextMoveCnt())
        return fmt::format("timetable entry -1 of {}", timetable->GetNextMoveCnt());
    return fmt::format("timetable entry {} of {} \"{}\"", entry, timetable->GetNextMoveCnt(),
                       timetable->GetAITitle(entry));
}

// What the game spends on the body: drawn and animated, hidden by distance, or dropped off screen.
std::string DetailLine(const CharacterAI& ai) {
    const engine::GameObject* mesh = ai.Mesh.get();
    const bool shown = !mesh || mesh->activeSelf();
    const auto* animator = ai.gameObject().GetComponent<engine::Animator>();
    const bool animated = animator && animator->enabled();
    const char* level = !shown ? "hidden" : animated ? "full" : "frozen";
    return fmt::format("detail {} | coarse {} x{}", level, ai.LoopControl ? "on" : "off", ai.LoopControlBai);
}

std::string VisibilityLine(const CharacterAI& ai) {
    const IsRendered* probe = ai.m_IsRendered.get();
    if (!probe) return "visible unknown (no probe)";
    return fmt::format("visible {}", probe->_isRendered ? "on screen" : "off screen");
}

std::string NpcCmd(const std::vector<std::string>& args, std::string& out) {
    if (args.size() != 1) return "usage: npc ID";
    int id = 0;
    const std::string& word = args[0];
    if (!engine::ParseWhole(word, id)) return "npc: the ID must be a whole number, got " + word;
    if (!engine::Engine::Exists()) return "npc: no engine";
    const CharacterAI* ai = FindNpc(id);
    if (!ai) return fmt::format("npc: no character with ID {} has a behaviour component", id);
    const CharacterStatus* status = ai->gameObject().GetComponent<CharacterStatus>();
    const std::string name = status && !status->Name.empty() ? status->Name : ai->gameObject().name();
    out += fmt::format("npc {} \"{}\" {} at {}\n", id, name, ai->gameObject().path(),
                       Position(ai->transform().position()));
    out += StateLine(*ai) + "\n";
    out += fmt::format("purpose {}\nmove {}\naction {}\n", EnumText(ai->isPurposeMode), EnumText(ai->isMoveMode),
                       EnumText(ai->isActionMode));
    out += TargetLine(*ai) + "\n";
    out += TimetableLine(*ai) + "\n";
    out += fmt::format("room {}\n", EnumText(ai->isRoom));
    out += VisibilityLine(*ai) + "\n";
    out += DetailLine(*ai) + "\n";
    return {};
}

}  // namespace

KV_REGISTER_COMMAND("npc",
                    "npc ID: an NPC's purpose, move and action modes, target, timetable entry, room, "
                    "visibility and level of detail",
                    NpcCmd);

}  // namespace game
