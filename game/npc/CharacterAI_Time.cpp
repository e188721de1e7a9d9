/*
 * Runs an NPC's timetable against the game clock. Start takes the list from a schedule set if
 * there is one, and Next is the step: KeepRule decides whether the running entry goes on,
 * otherwise the list is scanned for the first open entry. StartEntry hands that entry to the
 * CharacterAI through CopyInto, settles where the body stands and then records it in NowState.
 * SetComplete marks the running entry, which KeepRule and the scan read on later steps. NowState
 * is -1 while nothing runs.
 */
#include "game/npc/CharacterAI_Time.h"

#include <string_view>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Set.h"
#include "game/npc/TitleWords.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterAI_Time);

namespace {

// Gives null for a missing list, an empty list or an empty first reference, so the caller has one
// case to test.
engine::Transform* FirstPoint(const TimetableEntry::TransformList* points) {
    return points && !points->empty() ? (*points)[0].get() : nullptr;
}

engine::Transform* LastPoint(const TimetableEntry::TransformList* points) {
    return points && !points->empty() ? points->back().get() : nullptr;
}

}  // namespace

void CharacterAI_Time::Reflect(engine::Reflector<CharacterAI_Time>& r) {
    r.field("Setumei", &CharacterAI_Time::Setumei)
        .field("m_CharaAI", &CharacterAI_Time::m_CharaAI)
        .field("nextMove", &CharacterAI_Time::nextMove)
        .field("NowState", &CharacterAI_Time::NowState)
        .field("m_CharacterAI_Set", &CharacterAI_Time::m_CharacterAI_Set)
        .field("cnt", &CharacterAI_Time::cnt)
        .method("Next", &CharacterAI_Time::Next)
        .method("SetComplete", &CharacterAI_Time::SetComplete)
        .method("ResetState", &CharacterAI_Time::ResetState)
        .method("DebugLog", &CharacterAI_Time::DebugLog)
        .method("DebugLogError", &CharacterAI_Time::DebugLogError);
}

// A component on the same object replaces the authored reference; without one the authored
// reference stays.
void CharacterAI_Time::Awake() {
    if (auto* ai = GetComponent<CharacterAI>()) m_CharaAI = ai;
    if (auto* set = GetComponent<CharacterAI_Set>()) m_CharacterAI_Set = set;
}

void CharacterAI_Time::Start() {
    // A set replaces the authored list as a whole. The window report is left out here because
    // GetNextMove logs blocks that lack one.
    if (m_CharacterAI_Set) {
        nextMove = m_CharacterAI_Set->GetNextMove();
        return;
    }
    ReportMissingWindows();
}

// Only an NPC's own timetable runs by its entries' windows; the timetables that
// schedule sets point at take their blocks' windows instead.
void CharacterAI_Time::ReportMissingWindows() const {
    if (!m_CharaAI) return;
    for (size_t i = 0; i < nextMove.size(); ++i)
        if (!nextMove[i].HasWindow())
            engine::LogError("{}: timetable entry {} \"{}\" has no window and never starts", gameObject().name(), i,
                             nextMove[i].title);
}

// NowState is left as it was. If the new list is so short that NowState lies past its end, Next
// returns false until ResetState or a longer list brings it back in range.
void CharacterAI_Time::SetNextMove(NextMoveList moves) {
    nextMove = std::move(moves);
    ReportMissingWindows();
}

void CharacterAI_Time::SetAddNextMove(const NextMoveList& moves) {
    nextMove.insert(nextMove.end(), moves.begin(), moves.end());
    ReportMissingWindows();
}

// Returns true when an entry was started, except for a catch-up step that began with nothing
// running (see StartEntry). The cnt field counts calls, including those that leave early.
bool CharacterAI_Time::Next(bool CompleteSkip) {
    ++cnt;
    CharacterAI* ai = m_CharaAI.get();
    if (!ai || nextMove.empty() || NowState >= static_cast<int32_t>(nextMove.size())) return false;
    const SystemManager* world = SystemManager::Instance();
    if (!world) {
        engine::LogError("{}: no world manager, so no game clock for the timetable", gameObject().name());
        return false;
    }
    const float now = world->GameTime;
    if (NowState >= 0 && KeepRule(now, CompleteSkip) == Keep::Running) return false;
    // List order is the priority: if entries 2 and 4 are both open, 2 starts and 4 is not looked
    // at. The running index is passed over, so an entry cannot restart itself.
    for (size_t i = 0; i < nextMove.size(); ++i) {
        const NextMove& entry = nextMove[i];
        if (entry.Skip) {
            // A skipped entry does not start but still sets the NPC's room. Those ahead of the
            // started entry are applied in turn, so the latest match stands.
            SetRoomFromSkipped(*ai, entry);
            continue;
        }
        const int32_t index = static_cast<int32_t>(i);
        if (entry.WindowHolds(now) && !entry.Complited && index != NowState)
            return StartEntry(index, *ai, CompleteSkip);
    }
    return false;
}

