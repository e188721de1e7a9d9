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
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/EntryPlacement.h"
#include "game/npc/IsRendered.h"
#include "game/npc/StudentManager.h"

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

// Where the running entry sends the NPC and how far off it stands.
std::string PlacementLine(const CharacterAI& ai) {
    const EntryPlacement::Judgement j = EntryPlacement::Judge(ai);
    if (!j.goal) return "goal none";
    const char* where = j.atGoal ? "there" : j.walking ? "on the way" : "away";
    return fmt::format("goal {} {} distance {:.2f} m, {}", j.goal->gameObject().path(), Position(j.goal->position()),
                       j.distance, where);
}

// How physics treats the body: moved by the simulation, moved by the game, or held in place.
std::string BodyLine(const CharacterAI& ai) {
    const engine::Rigidbody* rb = ai.gameObject().GetComponent<engine::Rigidbody>();
    if (!rb) return "body none";
    if (!ai.gameObject().activeInHierarchy()) return "body switched off with its object";
    if (engine::HasConstraint(rb->constraints, engine::RigidbodyConstraints::FreezeAll)) return "body frozen";
    if (rb->isKinematic) return "body kinematic";
    return rb->IsSimulated() ? "body simulated" : "body dynamic but not simulated";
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

// Health and shield, and whether the body stands, lies limp, lies frozen where it died, or is dead.
std::string HealthLine(const CharacterAI& ai) {
    const auto* health = ai.gameObject().GetComponent<PlayerRig::Health>();
    if (!health) return "health none";
    const auto* ragdoll = ai.gameObject().GetComponent<RagdollGenerater>();
    const bool limp = ragdoll && ragdoll->isRagDoll;
    const char* state = ragdoll && ragdoll->isRagDollDestroy ? "frozen" : limp ? "limp" : "up";
    return fmt::format("health {:.1f} shield {:.1f} {}{}", health->m_CurrentHealth, health->m_CurrentShield,
                       health->m_CurrentHealth <= 0 ? "dead, " : "", state);
}

// The seat in use and the place claimed on it, and the abilities running.
std::string SeatLine(const CharacterAI& ai) {
    const auto* sit = ai.gameObject().GetComponent<PlayerRig::Abilities::Sit>();
    const SitObject* seat = sit && sit->m_Active ? sit->m_SitObject.get() : nullptr;
    const auto* controller = ai.gameObject().GetComponent<PlayerRig::RigidbodyCharacterController>();
    const std::string running = controller ? controller->ActiveAbilityNames() : std::string();
    if (!seat) return fmt::format("seat none\nabilities [{}]", running);
    return fmt::format("seat {} place {} {}\nabilities [{}]", seat->gameObject().path(), sit->Sitting,
                       sit->isSat ? "seated" : "sitting down", running);
}

// The four latest attackers, newest first ("-" for an empty slot).
std::string AttackersLine(const CharacterAI& ai) {
    std::string line = "attackers";
    for (const auto& attacker : ai.m_Attacker) line += " " + (attacker ? attacker->name() : std::string("-"));
    return line;
}

// The character escorted, the escort's goals, ducking, and the mood marks shown over the head.
std::string EscortLine(const CharacterAI& ai) {
    const engine::GameObject* escorted = ai.DefendHuman ? ai.DefendCharacter.get() : nullptr;
    std::string goals;
    if (ai.isDefendCharaDrive) goals += " drive";
    if (ai.isDefendCharaSit) goals += " sit";
    if (ai.isDefendCharaSleep) goals += " sleep";
    if (ai.isDefendCharaOrder) goals += " order";
    std::string marks;
    auto mark = [&](const engine::Ref<engine::GameObject>& m, const char* name) {
        if (m && m->activeSelf()) marks += std::string(marks.empty() ? "" : " ") + name;
    };
    mark(ai.m_ParticleHeart, "heart");
    mark(ai.m_ParticleAnger, "anger");
    mark(ai.m_ParticleFun, "fun");
    return fmt::format("escorts {}{}{} | ducking {} | marks [{}]", escorted ? escorted->name() : "nobody",
                       escorted && ai.DefendReturned ? " (defends)" : "", goals.empty() ? "" : " goals" + goals,
                       ai.isDucking ? "yes" : "no", marks);
}

// The props handed to the NPC (where each is: a hand, a seat), and its hunger.
std::string PropsLine(const CharacterAI& ai) {
    std::string list;
    for (const engine::Ref<engine::GameObject>& prop : ai.WillDestoryObj) {
        const engine::GameObject* go = prop.get();
        if (!go || !go->activeSelf()) continue;
        const engine::Transform* at = go->transform().parent();
        list += fmt::format("{}{} on {}", list.empty() ? "" : ", ", go->name(), at ? at->gameObject().name() : "nothing");
    }
    const CharacterStatus* status = ai.gameObject().GetComponent<CharacterStatus>();
    return fmt::format("props [{}]\nhunger {}", list, status ? status->Hungry : 0);
}

// The NPC of an ID word, or the error that names what is wrong with it.
const CharacterAI* NpcOfWord(const char* command, const std::string& word, std::string& error) {
    int id = 0;
    if (!engine::ParseWhole(word, id)) {
        error = fmt::format("{}: the ID must be a whole number, got {}", command, word);
        return nullptr;
    }
    if (!engine::Engine::Exists()) {
        error = fmt::format("{}: no engine", command);
        return nullptr;
    }
    const CharacterAI* ai = FindNpc(id);
    if (!ai) error = fmt::format("{}: no character with ID {} has a behaviour component", command, id);
    return ai;
}

std::string NpcCmd(const std::vector<std::string>& args, std::string& out) {
    if (args.size() != 1) return "usage: npc ID";
    std::string error;
    const CharacterAI* ai = NpcOfWord("npc", args[0], error);
    if (!ai) return error;
    int id = 0;
    engine::ParseWhole(args[0], id);
    const CharacterStatus* status = ai->gameObject().GetComponent<CharacterStatus>();
    const std::string name = status && !status->Name.empty() ? status->Name : ai->gameObject().name();
    out += fmt::format("npc {} \"{}\" {} at {}\n", id, name, ai->gameObject().path(),
                       Position(ai->transform().position()));
    out += StateLine(*ai) + "\n";
    out += fmt::format("purpose {}\nmove {}\naction {}\n", EnumText(ai->isPurposeMode), EnumText(ai->isMoveMode),
                       EnumText(ai->isActionMode));
    out += TargetLine(*ai) + "\n";
    out += TimetableLine(*ai) + "\n";
    out += PlacementLine(*ai) + "\n";
    out += fmt::format("room {}\n", EnumText(ai->isRoom));
    out += VisibilityLine(*ai) + "\n";
    out += DetailLine(*ai) + "\n";
    out += BodyLine(*ai) + "\n";
    out += HealthLine(*ai) + "\n";
    out += SeatLine(*ai) + "\n";
    out += AttackersLine(*ai) + "\n";
    out += EscortLine(*ai) + "\n";
    out += PropsLine(*ai) + "\n";
    return {};
}

// Each NPC stands where its running timetable entry sends it (its seat, its lectern, its home, the
// room of its lesson); the error lists the ones that do not.
std::string ExpectPlaced(const std::vector<std::string>& args, std::string&) {
    if (args.empty()) return "usage: expectplaced ID [ID...]";
    std::string missing;
    for (const std::string& word : args) {
        std::string error;
        const CharacterAI* ai = NpcOfWord("expectplaced", word, error);
        if (!ai) return error;
        if (!ai->gameObject().activeInHierarchy()) {
            missing += fmt::format("; {} is switched off", word);
            continue;
        }
        const EntryPlacement::Judgement j = EntryPlacement::Judge(*ai);
        if (j.atGoal) continue;
        missing += fmt::format("; {} \"{}\" stands {:.2f} m from {}", word, ai->AItitle, j.distance,
                               j.goal->gameObject().path());
    }
    if (missing.empty()) return {};
    return "expectplaced: not where the timetable sends them" + missing;
}

bool CensusCount(const StudentManager::Whereabouts& w, const std::string& key, int& count) {
    const std::pair<const char*, int> counts[] = {{"class", w.inClass}, {"lunch", w.atLunch}, {"clubs", w.inClub},
                                                  {"way", w.onTheWay},  {"home", w.atHome},   {"elsewhere", w.other},
                                                  {"placed", w.placed}, {"active", w.active}};
    for (const auto& [name, value] : counts) {
        if (key != name) continue;
        count = value;
        return true;
    }
    return false;
}

// `expectcensus way 0`, `expectcensus placed 95%`: a count of the students' census, exactly or as the
// least share of the active students.
std::string ExpectCensus(const std::vector<std::string>& args, std::string&) {
    constexpr const char* kUsage = "usage: expectcensus class|lunch|clubs|way|home|elsewhere|placed|active N|P%";
    if (args.size() != 2) return kUsage;
    const StudentManager* roster = StudentManager::Instance();
    if (!roster) return "expectcensus: the scene has no roster";
    const StudentManager::Whereabouts w = roster->CountWhereabouts();
    int count = 0;
    if (!CensusCount(w, args[0], count)) return kUsage;
    std::string number = args[1];
    const bool share = !number.empty() && number.back() == '%';
    if (share) number.pop_back();
    int wanted = 0;
    if (!engine::ParseWhole(number, wanted) || wanted < 0 || (share && wanted > 100)) return kUsage;
    const std::string text = StudentManager::StatusText();
    if (!share) {
        if (count == wanted) return {};
        return fmt::format("expectcensus: {} is {}, not {} ({})", args[0], count, wanted, text);
    }
    if (count * 100 >= wanted * w.active) return {};
    return fmt::format("expectcensus: {} is {} of {} active students, under {}% ({})", args[0], count, w.active, wanted,
                       text);
}

}  // namespace

KV_REGISTER_COMMAND("npc",
                    "npc ID: an NPC's purpose, move and action modes, target, timetable entry, room, "
                    "visibility, level of detail, health, seat and running abilities, attackers, escort, ducking and marks",
                    NpcCmd);

KV_REGISTER_COMMAND("expectplaced",
                    "expectplaced ID [ID...]: fails unless each NPC stands where its timetable entry sends it",
                    ExpectPlaced);
KV_REGISTER_COMMAND("expectcensus",
                    "expectcensus class|lunch|clubs|way|home|elsewhere|placed|active N|P%: fails unless the "
                    "students' census shows that count, or at least that share of the active students",
                    ExpectCensus);

}  // namespace game
