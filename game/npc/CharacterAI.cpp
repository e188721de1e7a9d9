/*
 * Moves a scripted character from one movement state to the next and registers its fields and
 * methods under text names. ChangeMoveMode is the usual way into a state: it clears the per-state
 * fields, then runs that state's entry step, which halts running abilities, sets up the nav agent
 * or spline mover and picks the target. CheckComplite ends a step: it uses up the queued
 * nextMoveMode and nextActionMode, or, with nothing queued and no patrol under way, closes the
 * timetable entry and asks for the next. Component references are tested before use, so a body
 * that lacks some of them still changes state.
 */
#include "game/npc/CharacterAI.h"

#include <algorithm>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/anim/SplineMove.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/SitObject.h"
#include "game/character/SleepObject.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Fall.h"
#include "game/character/rig/Abilities/Generic.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/npc/BoneScriptAnimation.h"
#include "game/npc/CharacterAI_Time.h"
#include "game/npc/IsRendered.h"
#include "game/npc/TimetableEntry.h"

namespace game {

KV_ENUM(game::CharacterAI::Room, "None", "Class1_1", "Class1_2", "Class2_1", "Class2_2", "Class3_1", "Class3_2",
        "Ongaku", "Bijutsu", "Rika", "Kateika", "PC", "Tosyo", "Ground", "Takkyu", "TaiikuKan", "Tennis", "Pool",
        "Classroom");
KV_ENUM(game::CharacterAI::PurposeMode, "Defender", "Attacker", "Catcher", "ShopMember", "Teacher", "Student", "People",
        "Patroller", "None", "Police");
KV_ENUM(game::CharacterAI::MoveMode, "None", "Idle", "Sleep", "Die", "Seach", "Chase", "Attack", "Goto", "Defend",
        "Guard", "PathMotion", "Return", "Action", "Itagaki", "Goumon_Kousoku", "SitMySeat", "Runaway", "GotoSeatAuto",
        "Pannic", "Stop", "GotoHome", "GotoClub", "SitClubSeat");
KV_ENUM(game::CharacterAI::ActionMode, "Stand", "Sleep", "Sit", "Eat", "Drink", "Kiss", "ShakeHands", "Dance1", "None",
        "TalkNoGestures", "Talk1", "LookAt", "RotateToTarget", "RotateToTargetRotation", "SleepDiss", "ChangeSwim",
        "ChangeGym", "ChangeDougi", "ChangeKendou", "ChangeKyudou", "ChangeTaisougi", "ChangeSoccer", "ChangeBasket",
        "ChangeTennis", "ChangeBaseBall", "ChangeVolleyball", "ChangeKickBoxing", "ChangeSchoolWear1", "ChangeBallet",
        "ObjVisible", "ObjVisibleAll", "ObjUnVisible", "ObjUnVisibleAll", "DanceRotate", "ResetAbility", "UnVisibleMe",
        "PC01", "PC02", "PC03", "RotateN", "RotateE", "RotateS", "RotateW", "KabanOku", "KabanToru", "ColliderOff",
        "ItagakiRemoveKokugo", "ItagakiRemoveEigo", "ItagakiRemoveSugaku", "ItagakiRemoveAll", "BaskeDribble1",
        "BaskeDribble2", "BaskeDribble3", "BaseBall1", "BaseBall2", "BaseBall3", "Tennis1", "Tennis2", "Tennis3",
        "GetGotoSchool", "GetSchool", "GetLunch", "GetAfterSchool", "VisibleMe", "CheckAnkouClear", "AnkouReset",
        "AnkouCookSet", "CheckEatKateika", "SitNote", "SitSleep", "SitCheek", "SitActionRandom", "SitEatRandom",
        "StopGenericAnime", "Eat01", "Eat02", "Eat03", "Eat04", "Eat05", "Eat_stand", "Eat_standLoop", "Drink_stand",
        "Drink_standLoop", "SearchHorse", "ReadBook", "RideHorse", "SekkouzoPose", "ChangeRikujo", "GestureTalk1",
        "BronzePose1", "BronzePose2", "Dancing", "LookAtPlayer", "TalkArmUp", "TalkFrustrated", "SetTargetPlayer",
        "HoneoPose1", "Ducking", "CheckTrophy", "Talk2HandsHip", "TalkChangeAisatu", "Danberu",
        "ChangeAisatsu_AfterSchool", "RotateN_Instant", "RotateE_Instant", "RotateS_Instant", "RotateW_Instant",
        "TakoyakiMake");
KV_ENUM(game::CharacterAI::PatrolMode, "Point", "NavMesh", "Path", "PointRandom", "NavMeshRandom");
KV_ENUM(game::CharacterAI::Place, "None", "Kyositu1_1", "Kyositu1_2", "Kyositu2_1", "Kyositu2_2", "Kyositu3_1",
        "Kyositu3_2");
KV_ENUM(game::CharacterAI::tagID, "None", "Player", "Character1", "Character2", "Enemy", "Point");

KV_REGISTER_COMPONENT(CharacterAI);

namespace {

using Move = CharacterAI::MoveMode;
using Action = CharacterAI::ActionMode;

// Accepts null, so callers can pass an optional component's pointer straight in. StopAbility is
// not called on an ability that isn't running.
void StopIfActive(PlayerRig::Ability* ability) {
    if (ability && ability->m_Active) ability->StopAbility();
}

// A word of a title counts only after the title's first character.
bool HasWordAfterStart(const std::string& title, std::string_view word) {
    // The first occurrence decides. "1_PC" matches at index 2 and counts; "PC" matches at 0 and
    // does not; "PC_PC" does not either, because find stops at the leading one.
    const size_t at = title.find(word);
    return at != std::string::npos && at > 0;
}

}  // namespace

// The strings are the names that lookups use, so they can differ from the C++ member:
// "Drink1Start" leads to Drink1StartByType. Where a method is overloaded, the cast chooses the
// version bound: the one taking a float for ConfusionStartInvoke, the ones without arguments for
// KabanToru and KabanOku.
void CharacterAI::Reflect(engine::Reflector<CharacterAI>& r) {
    using S = CharacterAI;
    // Authored settings.
    r.field("m_Event", &S::m_Event)
        .field("m_EventDeath", &S::m_EventDeath)
        .field("EventOnDamage", &S::EventOnDamage)
        .field("EventOnDeath", &S::EventOnDeath)
        .field("GotoLogON", &S::GotoLogON)
        .field("SkipStart", &S::SkipStart)
        .field("isRoom", &S::isRoom)
        .field("AItitle", &S::AItitle)
        .field("isPurposeMode", &S::isPurposeMode)
        .field("PurposeModeOriginal", &S::PurposeModeOriginal)
        .field("isMoveMode", &S::isMoveMode)
        .field("nextMoveMode", &S::nextMoveMode)
        .field("MoveModeOriginal", &S::MoveModeOriginal)
        .field("nextTarget", &S::nextTarget)
        .field("nextPurposeMode", &S::nextPurposeMode)
        .field("AttackWait", &S::AttackWait)
        .field("MobAItimeLoad", &S::MobAItimeLoad)
        .field("UseGravity", &S::UseGravity)
        .field("isSniper", &S::isSniper)
        .field("FriendlyFire", &S::FriendlyFire)
        .field("isActionMode", &S::isActionMode)
        .field("nextActionMode", &S::nextActionMode)
        .field("SitEventObj", &S::SitEventObj)
        .field("SleepEventObj", &S::SleepEventObj)
        .field("DefendHuman", &S::DefendHuman)
        .field("DefendCharacter", &S::DefendCharacter)
        .field("DefendPoint", &S::DefendPoint)
        .field("DefendReturned", &S::DefendReturned)
        .field("Patrol", &S::Patrol)
        .field("PatrolLoop", &S::PatrolLoop)
        .field("isPatrolMode", &S::isPatrolMode)
        .field("PatrolPoint", &S::PatrolPoint)
        .field("isPatroled", &S::isPatroled)
        .field("PatrolWait", &S::PatrolWait)
        .field("PatrolCnt", &S::PatrolCnt)
        .field("PatrolEnd", &S::PatrolEnd)
        .field("HeadBone", &S::HeadBone)
        .field("ChestBone", &S::ChestBone)
        .field("Agent_Target", &S::Agent_Target)
        .field("m_Attacker", &S::m_Attacker)
        .field("Speed", &S::Speed)
        .field("Speedtmp", &S::Speedtmp)
        .field("CompliteNext", &S::CompliteNext)
        .field("chatstr", &S::chatstr)
        .field("chatDistance", &S::chatDistance)
        .field("SceneObjects", &S::SceneObjects)
        .field("Nav_DrawPath", &S::Nav_DrawPath)
        .field("VisibleAlways", &S::VisibleAlways)
        .field("WakeupON", &S::WakeupON)
        .field("ColliderOFF_Freeze", &S::ColliderOFF_Freeze)
        .field("EatFlag", &S::EatFlag)
        .field("m_ArriveRampDownCurve", &S::m_ArriveRampDownCurve)
        .field("m_ParticleHeart", &S::m_ParticleHeart)
        .field("m_ParticleAnger", &S::m_ParticleAnger)
        .field("m_ParticleFun", &S::m_ParticleFun)
        .field("m_ParticleZZZ", &S::m_ParticleZZZ)
        .field("m_ParticleBlush", &S::m_ParticleBlush)
        .field("RestoreCloth", &S::RestoreCloth);
    // State a runner script inspects.
    r.field("MoveComplite", &S::MoveComplite)
        .field("NavReturned", &S::NavReturned)
        .field("SitFlag", &S::SitFlag)
        .field("m_MySeat", &S::m_MySeat)
        .field("m_SittingSeat", &S::m_SittingSeat)
        .field("ItagakiNum", &S::ItagakiNum)
        .field("SitDisableColFlag", &S::SitDisableColFlag)
        .field("distance", &S::distance)
        .field("waitcnt", &S::waitcnt)
        .field("AttackTime", &S::AttackTime)
        .field("GotoCnt", &S::GotoCnt)
        .field("frameCnt", &S::frameCnt)
        .field("loopWait", &S::loopWait)
        .field("m_MaxCharacter", &S::m_MaxCharacter)
        .field("StopTalkWait", &S::StopTalkWait)
        .field("WalkStop", &S::WalkStop)
        .field("pos", &S::pos)
        .field("Mesh", &S::Mesh)
        .field("Root", &S::Root)
        .field("isDied", &S::isDied)
        .field("isCarDrive", &S::isCarDrive)
        .field("isDucking", &S::isDucking)
        .field("isPlayerChara", &S::isPlayerChara)
        .field("isSleepDiss", &S::isSleepDiss)
        .field("isClothChanged", &S::isClothChanged)
        .field("Disabled", &S::Disabled)
        .field("LoopControl", &S::LoopControl)
        .field("LoopControlNum", &S::LoopControlNum)
        .field("LoopControlBai", &S::LoopControlBai)
        .field("idSpeed", &S::idSpeed)
        .field("HasWeapon", &S::HasWeapon)
        .field("ComeNearTalk_Original", &S::ComeNearTalk_Original)
        .field("WakeupTime", &S::WakeupTime)
        .field("WakeupPos", &S::WakeupPos)
        .field("WakeupDay", &S::WakeupDay)
        .field("Nav_HasPath", &S::Nav_HasPath)
        .field("Nav_PathPending", &S::Nav_PathPending)
        .field("Nav_UpdatePos", &S::Nav_UpdatePos)
        .field("Nav_NextPos", &S::Nav_NextPos)
        .field("Nav_Corners", &S::Nav_Corners)
        .field("MoodChecks", &S::MoodChecks)
        .field("isDefendCharaDrive", &S::isDefendCharaDrive)
        .field("isDefendCharaSit", &S::isDefendCharaSit)
        .field("isDefendCharaSleep", &S::isDefendCharaSleep)
        .field("isDefendCharaOrder", &S::isDefendCharaOrder)
        .field("ShootableWeaponFlag", &S::ShootableWeaponFlag)
        .field("MeleeWeaponFlag", &S::MeleeWeaponFlag)
        .field("RunawayStartFlag", &S::RunawayStartFlag)
        .field("isConfuse", &S::isConfuse);
    // Methods called by name (delayed calls, buttons, events).
    r.method("SetAISkip", &S::SetAISkip)
        .method("HasWeaponCheck", &S::HasWeaponCheck)
        .method("ResetPatrol", &S::ResetPatrol)
        .method("ActiveCol", &S::ActiveCol)
        .method("BackUpAI", &S::BackUpAI)
        .method("RestoreAI", &S::RestoreAI)
        .method("GetRoomFromAITitle", &S::GetRoomFromAITitle)
        .method("ComeNearTalkReset", &S::ComeNearTalkReset)
        .method("DebugLog", &S::DebugLog)
        .method("DebugLogError", &S::DebugLogError)
        .method("ChangeMoveMode", &S::ChangeMoveMode)
        .method("CheckComplite", &S::CheckComplite)
        .method("ResetAI", &S::ResetAI)
        .method("StopMove", &S::StopMove)
        .method("StopAbilities", &S::StopAbilities)
        .method("StartMethod", &S::StartMethod)
        .method("CharaView", &S::CharaView)
        .method("VisibleMesh", &S::VisibleMesh)
        .method("IsRenderedCheck", &S::IsRenderedCheck)
        .method("AnimeOFF_NoRender", &S::AnimeOFF_NoRender)
        .method("SitAnimeStartAnimeOFF", &S::SitAnimeStartAnimeOFF)
        .method("SitAnimeOFFonNoRender", &S::SitAnimeOFFonNoRender)
        .method("SitRestore", &S::SitRestore)
        .method("DuckingOFF", &S::DuckingOFF)
        .method("CheckMoodParticle", &S::CheckMoodParticle)
        .method("AttackerStart", &S::AttackerStart)
        .method("RunawayStart", &S::RunawayStart)
        .method("AlertColInvoke", &S::AlertColInvoke)
        .method("AttackerReset", &S::AttackerReset)
        .method("AttackerCheck", &S::AttackerCheck)
        .method("HideParticle", &S::HideParticle)
        .method("LoveUpInstantInvoke", &S::LoveUpInstantInvoke)
        .method("ConfusionStartInvoke", static_cast<void (S::*)(float)>(&S::ConfusionStartInvoke))
        .method("ConfusionStartInvokeFalse", &S::ConfusionStartInvokeFalse)
        .method("ZatudanStart", &S::ZatudanStart)
        .method("DanberuStart", &S::DanberuStart)
        .method("ReadBookStart", &S::ReadBookStart)
        .method("KabanToru", static_cast<void (S::*)()>(&S::KabanToru))
        .method("KabanOku", static_cast<void (S::*)()>(&S::KabanOku))
        .method("NavMeshOFF", &S::NavMeshOFF)
        .method("ResetCloth", &S::ResetCloth)
        .method("PCTrophyCheck", &S::PCTrophyCheck)
        .method("CheckEatKateikaOFF_Invoke", &S::CheckEatKateikaOFF_Invoke)
        .method("WillDestroyObjReset", &S::WillDestroyObjReset)
        .method("Eat", &S::Eat)
        .method("Drink", &S::Drink)
        .method("itemsubResetAndVisible", &S::itemsubResetAndVisible)
        .method("Drink1Start", &S::Drink1StartByType)
        .method("EatForkStart", &S::EatForkStart)
        .method("EatSpoonStart", &S::EatSpoonStart)
        .method("EatKnifeForkStart", &S::EatKnifeForkStart)
        .method("SitSeatAuto", &S::SitSeatAuto)
        .method("ItagakiInvoke", &S::ItagakiInvoke)
        .method("SetDanceTriggerID", &S::SetDanceTriggerID)
        .method("DanceEnd_AIActive", &S::DanceEnd_AIActive)
        .method("DanceRotateRestartInvoke", &S::DanceRotateRestartInvoke)
        .method("DanceRotateRestart", &S::DanceRotateRestart);
}

// Worked at the middle, t = 0.5: 3t^2 - 2t^3 = 0.75 - 0.25 = 0.5, so the value is 1 - 0.375 =
// 0.625. It falls slowly near both ends and fastest in between, finishing at 0.25 and not at zero.
engine::AnimationCurve CharacterAI::ArriveRampDownCurve() {
    // Flat tangents at both keys: 1 - 0.75 (3t^2 - 2t^3) between them.
    return engine::AnimationCurve({engine::Keyframe{0, 1, 0, 0}, engine::Keyframe{1, 0.25f, 0, 0}});
}

// ---- Small operations on the data ----

void CharacterAI::SetAISkip() {
    LoopControl = true;
    LoopControlBai = LoopControlMax;
}

// The flags are raised here and never lowered, so a weapon that has since been lost still counts
// unless other code clears them. HasWeaponChecked is set on every path, even without an inventory,
// and so says that the check ran, not that something was found.
void CharacterAI::HasWeaponCheck() {
    PlayerRig::Inventory* inventory = m_Inventory.get();
    const bool primary = inventory && inventory->GetCurrentItem(PlayerRig::Item::ItemKind::Primary);
    // A current primary item settles the matter at once; in that case neither the item list nor
    // the melee weapon is looked at, and MeleeWeaponFlag keeps its value.
    if (primary) {
        HasWeapon = true;
    } else {
        std::vector<std::string> held;
        if (inventory) inventory->GetAvailableItems(held);
        const CharacterStatus* status = m_CharacterStatus.get();
        // A melee weapon on the status raises MeleeWeaponFlag alone. HasWeapon still depends on
        // the inventory listing at least one item, of whatever kind.
        if (status && status->m_MeleeWeapon) MeleeWeaponFlag = true;
        if (!held.empty()) HasWeapon = true;
    }
    HasWeaponChecked = true;
}

// Clearing PatrolEnd matters to CheckComplite, which takes a patrol with PatrolEnd set as finished
// and closes the timetable entry. ResetAI writes the same three values.
void CharacterAI::ResetPatrol() {
    PatrolEnd = false;
    isPatroled = -1;
    MoveComplite = false;
}

// On gives a body moved by physics with a solid capsule; off gives a kinematic body whose capsule
// is a trigger, so others pass through it.
void CharacterAI::ActiveCol(bool on) {
    if (engine::Rigidbody* body = m_Rigidbody.get()) {
        body->isKinematic = !on;
        // Assigned in both directions, replacing the whole constraint set: a position freeze made
        // elsewhere is lost even when the collider is being switched off.
        body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    }
    if (engine::CapsuleCollider* col = m_CapsuleCollider.get()) col->isTrigger = !on;
}

// There is one slot: a second backup before RestoreAI overwrites the first.
void CharacterAI::BackUpAI() {
    SitFlagBU = SitFlag;
    isActionModeBU = isActionMode;
}

// Writes the two fields straight back without running an entry step. isMoveMode is not part of the
// backup, so it stays at whatever it has become in the meantime.
void CharacterAI::RestoreAI() {
    SitFlag = SitFlagBU;
    isActionMode = isActionModeBU;
}

// Takes over the source's settings and also its progress, such as the patrol position, wait
// counters and queued next steps, so this body carries on from the same point. The fields are
// assigned directly and no entry step runs for the copied isMoveMode. MoveModeOriginal is not
// copied, so ResetAI still goes back to this body's own starting state.
void CharacterAI::DeepCopy(const CharacterAI& s) {
    isRoom = s.isRoom;
    AItitle = s.AItitle;
    isPurposeMode = s.isPurposeMode;
    PurposeModeOriginal = s.PurposeModeOriginal;
    isMoveMode = s.isMoveMode;
    nextMoveMode = s.nextMoveMode;
    nextTarget = s.nextTarget;
    nextPurposeMode = s.nextPurposeMode;
    AttackWait = s.AttackWait;
    isActionMode = s.isActionMode;
    nextActionMode = s.nextActionMode;
    SitEventObj = s.SitEventObj;
    SleepEventObj = s.SleepEventObj;
    DefendHuman = s.DefendHuman;
    DefendCharacter = s.DefendCharacter;
    DefendPoint = s.DefendPoint;
    DefendReturned = s.DefendReturned;
    Patrol = s.Patrol;
    PatrolLoop = s.PatrolLoop;
    isPatrolMode = s.isPatrolMode;
    // A list of its own: a later write into slot 0 must not reach the source (often an authored template).
    PatrolPoint = s.PatrolPoint.Copy();
    isPatroled = s.isPatroled;
    PatrolWait = s.PatrolWait;
    PatrolCnt = s.PatrolCnt;
    PatrolEnd = s.PatrolEnd;
    // The spline mover and the health stay this body's own: the source's would drive the other body.
    isClothChanged = s.isClothChanged;
    NowPlace = s.NowPlace;
    waitcnt = s.waitcnt;
    Agent_Target = s.Agent_Target;
    Agent_TargetPosOld = s.Agent_TargetPosOld;
    m_Attacker = s.m_Attacker;  // copied by value: each body keeps its own list
    StopAnimatorCnt = s.StopAnimatorCnt;
    Initialized = s.Initialized;
    AttackTime = s.AttackTime;
    PositionSame = s.PositionSame;
    TimePositionSame = s.TimePositionSame;
    Speed = s.Speed;
    Speedtmp = s.Speedtmp;
    CompliteNext = s.CompliteNext;
    chatstr = s.chatstr;
    chatDistance = s.chatDistance;
    NavReturned = s.NavReturned;
    SceneObjects = s.SceneObjects;
    MoveComplite = s.MoveComplite;
    ChatCnt = s.ChatCnt;
    ChatWait = s.ChatWait;
    frameCnt = s.frameCnt;
    loopWait = s.loopWait;
    m_MySeat = s.m_MySeat;
    m_MaxCharacter = s.m_MaxCharacter;
    RestoreCloth = s.RestoreCloth;
    VisibleAlways = s.VisibleAlways;
    idSpeed = s.idSpeed;
    isPlayerChara = s.isPlayerChara;
}

// The tests run in turn without an else, so "2_Rika_PC" first sets Rika and then ends as PC. A
// title with no match leaves isRoom as it was.
void CharacterAI::GetRoomFromAITitle(const std::string& title) {
    // Later matches override earlier ones.
    if (HasWordAfterStart(title, "Kateika")) isRoom = Room::Kateika;
    if (HasWordAfterStart(title, "Rika")) isRoom = Room::Rika;
    // The shortened word matches both the "Bijutsu" and the "Bijutu" spelling.
    if (HasWordAfterStart(title, "Bijut")) isRoom = Room::Bijutsu;
    if (HasWordAfterStart(title, "PC")) isRoom = Room::PC;
    if (HasWordAfterStart(title, "Ongaku")) isRoom = Room::Ongaku;
    if (HasWordAfterStart(title, "Tosyo")) isRoom = Room::Tosyo;
    if (HasWordAfterStart(title, "Classroom") || HasWordAfterStart(title, "Kyoshitsu")) isRoom = Room::Classroom;
}

void CharacterAI::ComeNearTalkReset() {
    // The saved value is a number with three meanings: 0 restores false, 1 restores true, and
    // anything else leaves the chat event's flag alone.
    if (ComeNearTalk_Original != 0 && ComeNearTalk_Original != 1) return;
    if (ChatEvent* chat = m_chatEvent.get()) chat->ComeNearTalk = ComeNearTalk_Original == 1;
}

void CharacterAI::DebugLog(std::string message) {
    engine::LogInfo("{}", message);
}

void CharacterAI::DebugLogError(std::string message) {
    engine::LogError("{}", message);
}

// Returns null for a missing list, for an index outside it and for a slot whose reference is
// empty, so even an index below PatrolPointCount needs a null check. With three points, 0 to 2
// reach a slot while -1 and 3 give null.
engine::Transform* CharacterAI::PatrolPointAt(int i) const {
    const TransformList* list = PatrolPoint.get();
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(i)].get();
}

