// The action an NPC performs once it has reached the goal of its timetable step. Most actions finish
// in one step; the talks, turns and waits repeat on every step until done. Finishing hands over to
// CheckComplite, which starts whatever the timetable queued next.
#include <cmath>
#include <string>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ChairManager.h"
#include "game/character/ItemSub.h"
#include "game/character/SitObject.h"
#include "game/character/rig/Abilities/Ride.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/Abilities/Sleep.h"
#include "game/character/rig/RideableObject.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/charamake/CharacterBaseManager.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/IsRendered.h"
#include "game/npc/StudentManager.h"
#include "game/world/KateikaManager.h"
#include "game/world/RidingClubManager.h"
#include "game/world/SchoolItagakiManager.h"
#include "game/world/Trophy.h"
#include "game/world/TrophyManager.h"

namespace game {

namespace {

using Action = CharacterAI::ActionMode;
using Prop = DeskObjManager::Type;
using Cloth = CharacterBaseManager::Cloth;
using SitAbility = PlayerRig::Abilities::Sit;
using SleepAbility = PlayerRig::Abilities::Sleep;

// ActionTalk loads this into ChatWait after each line and counts it down by deltaTime times
// LoopControlBai. A factor of 1 gives a line four seconds, a factor of 2 gives it two.
constexpr float kTalkLineWait = 4;
constexpr float kSitCompleteDelay = 2;
constexpr float kPointSeatCompleteDelay = 1;
constexpr float kAnimeOffDelay = 1;
constexpr float kMealAnimeOffDelay = 2;
constexpr float kRotateToTargetDelay = 0.1F;
constexpr float kKateikaCheckSeconds = 1;
// Degrees added on each call, not per second, so the time a compass turn takes depends on how
// often ActionCheck runs. The negative sign fixes the direction of the turn, even when the other
// way round is shorter.
constexpr float kTurnStep = -4;
constexpr float kTargetRotationStep = -5;
// The heading must end less than this many degrees from the goal on either side. The open span is
// almost 10 degrees wide, so steps of 4 cannot jump over it; keep it wider than the step when
// changing either value.
constexpr float kCompassWindow = 5;
constexpr float kTargetRotationWindow = 0.6F;
constexpr float kTargetAngleWindow = 3;
// The horse actions do their search only while SystemManager's FrameCnt equals this value. On
// other steps they return with the action still set and try again later.
constexpr int kSearchHorseSlot = 10;
constexpr int kSitEatHunger = -80;
constexpr std::string_view kCheckComplite = "CheckComplite";

// ChangeAisatsu_AfterSchool picks one of these at random. It takes the array's size for the upper
// bound, so a line can be added here without touching the pick.
const char* const kFarewells[] = {"じゃあね。", "バイバイ。", "さよなら。", "お疲れー。"};

// The heading (degrees about the vertical) of a rotation, wrapped into (-180, 180].
float Wrap(float degrees) {
    // fmod keeps the sign of its input and leaves a value between -360 and 360, so a single
    // correction is enough. For example 270 becomes -90, -270 becomes 90, and -180 becomes 180,
    // which keeps one form for the half turn.
    float d = std::fmod(degrees, 360.0F);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}

// Only the vertical axis is read, so pitch and roll play no part in the turns that compare
// headings.
float Heading(const engine::Quat& q) {
    return engine::math::EulerAngles(q).y;
}

// The angle between two rotations as the turn toward a target measures it.
float AngleBetween(const engine::Quat& a, const engine::Quat& b) {
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped. The cap at 1 matters because rounding can push the sum slightly above it, and acos
    // would then return NaN.
    const float dot = std::min(std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z), 1.0F);
    if (dot > 1 - 0.000001F) return 0;
    // The dot product is the cosine of half the angle, hence the doubling. A dot of about 0.99966
    // gives 1.5 degrees from acos and 3 degrees in all, which is the limit ActionRotateToTarget
    // tests against.
    return 2 * std::acos(dot) * engine::math::kRad2Deg;
}

bool Active(const PlayerRig::Ability* a) {
    return a && a->m_Active;
}

// The outfit an outfit-change action puts on.
bool OutfitOf(Action a, Cloth& cloth) {
    // The result tells whether the action is an outfit change at all. For other actions cloth
    // keeps the value the caller gave it, so it may be used only after a true result.
    switch (a) {
        case Action::ChangeSwim: cloth = Cloth::Swim; return true;
        case Action::ChangeGym: cloth = Cloth::Gym; return true;
        case Action::ChangeSoccer: cloth = Cloth::Soccer; return true;
        case Action::ChangeBasket: cloth = Cloth::Baske; return true;
        case Action::ChangeTennis: cloth = Cloth::Tennis; return true;
        case Action::ChangeBaseBall: cloth = Cloth::BaseBall; return true;
        case Action::ChangeBallet: cloth = Cloth::Ballet; return true;
        case Action::ChangeRikujo: cloth = Cloth::Rikujo; return true;
        default: return false;
    }
}

// The heading of a compass turn, instant or not.
bool CompassHeading(Action a, float& heading, bool& instant) {
    // Headings are in degrees, with west as -90 instead of 270 to stay in the range Wrap produces.
    // On a false result neither output is written.
    switch (a) {
        case Action::RotateN: heading = 0; instant = false; return true;
        case Action::RotateE: heading = 90; instant = false; return true;
        case Action::RotateS: heading = 180; instant = false; return true;
        case Action::RotateW: heading = -90; instant = false; return true;
        case Action::RotateN_Instant: heading = 0; instant = true; return true;
        case Action::RotateE_Instant: heading = 90; instant = true; return true;
        case Action::RotateS_Instant: heading = 180; instant = true; return true;
        case Action::RotateW_Instant: heading = -90; instant = true; return true;
        default: return false;
    }
}

// The student's timetable becomes the given set, started where the clock stands; an empty set would
// leave the NPC with no day at all, so it keeps the timetable it has and its current entry ends.
void LoadDaySet(CharacterAI& ai, CharacterAI_Time::NextMoveList entries, const char* what) {
    // Both callers clear isActionMode before they come here, so nothing set by CheckComplite or
    // Next is wiped afterwards.
    CharacterAI_Time* timetable = ai.m_CharacterAI_Time.get();
    if (!timetable || entries.empty()) {
        engine::LogWarning("{}: no {} set{}; the current entry ends", ai.gameObject().name(), what,
                           timetable ? "" : " (no timetable)");
        ai.CheckComplite();
        return;
    }
    timetable->SetNextMove(std::move(entries));
    // The position in the timetable and the patrol progress belong to the old list. They are reset
    // before Next runs, so the new set does not start with a leftover index or a patrol already
    // marked as ended.
    timetable->NowState = -1;
    ai.isPatroled = -1;
    ai.PatrolEnd = false;
    ai.MoveComplite = false;
    timetable->Next(false);
}

// The room words of patrol point names, in the order they are tested.
struct RoomWord {
    const char* word;
    CharacterAI::Room room;
};
// The order decides when a name holds more than one of these words, since the first row that
// matches wins. The words are matched by case and may be just the start of a longer word, as
// "Bijut" is.
constexpr RoomWord kPointRoomWords[] = {{"Kateika", CharacterAI::Room::Kateika},
                                        {"Rika", CharacterAI::Room::Rika},
                                        {"Bijut", CharacterAI::Room::Bijutsu},
                                        {"PC", CharacterAI::Room::PC},
                                        {"Ongaku", CharacterAI::Room::Ongaku}};

}  // namespace