// An entry with CompliteNext runs until it is marked finished or its window's end no longer holds;
// one without it runs as long as WindowHolds says so, finished or not. Past that point DontSkip
// keeps an unfinished entry going. A catch-up step overrides all of this and scans.
CharacterAI_Time::Keep CharacterAI_Time::KeepRule(float now, bool catchUp) {
    NextMove& running = nextMove[NowState];
    if (running.CompliteNext) {
        if (!running.Complited && running.WindowHoldsToEnd(now)) {
            if (!catchUp) return Keep::Running;
            // Without this mark, a later scan could pick the entry up again, since it is
            // unfinished and its window may still be open.
            running.Skip = true;
            return Keep::Scan;
        }
    } else if (!catchUp && running.WindowHolds(now)) {
        return Keep::Running;
    }
    if (catchUp) return Keep::Scan;
    return running.DontSkip && !running.Complited ? Keep::Running : Keep::Scan;
}

void CharacterAI_Time::SetRoomFromSkipped(CharacterAI& ai, const NextMove& entry) const {
    const auto* rooms = engine::TypeOf<CharacterAI::Room>().enumItems;
    if (!rooms) return;
    // The loop does not stop at a match, so if a title holds several room names the last one in
    // enum order is kept.
    for (const auto& room : *rooms)
        if (ContainsAfterStart(entry.title, room.name)) ai.isRoom = static_cast<CharacterAI::Room>(room.value);
}

bool CharacterAI_Time::StartEntry(int32_t index, CharacterAI& ai, bool catchUp) {
    // Saved because NowState is overwritten before the return value is worked out.
    const int32_t before = NowState;
    nextMove[index].Run_______________________ = true;
    // Clearing the old mark second is harmless to the new one because Next does not pass the
    // running index.
    if (before >= 0) nextMove[before].Run_______________________ = false;
    // On failure NowState keeps its old value, so the entry does not count as the running one.
    if (!CopyInto(index, ai)) return false;
    // A jump to the start point settles the place. PlaceCatchUp runs when there was no such jump,
    // and then just in a catch-up step.
    if (!PlaceAtStartPoint(nextMove[index], ai)) {
        if (!catchUp) {
            ReleaseHands(ai);
            NowState = index;
            return true;
        }
        PlaceCatchUp(index, ai);
    }
    ReleaseHands(ai);
    NowState = index;
    // With nothing running before, a catch-up start gives false; going from entry 2 to 3 gives
    // true in either kind of step.
    return !(catchUp && before == -1);
}

bool CharacterAI_Time::CopyInto(int32_t index, CharacterAI& ai) {
    // These lines index the list afresh instead of holding a reference, because ChangeMoveMode may
    // replace the list and leave a reference dangling.
    ai.AItitle = nextMove[index].title;
    ai.isPurposeMode = nextMove[index].Purpose;
    ai.ChangeMoveMode(nextMove[index].MoveMode);
    // The mode's entry work runs other components' code; the entry is looked up again afterwards.
    if (index >= GetNextMoveCnt()) {
        engine::LogWarning("{}: the timetable changed while entry {} started", gameObject().name(), index);
        return false;
    }
    const NextMove& entry = nextMove[index];
    ai.nextPurposeMode = entry.nextPurpose;
    ai.nextMoveMode = entry.nextMoveMode;
    ai.isActionMode = entry.actionMode;
    ai.nextActionMode = entry.nextActionMode;
    // An empty target, like an empty DefendCharacter or DefendPoint, leaves the NPC's earlier one
    // in place. The plain assignments, SitEventObj and SleepEventObj among them, overwrite it even
    // when the entry has none.
    if (entry.Agent_Target) ai.Agent_Target = entry.Agent_Target;
    if (entry.nextTarget) ai.nextTarget = entry.nextTarget;
    ai.Speed = entry.Speed;
    ai.DefendHuman = entry.DefendHuman;
    if (entry.DefendCharacter) ai.DefendCharacter = entry.DefendCharacter;
    if (entry.DefendPoint) ai.DefendPoint = entry.DefendPoint;
    ai.Patrol = entry.Patrol;
    ai.PatrolLoop = entry.PatrolLoop;
    ai.isPatrolMode = entry.patrolMode;
    // Shared with the entry, an empty list too; the NPC never writes into it (a one-point walk and a
    // random pick put lists of their own in its place).
    if (entry.PatrolPoint) ai.PatrolPoint = entry.PatrolPoint;
    ai.PatrolWait = entry.PatrolWait;
    ai.SitEventObj = entry.SitEventObj;
    ai.SleepEventObj = entry.SleepEventObj;
    if (entry.Chatstrs && !entry.Chatstrs->empty()) {
        ai.chatstr = entry.Chatstrs;
        ai.ChatCnt = 0;
        ai.chatDistance = entry.chatDistance;
    }
    ai.SceneObjects = entry.SceneObjects;
    // Comes after the patrol fields are filled, so the reset works on the new entry's walk.
    ai.ResetPatrol();
    ai.ChatCnt = 0;
    return true;
}