// Counts slots, including those whose reference is empty.
int CharacterAI::PatrolPointCount() const {
    const TransformList* list = PatrolPoint.get();
    return list ? static_cast<int>(list->size()) : 0;
}

// -1 stands for a body without a status record, so compare it with another ID only after ruling
// that value out.
int CharacterAI::CharacterID() const {
    const CharacterStatus* status = m_CharacterStatus.get();
    return status ? status->ID : -1;
}

// ---- Mode changes and step completion ----

bool CharacterAI::IsRagdoll() const {
    // A body without the ragdoll component reports false, the same as one standing upright.
    // Callers that must tell the two apart test m_RagdollGenerater themselves.
    const RagdollGenerater* ragdoll = m_RagdollGenerater.get();
    return ragdoll && ragdoll->isRagDoll;
}

void CharacterAI::StopAbilitiesIfUpright() {
    // Does nothing for a limp body, and nothing for one that has no ragdoll component at all. Code
    // that must stop abilities in those cases calls StopAbilities directly, as the Goto state
    // does.
    if (m_RagdollGenerater && !IsRagdoll()) StopAbilities();
}

// Sets the state, clears what the previous one left behind and runs the new state's entry step.
// Calling it with the current state is not ignored: the counters are reset and the entry step runs
// again.
void CharacterAI::ChangeMoveMode(MoveMode mode) {
    // An enum can hold any integer after a cast, so the range is checked first. A rejected value
    // is logged and changes nothing, not even the counters below.
    if (static_cast<int>(mode) < 0 || mode > Move::SitClubSeat) {
        engine::LogError("{}: no movement state {}", gameObject().name(), static_cast<int>(mode));
        return;
    }
    // Cleared before the entry step, so these flags are reset even when EnterDefend finds nobody
    // to follow and returns early.
    if (mode == Move::Defend) {
        isDefendCharaDrive = false;
        isDefendCharaSit = false;
        isDefendCharaSleep = false;
        isDefendCharaOrder = false;
    }
    // Assigned before the entry step, so whatever that step calls already sees the new state.
    isMoveMode = mode;
    RunawayStartFlag = false;
    GotoCnt = 0;
    SitDisableColFlag = false;
    seatFaultReported_ = false;
    switch (mode) {
        case Move::Idle:
            EnterIdle();
            break;
        case Move::Chase:
            EnterChase();
            break;
        case Move::Attack:
            EnterAttack();
            break;
        case Move::Goto:
            // Unconditional, unlike the states that go through StopAbilitiesIfUpright: a limp body
            // and one without a ragdoll component are stopped too.
            StopAbilities();
            SitFlag = false;
            break;
        case Move::Defend:
            EnterDefend();
            break;
        case Move::PathMotion:
            EnterPathMotion();
            break;
        case Move::Return:
            EnterReturn();
            break;
        // The one state whose entry leaves SitFlag untouched, so a seated character stays marked
        // as seated while it performs an action.
        case Move::Action:
            EnterAction();
            break;
        case Move::Runaway:
            EnterRunaway();
            break;
        // States without an entry step of their own, such as Sleep, Die or Stop. Beyond the common
        // resets SitFlag alone changes; the running action and the Patrol flag stay.
        default:
            SitFlag = false;
            break;
    }
}