// ---- Completion ----

void CharacterAI::ResetAndComplete(bool Reset) {
    // The mode is cleared before CheckComplite, because that call can start the next entry and
    // give it a mode of its own. Clearing afterwards would erase the new action.
    if (Reset) isActionMode = Action::None;
    CheckComplite();
}

// Used by actions that must not stay set whatever the timetable entry asked for, so it takes no
// Reset flag.
void CharacterAI::ClearAndComplete() {
    isActionMode = Action::None;
    CheckComplite();
}

// The NPC stops and the mode is cleared at once; only the completion waits. Even with zero seconds
// it goes through Invoke and is not called directly from here.
void CharacterAI::ResetAndCompleteAfter(bool Reset, float seconds) {
    StopMove();
    if (Reset) isActionMode = Action::None;
    Invoke(kCheckComplite, seconds);
}

// ---- The action table ----

void CharacterAI::ActionCheck(ActionMode amode, bool Reset) {
    // Each group returns true once it has dealt with the action, including when it is still
    // waiting for something, and the chain stops there. An action handled in one of these groups
    // therefore never reaches the switch below.
    if (ActionOneStep(amode, Reset) || ActionPose(amode, Reset) || ActionSchoolRoom(amode, Reset)) return;
    Cloth cloth = Cloth::SeihukuA;
    // The outfit found here only decides the route. ActionOutfit looks it up again from the
    // action.
    if (OutfitOf(amode, cloth)) return ActionOutfit(amode, Reset);
    float heading = 0;
    bool instant = false;
    if (CompassHeading(amode, heading, instant))
        return instant ? ActionInstantHeading(heading, Reset) : ActionCompass(heading, Reset);
    switch (amode) {
        case Action::Sit: return ActionSit(Reset);
        case Action::TalkNoGestures:
        case Action::Talk1:
        case Action::TalkArmUp:
        case Action::TalkFrustrated: return ActionTalk(amode);
        case Action::RotateToTarget: return ActionRotateToTarget(Reset);
        case Action::RotateToTargetRotation: return ActionRotateToTargetRotation(Reset);
        case Action::SleepDiss: return ActionSleepDiss();
        case Action::GetSchool: return ActionGetSchool();
        case Action::GetAfterSchool: return ActionGetAfterSchool();
        case Action::SitActionRandom: return ActionSitActionRandom(Reset);
        case Action::SitEatRandom: return ActionSitEatRandom(Reset);
        case Action::SearchHorse: return ActionSearchHorse();
        case Action::RideHorse: return ActionRideHorse();
        case Action::CheckTrophy: return ActionCheckTrophy(Reset);
        default:
            // None and the values no timetable may use do nothing and never complete; ResetAbility,
            // ColliderOff and DanceRotate are the physics step's and the dance's.
            return;
    }
}