// True means the body was moved. The limit is compared with the squared distance: an offset of
// (0.6, 0, 0.6) gives 0.72 and leaves the NPC where it is, while (1, 0, 1) gives 2 and moves it.
bool CharacterAI_Time::PlaceAtStartPoint(const NextMove& entry, CharacterAI& ai) const {
    const engine::Transform* start = entry.StartPoint.get();
    if (!start) return false;
    engine::Transform& body = ai.transform();
    const engine::Vec3 offset = start->position() - body.position();
    if (glm::dot(offset, offset) <= 1.0f) return false;
    body.SetPositionAndRotation(start->position(), start->rotation());
    return true;
}

namespace {

// Puts the NPC at a point and brings its navigation-mesh agent along without a path.
void PutAt(CharacterAI& ai, const engine::Transform& point) {
    ai.transform().SetPositionAndRotation(point.position(), point.rotation());
    if (auto* agent = ai.m_Agent.get()) {
        agent->updatePosition = false;
        agent->setNextPosition(point.position());
        // Drops the speed the agent had at the place the NPC has just left.
        agent->setVelocity(engine::Vec3(0));
    }
    ai.TrmHosei();
}

// An NPC whose sit ability is active is left alone. Otherwise the body is moved to the seat first,
// then the ability is started from there; without the ability it is just moved.
void SitBackDown(CharacterAI& ai) {
    SitObject* seat = ai.m_SittingSeat.get();
    if (!seat) return;
    PlayerRig::Ability* sit = ai.m_Sit.get();
    if (sit && sit->m_Active) return;
    ai.transform().setPosition(seat->transform().position());
    if (!sit) return;
    if (auto* controller = ai.m_RigidbodyCC.get()) controller->TryStartAbility(sit);
}

}  // namespace

// A patrol entry starts from its first point. Idle, Action and SitMySeat entries take their place
// from what came before, and other modes stay put.
void CharacterAI_Time::PlaceCatchUp(int32_t index, CharacterAI& ai) const {
    ai.SitDisableColFlag = false;
    const CharacterAI::MoveMode mode = nextMove[index].MoveMode;
    engine::Transform* first = ai.Patrol ? FirstPoint(ai.PatrolPoint.get()) : nullptr;
    if (first) {
        PutAt(ai, *first);
    } else if (index >= 1 && (mode == CharacterAI::MoveMode::Idle || mode == CharacterAI::MoveMode::Action ||
                              mode == CharacterAI::MoveMode::SitMySeat)) {
        // Goes back to the nearest entry that tells a place. For entry 3, if 2 has no patrol and 1
        // walks from A to B, the NPC is put at B; a title with "Sit" found sooner seats it
        // instead.
        for (int32_t j = index - 1; j >= 0; --j) {
            const NextMove& earlier = nextMove[j];
            if (earlier.title.find("Sit") != std::string::npos) {
                SitBackDown(ai);
                break;
            }
            engine::Transform* last = earlier.Patrol ? LastPoint(earlier.PatrolPoint.get()) : nullptr;
            if (last) {
                PutAt(ai, *last);
                break;
            }
        }
    }
    // Stands last so that the cloth is reset at the final position, after any jump.
    ai.ResetCloth();
}