void CharacterAI::EnterIdle() {
    StopAbilitiesIfUpright();
    isActionMode = Action::None;
    engine::NavMeshAgent* agent = m_Agent.get();
    // The path is kept and merely marked as stopped, where EnterPathMotion throws it away. An
    // agent that is disabled or has no path is left alone.
    if (agent && agent->enabled() && agent->hasPath()) agent->isStopped = true;
    Patrol = false;
    SitFlag = false;
}

void CharacterAI::EnterChase() {
    // Sitting is ended separately because StopAbilities does not stop m_Sit by name, and because
    // the next call does nothing for a limp body.
    StopIfActive(m_Sit.get());
    StopAbilitiesIfUpright();
    NavMeshSwitch(true, true);
    isActionMode = Action::None;
    Patrol = false;
    SitFlag = false;
}

void CharacterAI::EnterAttack() {
    StopIfActive(m_Sit.get());
    StopAbilitiesIfUpright();
    // With no attacker found, the earlier target is kept.
    if (engine::GameObject* attacker = GetAttacker()) Agent_Target = &attacker->transform();
    BattleBGMCheck();
    // This needs a ragdoll component that is not limp, while the IK test further down also passes
    // for a body with no such component.
    if (m_RagdollGenerater && !IsRagdoll()) CharaView(true);
    CheckMoodParticle();
    isActionMode = Action::None;
    Patrol = false;
    if (engine::NavMeshAgent* agent = m_Agent.get()) {
        // The agent stops writing its position to the transform. Its own position is then set to
        // where the body stands and its velocity to zero, so it does not go on from a place or
        // speed left over from earlier movement.
        agent->updatePosition = false;
        agent->setNextPosition(transform().position());
        agent->setVelocity({0, 0, 0});
    }
    if (!IsRagdoll() && m_CharacterIK) m_CharacterIK->setEnabled(true);
    SitFlag = false;
}