// The actions done in one step with nothing but the NPC itself.
bool CharacterAI::ActionOneStep(ActionMode amode, bool Reset) {
    switch (amode) {
        case Action::Stand:
            StopMove();
            ResetAndComplete(Reset);
            return true;
        case Action::Sleep: {
            auto* sleep = dynamic_cast<SleepAbility*>(m_Sleep.get());
            // An object set for the event replaces the one the ability holds. Without it the
            // ability's own object is used, and if there is none either, the NPC does not lie down
            // but the entry still completes.
            if (sleep && SleepEventObj) sleep->SetSleepObject(SleepEventObj.get());
            if (sleep && sleep->m_SleepObject) {
                sleep->StartAbility();
                if (CharacterStatus* status = m_CharacterStatus.get()) status->SetShapeEyeClose();
                if (ChatEvent* chat = m_chatEvent.get()) chat->str_Aisatu = "zzz...";
                NavMeshOFF();
            }
            ClearAndComplete();
            return true;
        }
        case Action::ChangeSchoolWear1:
            // Completion comes first, so whatever CheckComplite sets up is already in place when
            // the clothes are reset.
            ResetAndComplete(Reset);
            ResetCloth();
            return true;
        case Action::ObjVisible:
        case Action::ObjVisibleAll:
        case Action::ObjUnVisibleAll: {
            const ObjectList* objects = SceneObjects.get();
            if (!objects || objects->empty()) {
                WarnEntry("scene objects to switch");
            } else if (amode == Action::ObjVisible) {
                // ObjVisible switches on just the first object of the list, while the two All
                // actions below go through the whole list. Objects that no longer exist are
                // skipped.
                if (engine::GameObject* first = objects->front().get()) first->SetActive(true);
            } else {
                for (const engine::Ref<engine::GameObject>& o : *objects)
                    if (engine::GameObject* go = o.get()) go->SetActive(amode == Action::ObjVisibleAll);
            }
            ResetAndComplete(Reset);
            return true;
        }
        case Action::UnVisibleMe:
            // The object is switched off before completing, yet this function runs on, so the
            // timetable still moves past this entry.
            gameObject().SetActive(false);
            ResetAndComplete(Reset);
            return true;
        case Action::KabanOku:
        case Action::KabanToru:
            if (Reset) isActionMode = Action::None;
            amode == Action::KabanOku ? KabanOku() : KabanToru();
            CheckComplite();
            return true;
        case Action::StopGenericAnime:
            if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get()) cc->TryStopGenericAnime();
            ClearAndComplete();
            return true;
        case Action::LookAtPlayer: {
            if (Reset) isActionMode = Action::None;
            const SystemManager* world = SystemManager::Instance();
            if (const engine::GameObject* player = world ? world->m_Character.get() : nullptr)
                transform().LookAt(player->transform().position());
            CheckComplite();
            return true;
        }
        case Action::SetTargetPlayer: {
            if (Reset) isActionMode = Action::None;
            const SystemManager* world = SystemManager::Instance();
            if (engine::GameObject* player = world ? world->m_Character.get() : nullptr) {
                // Agent_Target is what RotateToTarget and RotateToTargetRotation read, so this
                // action has to come before them when the player is the one to face. With no
                // player the old target stays.
                Agent_Target = &player->transform();
                AttackerAdd(player);
            }
            CheckComplite();
            return true;
        }
        case Action::TalkChangeAisatu: {
            const LineList* lines = chatstr.get();
            if (!lines || lines->empty()) {
                WarnEntry("lines for the greeting");
            } else if (ChatEvent* chat = m_chatEvent.get()) {
                chat->str_Aisatu = lines->front();
            }
            CheckComplite();
            return true;
        }
        case Action::ChangeAisatsu_AfterSchool:
            if (Reset) isActionMode = Action::None;
            if (ChatEvent* chat = m_chatEvent.get())
                chat->str_Aisatu = kFarewells[engine::Random::Range(0, static_cast<int>(std::size(kFarewells)) - 1)];
            CheckComplite();
            return true;
        case Action::Danberu:
            if (Reset) isActionMode = Action::None;
            DanberuStart(true);
            CheckComplite();
            return true;
        case Action::ReadBook:
            if (Reset) isActionMode = Action::None;
            // The book is placed at the seat, so a seat is looked for first. If there is still
            // none, SeatTransform returns null and MakeProp makes nothing, but the action
            // completes all the same.
            if (!m_SittingSeat) SitSeatAuto(true);
            MakeProp(Prop::Book, SeatTransform(), 0);
            CheckComplite();
            return true;
        case Action::Eat02:
            if (Reset) isActionMode = Action::None;
            if (!m_SittingSeat) SitSeatAuto(true);
            EatKnifeForkStart(true);
            // The delayed call is set up before CheckComplite, so the meal's animation call is
            // still pending when the next entry starts.
            Invoke(&CharacterAI::AnimeOFF_NoRender, kMealAnimeOffDelay);
            CheckComplite();
            return true;
        case Action::SitNote:
            if (Reset) isActionMode = Action::None;
            Play("", "desk_write", false, false, false);
            // Each prop depends on its own anchor. Without a status record there is no hand and no
            // Enpitu, and without a seat there is no Note; neither case stops the action.
            MakeProp(Prop::Enpitu, RightHand(), RecordSex());
            MakeProp(Prop::Note, SeatTransform(), 0);
            Invoke(&CharacterAI::AnimeOFF_NoRender, kAnimeOffDelay);
            CheckComplite();
            return true;
        default:
            return false;
    }
}