void CharacterAI_Time::ReleaseHands(CharacterAI& ai) const {
    ai.WillDestroyObjReset();
    if (auto* controller = ai.m_RigidbodyCC.get()) controller->TryStopGenericAnime();
}

void CharacterAI_Time::SetComplete() {
    // Nothing runs: there is no entry to finish (taking the last finished one would mark entry 0
    // done before it ever ran).
    if (NowState == -1 || nextMove.empty()) return;
    // NowState can lie past the end when a shorter list was set while an entry ran.
    if (NowState < 0 || NowState >= static_cast<int32_t>(nextMove.size())) {
        engine::LogError("{}: SetComplete on entry {} of {}", gameObject().name(), NowState, nextMove.size());
        return;
    }
    nextMove[NowState].Complited = true;
}

// Reads the finished marks, not the NowState field. Marks of yes, no, yes, no give 2. A result of
// 0 can mean that entry 0 is finished or that none is.
int32_t CharacterAI_Time::GetNowState() const {
    for (size_t i = nextMove.size(); i > 0; --i)
        if (nextMove[i - 1].Complited) return static_cast<int32_t>(i - 1);
    return 0;
}

SharedData<CharacterAI_Time::TransformList> CharacterAI_Time::GetPatrolPoint(int32_t pi) const {
    if (pi < 0 || pi >= GetNextMoveCnt()) {
        engine::LogError("{}: no timetable entry {} for its patrol points", gameObject().name(), pi);
        return {};
    }
    return nextMove[pi].PatrolPoint;
}

std::string CharacterAI_Time::GetAITitle(int32_t ti) const {
    if (ti < 0 || ti >= GetNextMoveCnt()) {
        engine::LogError("{}: no timetable entry {} for its title", gameObject().name(), ti);
        return {};
    }
    return nextMove[ti].title;
}

void CharacterAI_Time::SetTime(const Times& BeginTime, const Times& EndTime) {
    // Made once, outside the loop, so a later change through one entry's times shows in all of
    // them.
    const auto begin = SharedData<Times>::Make(BeginTime);
    const auto end = SharedData<Times>::Make(EndTime);
    for (auto& entry : nextMove) {
        entry.BeginTimes = begin;
        entry.EndTimes = end;
    }
}

void CharacterAI_Time::SetTimeNextMove(int32_t State, const Times& BeginTime, const Times& EndTime) {
    if (State < 0 || State >= GetNextMoveCnt()) {
        engine::LogError("{}: no timetable entry {} to give a window", gameObject().name(), State);
        return;
    }
    // A new pair is made, so entries that shared the old window through SetTime or a block keep
    // theirs.
    nextMove[State].BeginTimes = SharedData<Times>::Make(BeginTime);
    nextMove[State].EndTimes = SharedData<Times>::Make(EndTime);
}

// Marks are matched by index, not by title. With 5 marks for 3 entries the first 3 are taken; with
// 2 marks the third entry keeps its own.
void CharacterAI_Time::CopyCompleted(const NextMoveList& nm) {
    if (nm.size() > nextMove.size())
        engine::LogWarning("{}: {} finished marks for {} entries", gameObject().name(), nm.size(), nextMove.size());
    const size_t count = std::min(nm.size(), nextMove.size());
    for (size_t i = 0; i < count; ++i) nextMove[i].Complited = nm[i].Complited;
}

// Also clears the Skip marks that KeepRule sets in catch-up steps. With NowState at -1, the next
// step goes straight to the scan.
void CharacterAI_Time::ResetState() {
    for (auto& entry : nextMove) {
        entry.Skip = false;
        entry.Complited = false;
    }
    NowState = -1;
}

// The entries are copied, but their shared data, such as windows and patrol points, stays common
// to both timetables.
CharacterAI_Time* CharacterAI_Time::Clone(engine::GameObject& target) const {
    auto* copy = target.AddComponent<CharacterAI_Time>();
    copy->Setumei = Setumei;
    copy->m_CharaAI = m_CharaAI;
    copy->nextMove = nextMove;
    copy->NowState = NowState;
    copy->m_CharacterAI_Set = m_CharacterAI_Set;
    copy->cnt = cnt;
    return copy;
}

void CharacterAI_Time::DebugLog(std::string message) {
    engine::LogInfo("{}", message);
}

void CharacterAI_Time::DebugLogError(std::string message) {
    engine::LogError("{}", message);
}

}  // namespace game