void CharacterAI::EnterDefend() {
    // With nothing to follow the state is set and nothing else changes.
    if (!Agent_Target && !DefendCharacter) return;
    StopAbilitiesIfUpright();
    NavMeshSwitch(true, true);
    // A speed too low to keep up is raised: 0.5 becomes 3, while 1 or more stays as it is.
    if (engine::NavMeshAgent* agent = m_Agent.get(); agent && agent->speed < 1) agent->speed = 3;
    isActionMode = Action::None;
    // Agent_Target wins over an earlier DefendCharacter. Without a target the existing
    // DefendCharacter is kept, and Agent_Target stays empty here.
    if (engine::Transform* target = Agent_Target.get()) DefendCharacter = &target->gameObject();
    if (engine::GameObject* escorted = DefendCharacter.get()) {
        // Registers this body with the one it escorts. EnterRunaway holds the matching removal,
        // which runs while DefendHuman is set.
        if (CharacterStatus* record = escorted->GetComponent<CharacterStatus>())
            record->AddDefenderChara(&gameObject());
    }
    Patrol = false;
    SitFlag = false;
}

void CharacterAI::EnterPathMotion() {
    if (engine::SplineMove* mover = m_spmove.get()) {
        // Set before StartMove, so that the mover already has the option when it starts.
        mover->moveToPath = true;
        mover->StartMove();
    }
    nextMoveMode = Move::None;
    NavReturned = false;
    // The spline mover now drives the body, so the agent's old route and the target are both
    // dropped and cannot steer it as well.
    if (engine::NavMeshAgent* agent = m_Agent.get()) agent->ResetPath();
    Agent_Target = nullptr;
    SitFlag = false;
}