// The actions that play a named animation and finish.
bool CharacterAI::ActionPose(ActionMode amode, bool Reset) {
    // One row describes one pose. The names and the item and move flags go to Play unchanged, and
    // stopFirst halts the NPC before the animation starts.
    struct PoseRow {
        Action action;
        const char* base;
        const char* upper;
        bool item, move;
        bool stopFirst;
    };
    static constexpr PoseRow kPoses[] = {
        {Action::PC01, "", "pc01", true, false, false},
        {Action::PC02, "", "pc02", true, false, false},
        {Action::PC03, "", "pc03", true, false, false},
        {Action::SekkouzoPose, "sekkouzo", "sekkouzo", true, false, false},
        {Action::GestureTalk1, "", "Hands Forward Gesture", true, false, true},
        {Action::BronzePose1, "bronz_pose_01", "bronz_pose_01", true, false, false},
        {Action::BronzePose2, "bronz_pose_02", "bronz_pose_02", true, false, false},
        {Action::Dancing, "Dancing", "Dancing", true, true, false},
        {Action::HoneoPose1, "HoneoIdle1", "HoneoIdle1", true, false, false},
        {Action::Ducking, "Ducking", "Ducking", false, true, false},
        {Action::Talk2HandsHip, "", "Hands Hip Pose", true, false, true},
        {Action::TakoyakiMake, "TakoyakiMake", "TakoyakiMake", false, false, false},
    };
    // Kept out of the table because it clears the mode regardless of Reset, and only after the
    // animation has been started.
    if (amode == Action::BaskeDribble1) {
        Play("", "BaskeDribble1", true, false, false);
        ClearAndComplete();
        return true;
    }
    for (const PoseRow& row : kPoses) {
        if (row.action != amode) continue;
        if (row.stopFirst) StopMove();
        if (Reset) isActionMode = Action::None;
        // This pose needs the animator switched on before Play, or a disabled one would not show
        // it.
        if (amode == Action::BronzePose1)
            if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(true);
        Play(row.base, row.upper, row.item, row.move, false);
        // Both of these set the flag, though only one is a ducking pose by name. Nothing in this
        // function clears it again.
        if (amode == Action::Ducking || amode == Action::TakoyakiMake) isDucking = true;
        CheckComplite();
        return true;
    }
    return false;
}

// The actions of the school's rooms: the boards, the home-economics lesson.
bool CharacterAI::ActionSchoolRoom(ActionMode amode, bool Reset) {
    // Either manager may be absent. The actions then skip their work and still complete, except
    // for the check on AnkouClearFlag, which goes on waiting.
    SchoolItagakiManager* boards = SchoolItagakiManager::Instance();
    KateikaManager* kateika = KateikaManager::Instance();
    switch (amode) {
        case Action::ItagakiRemoveKokugo:
        case Action::ItagakiRemoveEigo:
        case Action::ItagakiRemoveSugaku:
        case Action::ItagakiRemoveAll:
            if (boards) {
                if (amode == Action::ItagakiRemoveKokugo) boards->ResetKokugo();
                if (amode == Action::ItagakiRemoveEigo) boards->ResetEigo();
                if (amode == Action::ItagakiRemoveSugaku) boards->ResetSugaku();
                if (amode == Action::ItagakiRemoveAll) boards->ResetAll();
            }
            ClearAndComplete();
            return true;
        case Action::CheckAnkouClear:
            // Until the flag is set this returns true without completing, so the mode stays and
            // the flag is tested again on the next step.
            if (kateika && kateika->AnkouClearFlag) ClearAndComplete();
            return true;
        case Action::AnkouReset:
        case Action::AnkouCookSet:
            if (kateika) amode == Action::AnkouReset ? kateika->AnkouLifeReset() : kateika->AnkouCookSet();
            ClearAndComplete();
            return true;
        case Action::CheckEatKateika:
            if (Reset) isActionMode = Action::None;
            // The check is opened here and the delayed call follows one second later. The
            // timetable moves on at once and does not wait for it.
            if (kateika) kateika->EatCheck(true);
            Invoke(&CharacterAI::CheckEatKateikaOFF_Invoke, kKateikaCheckSeconds);
            CheckComplite();
            return true;
        default:
            return false;
    }
}

// ---- Sitting ----