void CharacterAI::EnterReturn() {
    AttackerReset();
    nextMoveMode = Move::PathMotion;
    engine::NavMeshAgent* agent = m_Agent.get();
    // Enabled before SetDestination below, since a disabled agent cannot take a route.
    if (agent) agent->setEnabled(true);
    if (DefendHuman && DefendCharacter) Agent_Target = &DefendCharacter->transform();
    // A fixed point overrides the escorted character when both are set. If neither applies, the
    // earlier Agent_Target is used, and if that is empty too no destination is given.
    if (DefendPoint) Agent_Target = DefendPoint;
    if (agent && Agent_Target) agent->SetDestination(Agent_Target->position());
    Patrol = false;
    SitFlag = false;
}

void CharacterAI::EnterAction() {
    // With nothing queued the current action and the Patrol flag go on unchanged. Otherwise the
    // queued action is moved over and the queue emptied, so it does not start twice.
    if (nextActionMode == Action::None) return;
    isActionMode = nextActionMode;
    nextActionMode = Action::None;
    Patrol = false;
}

void CharacterAI::EnterRunaway() {
    // A fleeing escort gives up its duty. The removal from the escorted character's record has to
    // come before DefendCharacter is cleared, as that reference is the way to the record.
    if (DefendHuman) {
        if (engine::GameObject* escorted = DefendCharacter.get()) {
            if (CharacterStatus* record = escorted->GetComponent<CharacterStatus>()) {
                record->RemoveDefenderChara(&gameObject());
            }
        }
        DefendCharacter = nullptr;
        DefendHuman = false;
        // None means that no original purpose was recorded, so the present one is kept.
        if (PurposeModeOriginal != PurposeMode::None) isPurposeMode = PurposeModeOriginal;
    }
    CheckMoodParticle();
    StopAbilitiesIfUpright();
    // Queued steps are dropped. This also keeps CheckComplite from replacing the flight with an
    // action that was waiting when Runaway was itself the queued state.
    nextMoveMode = Move::None;
    NavReturned = false;
    nextActionMode = Action::None;
    Patrol = false;
    SitFlag = false;
}