void CharacterAI::ActionSit(bool Reset) {
    // The seat is chosen in a fixed order: the event's seat, then a SitObject on the patrol point
    // just reached, then the student's chair in the room. The last two are tried only when the
    // patrol has ended and the NPC is not already sitting. CheckComplite is delayed in each case,
    // which gives the sitting down time to play.
    NavMeshOFF();
    auto* sit = dynamic_cast<SitAbility*>(m_Sit.get());
    if (sit) sit->setEnabled(true);
    SitDisableColFlag = false;
    ActiveCol(true);
    if (!sit) {
        WarnEntry("a sit ability");
        return;
    }
    if (SitEventObj) {
        sit->SetSitObject(SitEventObj.get());
        sit->StartAbility();
        // The seat is read back from the ability, so m_SittingSeat matches what the ability holds.
        // The event's seat is then cleared, which makes it good for one use; a later Sit falls
        // through to the patrol points.
        m_SittingSeat = sit->m_SitObject;
        SitEventObj = nullptr;
        Invoke(kCheckComplite, kSitCompleteDelay);
        if (Reset) isActionMode = Action::None;
    } else if (PatrolEnd && !sit->m_Active) {
        if (isPatroled < 1) WarnEntry("a patrol point reached");
        // isPatroled is one ahead of the point last reached, so a value of 3 means point 2. Below
        // 1 no point was reached, and the null result leads on to the search by room.
        engine::Transform* reached = isPatroled >= 1 ? PatrolPointAt(isPatroled - 1) : nullptr;
        SitObject* pointSeat = reached ? reached->gameObject().GetComponent<SitObject>() : nullptr;
        if (pointSeat) {
            sit->SetSitObject(pointSeat);
            sit->StartAbility();
            Invoke(kCheckComplite, kPointSeatCompleteDelay);
            if (Reset) isActionMode = Action::None;
        } else {
            RoomFromPatrolPoints();
            // No room, or no chair of this student in it: the NPC stands with the action set and the
            // timetable moves it on later.
            SitObject* chair = isRoom == Room::None ? nullptr : ChairOf(isRoom);
            if (isRoom != Room::None && !chair) WarnEntry("a chair in its room");
            if (chair) {
                sit->SetSitObject(chair);
                sit->StartAbility();
                m_SittingSeat = sit->m_SitObject;
                Invoke(kCheckComplite, kSitCompleteDelay);
                if (Reset) isActionMode = Action::None;
            }
        }
    }
    // Tested after all the branches, so it also covers an NPC that was already sitting when the
    // action began.
    if (sit->m_Active) SitFlag = true;
}

void CharacterAI::RoomFromPatrolPoints() {
    // The first point whose name holds a room word decides the room, and later points are not
    // read. When none matches, isRoom keeps the value it had.
    const int count = PatrolPointCount();
    for (int i = 0; i < count; ++i) {
        const engine::Transform* point = PatrolPointAt(i);
        if (!point) break;
        const std::string& name = point->gameObject().name();
        for (const RoomWord& w : kPointRoomWords) {
            const size_t at = name.find(w.word);
            // A word at the very start of the name does not count: "2F_Rika" matches, "Rika_2F"
            // does not. Only the first place where the word occurs is looked at.
            if (at == std::string::npos || at == 0) continue;
            isRoom = w.room;
            return;
        }
    }
}

SitObject* CharacterAI::ChairOf(Room room) const {
    const ChairManager* chairs = ChairManager::Instance();
    if (!chairs) return nullptr;
    // A negative ID is looked up as student 1.
    const int id = CharacterID();
    return chairs->IDCheck(id < 0 ? 1 : id, static_cast<int>(room));
}

void CharacterAI::ActionSitActionRandom(bool Reset) {
    if (!m_SittingSeat) SitSeatAuto(true);
    if (Reset) isActionMode = Action::None;
    // Writing takes two of the six outcomes and so comes up twice as often as each of the others.
    // The phone sits in the default branch, which is reached by 5.
    switch (engine::Random::Range(0, 5)) {
        case 0:
        case 1:
            Play("", "desk_write", false, false, false);
            MakeProp(Prop::Enpitu, RightHand(), RecordSex());
            MakeProp(Prop::Note, SeatTransform(), 0);
            break;
        case 2:
            Play("", "desk_sleep", false, false, false);
            break;
        case 3:
            Play("", "desk_sit_03", false, false, false);
            break;
        case 4:
            Play("", "desk_sit_04", false, false, false);
            break;
        default:
            Play("", "desk_smapho", false, false, false);
            MakeProp(Prop::SmartPhone, LeftHand(), 0);
            break;
    }
    Invoke(&CharacterAI::AnimeOFF_NoRender, kAnimeOffDelay);
    CheckComplite();
}

void CharacterAI::ActionSitEatRandom(bool Reset) {
    if (Reset) isActionMode = Action::None;
    if (!m_SittingSeat) SitSeatAuto(true);
    const int r = engine::Random::Range(0, 4);
    // Holds the food whose cover is to be removed after the switch. The drinks leave it null, and
    // in the Bentou case it is the Bentou, not the Hasi made just before.
    engine::GameObject* last = nullptr;
    switch (r) {
        case 0:
        case 1:
            Play("", "eat_standL", false, false, false);
            last = MakeProp(r == 0 ? Prop::Onigiri : Prop::Sandwich, RightHand(), RecordSex());
            break;
        case 2:
            Play("", "eat_standL", false, false, false);
            // Unlike the other foods this one is made with the parent flag off and with 0 in place
            // of the recorded sex.
            last = MakeProp(Prop::YakisobaPan, RightHand(), 0, false);
            break;
        case 3:
            Play("", "eat01", false, false, false);
            MakeProp(Prop::Hasi, RightHand(), RecordSex());
            last = MakeProp(Prop::Bentou, SeatTransform(), 0);
            break;
        default: {
            const bool coffee = engine::Random::Range(0, 1) == 1;
            Play("", "drink 03", false, false, false);
            MakeProp(coffee ? Prop::Coffee : Prop::Greentea, RightHand(), RecordSex());
            break;
        }
    }
    if (last)
        if (ItemSub* item = last->GetComponent<ItemSub>()) item->RemoveCover();
    if (CharacterStatus* status = m_CharacterStatus.get()) status->AddHungry(kSitEatHunger);
    Invoke(&CharacterAI::AnimeOFF_NoRender, kMealAnimeOffDelay);
    CheckComplite();
}

// ---- Talking ----

void CharacterAI::ActionTalk(ActionMode amode) {
    StopMove();
    // ChatCnt counts the lines already used, so the gesture starts with the first line and is not
    // restarted by the later steps of the same talk.
    if (ChatCnt == 0) {
        if (amode == Action::Talk1) Play("", "Hands Forward Gesture", false, false, false);
        if (amode == Action::TalkArmUp) Play("", "TalkArmUp", false, false, false);
        if (amode == Action::TalkFrustrated) Play("TalkFrustrated", "TalkFrustrated", false, false, false);
    }
    const LineList* lines = chatstr.get();
    const int count = lines ? static_cast<int>(lines->size()) : 0;
    // The wait is tested before the line count, so the last line also gets its full time before
    // the talk completes. Two lines at a factor of 1 take about eight seconds.
    if (ChatWait > 0) {
        ChatWait -= engine::Time::deltaTime() * static_cast<float>(LoopControlBai);
        return;
    }
    if (ChatCnt < count) {
        if (ChatEvent* chat = m_chatEvent.get()) {
            ComeNearTalk_Original = chat->ComeNearTalk ? 1 : 0;
            chat->ComeNearTalk = false;
            chat->Chat(SpeechLines::Chat((*lines)[static_cast<size_t>(ChatCnt)]), chatDistance);
        }
        ChatCnt += 1;
        if (LoopControl) ChatCnt += LoopControlBai;
        ChatWait = kTalkLineWait;
        return;
    }
    CheckComplite();
}

// ---- Turning ----

void CharacterAI::ActionRotateToTarget(bool Reset) {
    const engine::Transform* target = Agent_Target.get();
    engine::GameObject* scratch = tmptrm.get();
    if (!target) {
        WarnEntry("a target to turn to");
        return;
    }
    // The helper object is made once and kept in tmptrm for later turns. It stands where the NPC
    // stands and looks at the target, which gives the goal rotation without moving the NPC.
    if (!scratch) {
        scratch = engine::Engine::Get().CreateGameObject("tmptrm", gameObject().scene());
        tmptrm = scratch;
    }
    // The aim takes the NPC's own height, so it turns about the vertical and does not lean toward
    // a target above or below it.
    const engine::Vec3 aim{target->position().x, transform().position().y, target->position().z};
    engine::Transform& s = scratch->transform();
    s.setPosition(transform().position());
    s.setRotation(transform().rotation());
    s.LookAt(aim);
    const float dt = engine::Time::deltaTime();
    // Each step covers a share of the angle that is left: 4 percent at a deltaTime of 0.02, and
    // all of it from 0.5 seconds up. The turn slows as it nears the goal, which is why it ends at
    // a window and not at an exact match.
    transform().setRotation(glm::slerp(transform().rotation(), s.rotation(), engine::math::Clamp01(2 * dt)));
    if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get())
        cc->Move(0, 0, engine::math::LookRotation(transform().forward()));
    // Loop control skips the gradual turn, so the test below passes in the same call.
    if (LoopControl) transform().LookAt(aim);
    if (AngleBetween(transform().rotation(), s.rotation()) >= kTargetAngleWindow) return;
    // Closes the last few degrees, so the NPC ends up facing the target exactly.
    transform().LookAt(aim);
    ResetAndCompleteAfter(Reset, kRotateToTargetDelay);
}