// Returns true when the step closed the timetable entry, and false when a follow-up started, a
// patrol goes on or the character is fleeing. A queued movement comes before a queued action, and
// both come before the timetable.
bool CharacterAI::CheckComplite() {
    // A fleeing NPC finishes its flight before anything else.
    if (isMoveMode == Move::Runaway) return false;
    if (nextMoveMode != Move::None) {
        ChangeMoveMode(nextMoveMode);
        // Both can be queued. With Goto and Sit, ChangeMoveMode first runs Goto's entry, which
        // stops abilities and clears SitFlag; then the state becomes Action with Sit, so of Goto
        // just those side effects remain. The queue is read again here because an entry step may
        // have emptied it.
        if (nextActionMode != Action::None) {
            isMoveMode = Move::Action;
            isActionMode = nextActionMode;
        }
    } else if (nextActionMode != Action::None) {
        // Set directly, so ChangeMoveMode's resets, such as those of GotoCnt and SitFlag, do not
        // happen on this path.
        isMoveMode = Move::Action;
        // A patrol that has not ended passes this test by: the state stays as it is, the chat
        // counters restart and the result is false.
        isActionMode = nextActionMode;
    } else if (!Patrol || PatrolEnd) {
        CompleteTimetableEntry();
        return true;
    }
    // Emptied after use, otherwise the next completion would start the same step again.
    nextMoveMode = Move::None;
    nextActionMode = Action::None;
    ResetStepLines();
    return false;
}