void CharacterAI::ActionRotateToTargetRotation(bool Reset) {
    const engine::Transform* target = Agent_Target.get();
    if (!target) {
        WarnEntry("a target to turn as");
        return;
    }
    transform().Rotate({0, kTargetRotationStep, 0});
    if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get())
        cc->Move(0, 0, engine::math::LookRotation(transform().forward()));
    // The difference is wrapped so that headings on both sides of the half turn compare as close.
    // A target at 179 and an NPC at -179 differ by 358, which becomes -2.
    const float d = Wrap(Heading(target->rotation()) - Heading(transform().rotation()));
    if (d > -kTargetRotationWindow && d < kTargetRotationWindow) ResetAndCompleteAfter(Reset, 0);
}

void CharacterAI::ActionCompass(float heading, bool Reset) {
    NavMeshOFF();
    RotateAdd = kTurnStep;
    // The turn goes one way only. From heading 0 to east it passes through west: after 67 calls
    // the NPC has turned -268 degrees, which is heading 92, and the difference of -2 ends the
    // turn.
    transform().Rotate({0, RotateAdd, 0});
    if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get())
        cc->Move(0, 0, engine::math::LookRotation(transform().forward()));
    // Loop control sets the goal heading outright, so the difference is zero and the action ends
    // in this call.
    if (LoopControl) transform().setRotation(engine::math::Euler({0, heading, 0}));
    const float d = Wrap(heading - Heading(transform().rotation()));
    // The turn stops wherever it is inside the window and is not snapped to the exact heading, so
    // the NPC may end a few degrees off.
    if (d <= -kCompassWindow || d >= kCompassWindow) return;
    if (Reset) isActionMode = Action::None;
    StopMove();
    Invoke(kCheckComplite, 0);
}

void CharacterAI::ActionInstantHeading(float heading, bool Reset) {
    NavMeshOFF();
    transform().setRotation(engine::math::Euler({0, heading, 0}));
    ResetAndCompleteAfter(Reset, 0);
}

// ---- Outfits and leaving ----

void CharacterAI::ActionOutfit(ActionMode amode, bool Reset) {
    Cloth cloth = Cloth::SeihukuA;
    OutfitOf(amode, cloth);
    // Only the first change records the body to return to. A second outfit change finds it already
    // set and cannot replace it.
    if (!RestoreCloth) RestoreCloth = &gameObject();
    ResetAndComplete(Reset);
    CharacterBaseManager* outfits = CharacterBaseManager::Instance();
    // Stays false when there is no manager or the change fails, and ActionSleepDiss then treats
    // the NPC as still in its own clothes.
    isClothChanged = outfits && outfits->ChangeCloth(&gameObject(), cloth, nullptr);
}

void CharacterAI::ActionSleepDiss() {
    WillDestroyObjReset();
    if (isClothChanged && RestoreCloth) {
        // The uniform body goes to sleep in place of the one in sports clothes.
        isClothChanged = !PutUniformBack();
        // The other body gets the same action with isClothChanged off, so it takes the second half
        // of this function and does not try to swap again. Completion and the wake-up entry are
        // left to it; this body only clears its mode and switches off.
        if (CharacterAI* uniform = RestoreCloth->GetComponent<CharacterAI>()) {
            uniform->isActionMode = Action::SleepDiss;
            uniform->isClothChanged = false;
        }
        isActionMode = Action::None;
        gameObject().SetActive(false);
        return;
    }
    KabanToru();
    isSleepDiss = true;
    isActionMode = Action::None;
    CheckComplite();
    if (StudentManager* roster = StudentManager::Instance()) {
        // The NPC is handed to the roster before it is switched off. Without a roster it is still
        // switched off, and the warning says nobody is there to wake it.
        roster->AddWakeUpObj(*this);
    } else {
        engine::LogWarning("{}: no school roster to wake it up again", gameObject().name());
    }
    gameObject().SetActive(false);
}

void CharacterAI::ActionGetSchool() {
    isActionMode = Action::None;
    StudentManager* roster = StudentManager::Instance();
    if (!roster) {
        engine::LogWarning("{}: no school roster for its school day", gameObject().name());
        CheckComplite();
        return;
    }
    LoadDaySet(*this, roster->GetAI_School(CharacterID()), "school day");
}

void CharacterAI::ActionGetAfterSchool() {
    isActionMode = Action::None;
    const CharacterStatus* status = m_CharacterStatus.get();
    // A missing status record counts as having no club. Such a student simply completes the entry,
    // with no warning.
    const CharacterStatus::Club club = status ? status->JoinedClub : CharacterStatus::Club::None;
    if (club == CharacterStatus::Club::None) {
        CheckComplite();
        return;
    }
    StudentManager* roster = StudentManager::Instance();
    if (!roster) {
        engine::LogWarning("{}: no school roster for its club", gameObject().name());
        CheckComplite();
        return;
    }
    LoadDaySet(*this, roster->GetAI_Club(club), "club");
}

// ---- Horses and missions ----