void CharacterAI::CompleteTimetableEntry() {
    CharacterAI_Time* timetable = m_CharacterAI_Time.get();
    // The timetable itself leaves things alone when no entry runs.
    if (timetable) timetable->SetComplete();
    // Cleared between the two timetable calls, so a state set during Next is not overwritten by
    // None. It is a direct assignment and runs no entry step.
    isMoveMode = Move::None;
    if (timetable) timetable->Next(false);
    ResetStepLines();
}

// Puts the chat event's flag back to its saved value and restarts the chat counters, so a new step
// does not continue from the last one's count.
void CharacterAI::ResetStepLines() {
    ComeNearTalkReset();
    ChatCnt = 0;
    ChatWait = 0;
}

void CharacterAI::ResetAI() {
    isSleepDiss = false;
    AttackerReset();
    // Runs the full entry step of the starting state, and so may change the target, the agent and
    // the action too.
    ChangeMoveMode(MoveModeOriginal);
    DuckingOFF();
    RunawayStartFlag = false;
    RunawayEndFlag = false;
    // Needed because, of the entry steps, Chase and Attack alone stop m_Sit. SitFlag is cleared
    // here again, as an Action start leaves it set.
    StopIfActive(m_Sit.get());
    SitFlag = false;
    isDied = false;
    PatrolEnd = false;
    isPatroled = -1;
    MoveComplite = false;
}