void CharacterAI::ActionSearchHorse() {
    const SystemManager* world = SystemManager::Instance();
    if (!world || world->FrameCnt != kSearchHorseSlot) return;
    const RidingClubManager* club = RidingClubManager::Instance();
    engine::GameObject* horse = club ? club->SearchHorse() : nullptr;
    if (!horse) return;
    // The ride ability keeps the horse, so a later RideHorse finds it as its mount. The walk to
    // the horse is then set up as a patrol of one point.
    if (auto* ride = gameObject().GetComponent<PlayerRig::Abilities::Ride>()) ride->SetRideableObject(horse);
    // Traces of the earlier patrol are cleared before the new one starts, or the NPC could count
    // as having arrived already.
    PatrolEnd = false;
    MoveComplite = false;
    isActionMode = Action::None;
    isPatroled = -1;
    nextMoveMode = MoveMode::Goto;
    Patrol = true;
    StartOnePointPatrol(horse->transform());
    CheckComplite();
}

void CharacterAI::ActionRideHorse() {
    auto* ride = gameObject().GetComponent<PlayerRig::Abilities::Ride>();
    if (!ride) {
        WarnEntry("a ride ability");
        return;
    }
    const engine::GameObject* mount = ride->m_Rideable.get();
    const auto* rideable = mount ? mount->GetComponent<PlayerRig::RideableObject>() : nullptr;
    // Someone else may have mounted the horse while the NPC was walking to it, so a taken or
    // missing mount leads to a new search. If none is found the action stays set and tries again.
    // A mount without a RideableObject is accepted as it is.
    if (!mount || (rideable && rideable->m_Rider)) {
        const SystemManager* world = SystemManager::Instance();
        if (!world || world->FrameCnt != kSearchHorseSlot) return;
        const RidingClubManager* club = RidingClubManager::Instance();
        engine::GameObject* horse = club ? club->SearchHorse() : nullptr;
        if (!horse) return;
        ride->SetRideableObject(horse);
    }
    CharaView(true);
    ride->setEnabled(true);
    ride->StartAbility();
    ClearAndComplete();
}

void CharacterAI::ActionCheckTrophy(bool Reset) {
    if (Reset) isActionMode = Action::None;
    const SystemManager* world = SystemManager::Instance();
    const engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    const auto* playerSit = player ? player->GetComponent<SitAbility>() : nullptr;
    const IsRendered* probe = m_IsRendered.get();
    // The mission counts only while the player is sitting and this NPC is being rendered. The test
    // is made once and the entry completes whatever the result.
    if (Active(playerSit) && probe && probe->_isRendered) {
        int64_t value = 0;
        // The entry's title doubles as the name of a Trophy::ID value, so renaming either one
        // breaks the link and ends in the warning.
        if (!engine::TypeOf<Trophy::ID>().enumValue(AItitle, value)) {
            WarnEntry("a mission named by its title");
        } else if (TrophyManager* missions = TrophyManager::Instance()) {
            missions->MissionClear(static_cast<Trophy::ID>(value));
        }
    }
    CheckComplite();
}

// ---- Shorthands ----

void CharacterAI::Play(const char* base, const char* upper, bool item, bool move, bool stop) {
    // The talk actions play on the controller of the status record's object, which is the NPC's own.
    if (PlayerRig::RigidbodyCharacterController* cc = m_RigidbodyCC.get())
        cc->TryStartGenericAnime(base, upper, item, move, stop);
}

// Returns null without a manager or an anchor, so callers need no check of the hand or seat they
// pass in. Each prop made is also noted in WillDestoryObj, which keeps track of what this NPC has
// created.
engine::GameObject* CharacterAI::MakeProp(DeskObjManager::Type type, engine::Transform* at, int sex, bool parent) {
    DeskObjManager* props = DeskObjManager::Instance();
    if (!props || !at) return nullptr;
    engine::GameObject* prop = props->GetObj(at, type, parent, sex, nullptr);
    if (prop) WillDestoryObj.emplace_back(prop);
    return prop;
}

// Without a status record this gives 0, the same value that callers pass for props where the sex
// does not matter.
int CharacterAI::RecordSex() const {
    const CharacterStatus* status = m_CharacterStatus.get();
    return status ? status->Sex : 0;
}

engine::Transform* CharacterAI::RightHand() const {
    const CharacterStatus* status = m_CharacterStatus.get();
    return status ? status->HandRtrm.get() : nullptr;
}

engine::Transform* CharacterAI::LeftHand() const {
    const CharacterStatus* status = m_CharacterStatus.get();
    return status ? status->HandLtrm.get() : nullptr;
}

// Null while the NPC has no recorded seat, in which case MakeProp leaves the prop out.
engine::Transform* CharacterAI::SeatTransform() const {
    SitObject* seat = m_SittingSeat.get();
    return seat ? &seat->transform() : nullptr;
}

void CharacterAI::WarnEntry(const char* what) {
    // Unfinished actions run again on each step, so a repeat of the last warning for the same
    // entry is dropped. Only the last one is remembered: a different warning in between lets the
    // first be logged again.
    if (warnedWhat_ == what && warnedTitle_ == AItitle) return;
    warnedWhat_ = what;
    warnedTitle_ = AItitle;
    engine::LogWarning("{}: the entry \"{}\" has no {}; its action goes on without it", gameObject().name(), AItitle,
                       what);
}

}  // namespace game