// Brings the body to a halt without touching isMoveMode or the nav agent, so the current state's
// logic can move it again.
void CharacterAI::StopMove(bool /*play*/) {
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    if (controller) controller->SetPhysicMaterialMaxFriction();
    ResetBodyMotion();
    // Zeroing the inputs keeps the animator from playing a walk or turn on a body that no longer
    // moves.
    if (PlayerRig::AnimatorMonitor* monitor = m_AnimatorMonitor.get()) {
        monitor->SetHorizontalInputValue(0);
        monitor->SetForwardInputValue(0);
        monitor->SetYawValue(0);
    }
    // The steps above also work without a controller; the two below are skipped when there is
    // none.
    if (!controller) return;
    controller->StopMovement();
    StopIfActive(m_Fall.get());
}

void CharacterAI::ResetBodyMotion() {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    body->setVelocity({0, 0, 0});
    body->setAngularVelocity({0, 0, 0});
    body->ResetInertiaTensor();
}

void CharacterAI::StopAbilities() {
    PlayerRig::RigidbodyCharacterController* controller = m_RigidbodyCC.get();
    // Without a controller nothing is stopped, not even Fall or Sleep, which have references of
    // their own.
    if (!controller) return;
    engine::Animator* animator = m_Animator.get();
    // The animator is switched on for the generic and Fall stops and then put back. Remembering
    // its earlier state keeps an animator that was already on from being turned off.
    const bool animatorWasOff = animator && !animator->enabled();
    if (animatorWasOff) animator->setEnabled(true);
    controller->TryStopGenericAnime();
    controller->TryStopAllGeneric();
    StopIfActive(m_Fall.get());
    if (animatorWasOff) animator->setEnabled(false);
    // Comes after the animator is restored, so if it was off, Sleep is stopped with it off.
    StopIfActive(m_Sleep.get());
}


}  // namespace game
