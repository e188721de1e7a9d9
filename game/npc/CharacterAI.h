#pragma once
// The behaviour component of every NPC (and, mostly idle, of each playable body): its role, movement
// state, the action it performs on arrival, the patrol it follows, the character it escorts, its four
// latest attackers and the links to the body's other components. Each physics step runs the step
// loop (CharacterAIStep.cpp): gates, the NPC's own step counter that spreads the slow thinking over
// the steps, the distance box that hides and freezes far NPCs, coarse stepping of hidden ones, and the
// state handlers. Mode changes go through ChangeMoveMode and CheckComplite (CharacterAI.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/AnimationCurve.h"
#include "engine/ui/UiCall.h"
#include "game/npc/DeskObjManager.h"
#include "game/npc/SharedData.h"

namespace engine {
class Animator;
class CapsuleCollider;
class Collider;
class LineRenderer;
class LookAtIK;
class NavMeshAgent;
class PlayerInput;
class Rigidbody;
class SplineMove;
}  // namespace engine

namespace game {
class BoneScriptAnimation;
class CharacterAI_Time;
class CharacterStatus;
class ChatEvent;
class IsRendered;
class RagdollGenerater;
class SitObject;
class SleepObject;
namespace PlayerRig {
class AIAgent;
class Ability;
class AnimatorMonitor;
class Health;
class Inventory;
class RigidbodyCharacterController;
namespace Abilities {
class Fall;
class Generic;
}  // namespace Abilities
}  // namespace PlayerRig

class CharacterAI : public engine::Component {
    KV_COMPONENT(CharacterAI, engine::Component)
public:
    // Timetables, titles and scenes use these names; values are positions from 0.
    enum class Room : int32_t {
        None = 0,
        Class1_1,
        Class1_2,
        Class2_1,
        Class2_2,
        Class3_1,
        Class3_2,
        Ongaku,
        Bijutsu,
        Rika,
        Kateika,
        PC,
        Tosyo,
        Ground,
        Takkyu,
        TaiikuKan,
        Tennis,
        Pool,
        Classroom,
    };
    // The role. Only Defender and Attacker fight on contact; the middle sensing volume adds Catcher.
    enum class PurposeMode : int32_t {
        Defender = 0,
        Attacker,
        Catcher,
        ShopMember,
        Teacher,
        Student,
        People,
        Patroller,
        None,
        Police,
    };
    enum class MoveMode : int32_t {
        None = 0,
        Idle,
        Sleep,
        Die,
        Seach,
        Chase,
        Attack,
        Goto,
        Defend,
        Guard,
        PathMotion,
        Return,
        Action,
        Itagaki,
        Goumon_Kousoku,
        SitMySeat,
        Runaway,
        GotoSeatAuto,
        Pannic,
        Stop,
        GotoHome,
        GotoClub,
        SitClubSeat,
    };
    // The action performed when the movement goal is reached. None (8) is "no action".
    enum class ActionMode : int32_t {
        Stand = 0,
        Sleep,
        Sit,
        Eat,
        Drink,
        Kiss,
        ShakeHands,
        Dance1,
        None,
        TalkNoGestures,
        Talk1,
        LookAt,
        RotateToTarget,
        RotateToTargetRotation,
        SleepDiss,
        ChangeSwim,
        ChangeGym,
        ChangeDougi,
        ChangeKendou,
        ChangeKyudou,
        ChangeTaisougi,
        ChangeSoccer,
        ChangeBasket,
        ChangeTennis,
        ChangeBaseBall,
        ChangeVolleyball,
        ChangeKickBoxing,
        ChangeSchoolWear1,
        ChangeBallet,
        ObjVisible,
        ObjVisibleAll,
        ObjUnVisible,
        ObjUnVisibleAll,
        DanceRotate,
        ResetAbility,
        UnVisibleMe,
        PC01,
        PC02,
        PC03,
        RotateN,
        RotateE,
        RotateS,
        RotateW,
        KabanOku,
        KabanToru,
        ColliderOff,
        ItagakiRemoveKokugo,
        ItagakiRemoveEigo,
        ItagakiRemoveSugaku,
        ItagakiRemoveAll,
        BaskeDribble1,
        BaskeDribble2,
        BaskeDribble3,
        BaseBall1,
        BaseBall2,
        BaseBall3,
        Tennis1,
        Tennis2,
        Tennis3,
        GetGotoSchool,
        GetSchool,
        GetLunch,
        GetAfterSchool,
        VisibleMe,
        CheckAnkouClear,
        AnkouReset,
        AnkouCookSet,
        CheckEatKateika,
        SitNote,
        SitSleep,
        SitCheek,
        SitActionRandom,
        SitEatRandom,
        StopGenericAnime,
        Eat01,
        Eat02,
        Eat03,
        Eat04,
        Eat05,
        Eat_stand,
        Eat_standLoop,
        Drink_stand,
        Drink_standLoop,
        SearchHorse,
        ReadBook,
        RideHorse,
        SekkouzoPose,
        ChangeRikujo,
        GestureTalk1,
        BronzePose1,
        BronzePose2,
        Dancing,
        LookAtPlayer,
        TalkArmUp,
        TalkFrustrated,
        SetTargetPlayer,
        HoneoPose1,
        Ducking,
        CheckTrophy,
        Talk2HandsHip,
        TalkChangeAisatu,
        Danberu,
        ChangeAisatsu_AfterSchool,
        RotateN_Instant,
        RotateE_Instant,
        RotateS_Instant,
        RotateW_Instant,
        TakoyakiMake,
    };
    // How the patrol points are followed.
    enum class PatrolMode : int32_t {
        Point = 0,      // direct moves from point to point
        NavMesh,        // the nav-mesh agent
        Path,           // a named spline path
        PointRandom,    //
        NavMeshRandom,  // one random point, then NavMesh
    };
    enum class Place : int32_t {
        None = 0,
        Kyositu1_1,
        Kyositu1_2,
        Kyositu2_1,
        Kyositu2_2,
        Kyositu3_1,
        Kyositu3_2,
    };
    // Object tags the NPC reacts to; any other tag is None.
    enum class tagID : int32_t { None = 0, Player, Character1, Character2, Enemy, Point };

    using TransformList = std::vector<engine::Ref<engine::Transform>>;
    using ObjectList = std::vector<engine::Ref<engine::GameObject>>;
    using LineList = std::vector<std::string>;

    static constexpr size_t kAttackerCount = 4;
    static constexpr int MaxBuffer = 100;
    // Squared distances of the step's tests.
    static constexpr float kArriveDistance = 1.5f;
    // Visibility ranges of the distance box (plain distances, per axis).
    static constexpr float kViewFar = 45;
    static constexpr float kViewGround = 100;
    static constexpr float kViewInsideFromOutside = 8;
    static constexpr float kViewInside = 18;
    static constexpr float kViewOutsideFromInside = 25;
    static constexpr float kViewMin = 2;
    static constexpr float kOtherFloorHeight = 2;
    static constexpr float kFallLimitY = -10;

    static void Reflect(engine::Reflector<CharacterAI>& r);

    // ---- Data (authored values and state) ----
    std::vector<engine::UiCall> m_Event;       // raised with 0 when hit while alive
    std::vector<engine::UiCall> m_EventDeath;  // raised with 0 when hit while dead
    bool EventOnDamage = false;
    bool EventOnDeath = false;
    bool GotoLogON = false;
    bool SkipStart = true;
    bool isConfuse = false;
    float ConfuseCnt = 0;
    Room isRoom = Room::None;
    std::string AItitle;
    PurposeMode isPurposeMode = PurposeMode::Student;
    PurposeMode PurposeModeOriginal = PurposeMode::None;
    MoveMode isMoveMode = MoveMode::Idle;
    MoveMode nextMoveMode = MoveMode::None;
    MoveMode MoveModeOriginal = MoveMode::Idle;
    engine::Ref<engine::Transform> nextTarget;
    PurposeMode nextPurposeMode = PurposeMode::None;
    float AttackWait = 0.3f;
    bool MobAItimeLoad = false;
    int iID = 0;
    float AttackOnMovingCnt = 0;
    bool UseGravity = true;
    bool isSniper = false;
    bool FriendlyFire = true;
    ActionMode isActionMode = ActionMode::None;
    ActionMode nextActionMode = ActionMode::None;
    engine::Ref<SitObject> SitEventObj;
    engine::Ref<SleepObject> SleepEventObj;
    bool DefendHuman = false;
    engine::Ref<engine::GameObject> DefendCharacter;
    engine::Ref<engine::Transform> DefendPoint;
    bool DefendReturned = false;
    bool Patrol = false;
    bool PatrolLoop = true;
    PatrolMode isPatrolMode = PatrolMode::NavMesh;
    // Shared with the running timetable entry (writing slot 0 writes the entry's list).
    SharedData<TransformList> PatrolPoint;
    int isPatroled = -1;
    float PatrolWait = 0;
    float PatrolCnt = 0;
    bool PatrolEnd = false;
    engine::Ref<engine::SplineMove> m_spmove;
    engine::Ref<PlayerRig::AIAgent> m_naveMeshAgentBridge;
    engine::Ref<engine::NavMeshAgent> m_Agent;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_RigidbodyCC;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::CapsuleCollider> m_CapsuleCollider;
    engine::Ref<engine::LookAtIK> m_LookAtSolver;
    engine::Ref<engine::Component> m_LookAtBridge;  // the controller's look-at bridge, found by type name
    engine::Ref<BoneScriptAnimation> m_BoneScriptAnimation;
    engine::HumanBodyBones HeadBone = engine::HumanBodyBones::Head;
    engine::HumanBodyBones ChestBone = engine::HumanBodyBones::Chest;
    engine::Ref<engine::Transform> CharacterChestT;
    engine::Ref<PlayerRig::Health> m_Health;
    Place NowPlace = Place::None;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    float waitcnt = 0;
    engine::Ref<engine::Transform> Agent_Target;
    engine::Vec3 Agent_TargetPosOld{0, 0, 0};
    std::array<engine::Ref<engine::GameObject>, kAttackerCount> m_Attacker{};  // newest in slot 0
    engine::Ref<engine::Collider> hitCol;
    float StopAnimatorCnt = 0;
    bool Initialized = false;
    bool BoneScriptAnimeAttached = false;
    engine::Ref<ChatEvent> m_chatEvent;
    float AttackTime = 0;
    engine::Vec3 PositionSame{0, 0, 0};
    float TimePositionSame = 0;
    float distance = 0;  // squared distance to Agent_Target
    engine::Ref<engine::Transform> m_Transform;
    // Scales the steering input close to the goal: 1 at 0, 0.25 at 1, flat tangents.
    engine::AnimationCurve m_ArriveRampDownCurve = ArriveRampDownCurve();
    float Speed = 0.5f;
    float Speedtmp = 0.5f;
    bool CompliteNext = true;
    SharedData<LineList> chatstr;  // lines of the running timetable entry
    float chatDistance = 4;
    engine::Ref<IsRendered> m_IsRendered;
    bool NavReturned = false;
    SharedData<ObjectList> SceneObjects;  // objects of the running timetable entry
    bool MoveComplite = false;
    int ChatCnt = 0;
    float ChatWait = 0;
    bool Nav_DrawPath = false;
    bool Nav_PathPending = false;
    bool Nav_HasPath = false;
    engine::NavMeshPathStatus Nav_pathStatus = engine::NavMeshPathStatus::PathComplete;
    bool Nav_UpdatePos = false;
    int Nav_Corners = 0;
    engine::NavMeshPath Nav_Path;  // the path last drawn
    engine::Ref<engine::LineRenderer> line;
    engine::Vec3 Nav_NextPos{0, 0, 0};
    bool NavMeshFlag = false;
    engine::Ref<engine::GameObject> tmptrm;
    engine::Ref<CharacterAI_Time> m_CharacterAI_Time;
    engine::Ref<PlayerRig::Ability> m_Sit;    // the sit ability, found by type name
    engine::Ref<PlayerRig::Ability> m_Sleep;  // the sleep ability, found by type name
    int frameCnt = 0;
    int loopWait = 0;
    engine::Ref<RagdollGenerater> m_RagdollGenerater;
    engine::Ref<PlayerRig::Abilities::Generic> m_Generic;
    int ItagakiNum = 0;
    std::vector<engine::Ref<engine::Collider>> Colbuffer;  // made with MaxBuffer slots on first use
    float WaitTimeTest = 0;
    engine::Ref<SitObject> m_MySeat;
    engine::Ref<SitObject> m_SittingSeat;
    bool SitFlag = false;
    bool SitDisableColFlag = false;
    engine::Ref<engine::Transform> KabanTrm;
    ObjectList WillDestoryObj;
    int m_MaxCharacter = 150;
    engine::Ref<engine::GameObject> RestoreCloth;
    engine::Ref<PlayerRig::AIAgent> m_AIAgent;
    engine::Ref<engine::Component> m_CharacterIK;  // the controller's character IK, found by type name
    engine::Ref<PlayerRig::Inventory> m_Inventory;
    engine::Ref<engine::Collider> MeleeWeaponCol;
    bool WalkStop = false;
    engine::Vec3 pos{0, 0, 0};
    engine::Ref<engine::GameObject> Mesh;
    engine::Ref<engine::GameObject> Root;
    bool RunawayStartFlag = false;
    bool RunawayEndFlag = false;
    bool VisibleAlways = false;
    bool isDied = false;
    bool GotoNoNavMesh = false;
    int GotoCnt = 0;
    bool ShootableWeaponFlag = false;
    bool MeleeWeaponFlag = false;
    bool HasWeapon = false;
    bool HasWeaponChecked = false;
    float RotateAdd = -4;
    bool isCarDrive = false;
    bool isClothChanged = false;
    float StopTalkWait = 0;
    int ComeNearTalk_Original = -1;
    bool WakeupON = false;
    float WakeupTime = 25200;
    engine::Vec3 WakeupPos{0, 0, 0};
    int WakeupDay = 0;
    engine::Ref<engine::PlayerInput> m_touchinput;
    bool isDucking = false;
    engine::Ref<engine::GameObject> m_ParticleHeart;
    engine::Ref<engine::GameObject> m_ParticleAnger;
    engine::Ref<engine::GameObject> m_ParticleFun;
    engine::Ref<engine::GameObject> m_ParticleZZZ;
    engine::Ref<engine::GameObject> m_ParticleBlush;
    bool isPlayerChara = false;
    engine::Ref<PlayerRig::Abilities::Fall> m_Fall;
    bool isDefendCharaDrive = false;
    bool isDefendCharaSit = false;
    bool isDefendCharaSleep = false;
    bool isDefendCharaOrder = false;
    bool isSleepDiss = false;
    bool Disabled = false;
    bool LoopControl = false;
    int LoopControlNum = 150;
    int LoopControlBai = 150;
    static inline int LoopControlMax = 150;
    int idSpeed = 0;
    int m_DefaultLayer = 0;
    engine::RaycastHit m_RaycastHit;
    engine::Ref<PlayerRig::AnimatorMonitor> m_AnimatorMonitor;
    bool ColliderOFF_Freeze = false;
    static inline int ZatudanCnt = 0;
    bool SitFlagBU = false;
    ActionMode isActionModeBU = ActionMode::Stand;
    int DanceTriggerID = 0;
    bool EatFlag = false;
    // Times the mood marks were asked for (read by tests and the runner).
    int MoodChecks = 0;

    // ---- Small operations on the data ----
    // Coarse off-screen stepping on.
    void SetAISkip();
    void HasWeaponCheck();
    void ResetPatrol();
    // Off: kinematic body and trigger collider, so the NPC walks through furniture to its seat.
    void ActiveCol(bool on);
    void BackUpAI();
    void RestoreAI();
    // Takes over the behaviour state of another body of the same character. The copy gets its own
    // patrol list and attacker list, and keeps its own spline mover and health.
    void DeepCopy(const CharacterAI& source);
    void GetRoomFromAITitle(const std::string& title);
    void ComeNearTalkReset();
    void DebugLog(std::string message);
    void DebugLogError(std::string message);
    // The patrol point in slot i, or null for an empty or missing slot.
    engine::Transform* PatrolPointAt(int i) const;
    int PatrolPointCount() const;
    // The record's character ID, -1 without a record.
    int CharacterID() const;

    // ---- Mode changes and step completion ----
    void ChangeMoveMode(MoveMode mode);
    // Ends the current step; true only when it completed the running timetable entry.
    bool CheckComplite();
    // Back to the authored state.
    void ResetAI();
    // Halts the body at once; the argument has no effect.
    void StopMove(bool play = false);
    void StopAbilities();

    // ---- Step loop and level of detail ----
    void StartMethod();
    // The level-of-detail switch: shown in full, or hidden and frozen.
    void CharaView(bool visible);
    void VisibleMesh(bool show);
    void IsRenderedCheck();
    void AnimeOFF_NoRender();
    void SitAnimeStartAnimeOFF();
    void SitAnimeOFFonNoRender();
    void SitRestore();
    // Range of the distance box for an NPC at place a with the player at place p.
    static float ViewRange(int npcPlace, int playerPlace, float heightDifference, float far, int fpsMinusDistance);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    // Movement: patrols, direct moves and pursuit
    void NavMeshStart(engine::Transform* target);
    void NavMeshSwitch(bool SW = true, bool AnimatorSW = true);
    void Goto();
    void AllMove();
    void SamePositionCheck();
    void LoopControlRangeEnterCheck(float range);
    void TrmHosei();
    // One step of the patrol along PatrolPoint.
    void PatrolStep();
    // The speed-up trigger's speed: Speed and, when there is an agent, three times that for the agent.
    void SetSpeed(float spd);

    // ---- Sensing (CharacterAISense.cpp) ----
    static tagID GetTagID(std::string_view tag);
    void SenseEnterSmall(engine::Collider& col);
    void SenseEnterMiddle(engine::Collider& col);
    void SenseExitSmall(engine::Collider& col);
    void SenseExitMiddle(engine::Collider& col);
    void SenseExitBig(engine::Collider& col);
    void ChaseTriggerEnter(engine::Collider& col);
    void TriggerExit(engine::Collider& col);
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    // While a sensing volume of this body switches itself off, the leaves the engine raises for it
    // are no departures: they are ignored.
    void BeginQuietExits() { ++quietExits_; }
    void EndQuietExits() { --quietExits_; }

    // ---- Hits, combat, flight and alerts (CharacterAICombat.cpp) ----
    static float SqrDistance(const engine::Vec3& a, const engine::Vec3& b);
    // Health above 0; a body without health counts as alive.
    static bool IsAlive(const engine::GameObject& chara);
    engine::GameObject* GetAttacker() const { return m_Attacker[0].get(); }
    void AttackerReset();
    // Remembers an attacker, newest first; one with this NPC's own name is refused.
    void AttackerAdd(engine::GameObject* attacker);
    // Drops dead attackers that are not playable bodies (the slot after a dropped one keeps its copy).
    void AttackerCheck();
    void SetAttacker0(engine::GameObject* gobj);
    // A hit by that attacker, reported by the health component.
    void OnDamage(engine::GameObject* attacker);
    // Fights back (armed, and aggressive, in a bad mood or vengeful) rather than fleeing.
    bool RevengeCheck();
    void AttackerStart();
    void RunawayStart();
    // Fighting: chasing or attacking.
    bool isAttacker() const { return isMoveMode == MoveMode::Chase || isMoveMode == MoveMode::Attack; }
    void AlertColInvoke();
    // Alerts the NPCs of the layer within the radius (a plain distance) of the point over the head.
    void AlertCol(float radius, const std::string& layer);
    void AlertReceive(engine::GameObject* attacker, engine::GameObject* sender);
    // The overlap query of the alert and of the seat, bed and friend searches: the colliders of the
    // named layer within `radius` of `center`, into Colbuffer (made with MaxBuffer slots on first
    // use, at most that many kept), leaving out this body's own object, which never finds itself.
    // Returns how many slots it filled; an unknown layer finds nothing.
    int CollectAround(const engine::Vec3& center, float radius, std::string_view layerName);
    void Attack();
    void BattleBGMCheck();
    void Runaway();
    void DuckingOFF();

    // ---- Escort (CharacterAIDefend.cpp) ----
    void Defend();
    // Escorts that character from now on: follows it in move mode Defend.
    void DefendStart(engine::GameObject* chara);
    // The prop an escort orders at a cafe table for a draw r of 15 to 29.
    static DeskObjManager::Type CafeOrderType(int r);

    // ---- Moods, confusion and small talk (CharacterAIMood.cpp) ----
    void CheckMoodParticle();
    void HideParticle();
    void LoveUpInstantInvoke();
    void ConfusionStartInvoke() { ConfusionStartInvoke(true); }
    void ConfusionStartInvoke(bool isAION);
    // Confuses after that many seconds, without ending an attack.
    void ConfusionStartInvoke(float fl);
    void ConfusionStartInvokeFalse() { ConfusionStartInvoke(false); }
    void ZatudanStart();
    // The exchange a speaker opens for a drawn index: a boy never opens 4, 29, 30, 33 or 46.
    static int ZatudanExchangeFor(int drawn, int sex);
    // Whether a monologue line suits the speaker at that clock time (seconds since midnight).
    static bool HitorigotoFits(int index, const CharacterStatus& status, float clock);
    engine::GameObject* SearchFriendMob(engine::Transform* trm, float radius, const std::string& LayerName);

    // ---- Actions (CharacterAIAction.cpp, CharacterAIActionParts.cpp) ----
    // One step of the action. Reset true consumes a one-step action (isActionMode back to None);
    // false is the replay of an off-screen proxy, which leaves the action set.
    void ActionCheck(ActionMode amode, bool Reset);
    // Returns every prop handed to the NPC to the pool.
    void WillDestroyObjReset();
    engine::GameObject* GetWillDestroyObj() const;
    void DanberuStart(bool AnimeON);
    void ReadBookStart(bool AnimeON);
    // Takes the school bag from the own desk onto the chest / puts it down at the own desk.
    void KabanToru();
    void KabanOku();
    void KabanOku(SitObject* myseat, engine::Transform* kabantrm);
    void NavMeshOFF();
    // Back into the school uniform after an outfit change.
    void ResetCloth();
    void PCTrophyCheck();
    void CheckEatKateikaOFF_Invoke();

    // ---- Eating and drinking (CharacterAIEat.cpp) ----
    // Consume the first carried item: food, or a drink or medicine.
    void Eat();
    void Drink();
    void itemsubResetAndVisible(int choice);
    // Meals at a table: cutlery or the drink into the hands, hunger down, mood up.
    void Drink1Start(DeskObjManager::Type ObjType, bool AnimeON);
    // The by-name form: the drink of that kind, the caller's own animation playing.
    void Drink1StartByType(DeskObjManager::Type ObjType) { Drink1Start(ObjType, false); }
    void EatForkStart(bool AnimeON);
    void EatSpoonStart(bool AnimeON);
    void EatKnifeForkStart(bool AnimeON);

    // ---- Seats, beds, the blackboard and dancing (CharacterAISeats.cpp) ----
    // The student's chair of the lesson's room: walked to, or sat on at once with Instant.
    void SitSeatAuto(bool Instant);
    // A free seat or bed near the transform on the layer (see the source for the order rule).
    SitObject* SitSearchCol(engine::Transform* trm, float radius, std::string_view LayerName);
    SleepObject* SleepSearchCol(engine::Transform* trm, float radius, std::string_view LayerName);
    // The teacher's walk along the blackboard, writing at each point.
    void Itagaki();
    void ItagakiInvoke();
    void SetDanceTriggerID(int gid) { DanceTriggerID = gid; }
    void DanceEnd_AIActive();
    void DanceRotateRestartInvoke();
    void DanceRotateRestart();

private:
    static engine::AnimationCurve ArriveRampDownCurve();
    void LinkUp();
    void FindMeshAndRoot();
    // The physics step's parts; each returns false when the rest of the step is skipped.
    bool StepGates();
    bool StepVisibility();
    void ThinkTick();
    void RecoverInvalidPosition();
    void RecoverFall();
    void ImmediateActions();
    bool StepStateHandlers();
    void OnePointWalk(SitObject& seat);
    void StartOnePointPatrol(engine::Transform& goal);
    void ReportSeatFault(const char* what);
    // Puts the school uniform back on through the outfit service.
    bool PutUniformBack();
    bool StepSitClubSeat();
    bool StepSitMySeat();
    void StepGotoHome();
    void StepGoumonKousoku();
    void StepWithoutPatrol();
    void QueuedDispatch();
    void NavDiagnostics();
    void ThinkOfFood(const CharacterStatus& status);
    void ThinkTimetable();
    void PlaceBody(const engine::Vec3& at);
    bool DispatchChase();
    void HideBody(engine::Rigidbody* body);
    void ShowBody(engine::Rigidbody* body);
    void HandBodyToAgent(const engine::Rigidbody* body);
    void StopAbilitiesIfUpright();
    bool IsRagdoll() const;
    bool IsBusy() const;
    float HealthNow() const;
    void ResetBodyMotion();
    // Entry work of the states that have some.
    void EnterIdle();
    void EnterChase();
    void EnterAttack();
    void EnterDefend();
    void EnterPathMotion();
    void EnterReturn();
    void EnterAction();
    void EnterRunaway();
    void CompleteTimetableEntry();
    void ResetStepLines();
    // The actions with more than one step of work (CharacterAIAction.cpp).
    void ActionSleepDiss();
    void ActionGetSchool();
    void ActionGetAfterSchool();
    void ActionSit(bool Reset);
    void ActionTalk(ActionMode amode);
    void ActionRotateToTarget(bool Reset);
    void ActionRotateToTargetRotation(bool Reset);
    void ActionOutfit(ActionMode amode, bool Reset);
    void ActionCompass(float heading, bool Reset);
    void ActionSitActionRandom(bool Reset);
    void ActionSitEatRandom(bool Reset);
    void ActionSearchHorse();
    void ActionRideHorse();
    void ActionCheckTrophy(bool Reset);
    void ActionInstantHeading(float heading, bool Reset);
    bool ActionOneStep(ActionMode amode, bool Reset);
    bool ActionPose(ActionMode amode, bool Reset);
    bool ActionSchoolRoom(ActionMode amode, bool Reset);
    // The three ways an action finishes.
    void ResetAndComplete(bool Reset);
    void ClearAndComplete();
    void ResetAndCompleteAfter(bool Reset, float seconds);
    // play(base, upper, item, move, stop) on the controller.
    void Play(const char* base, const char* upper, bool item, bool move, bool stop);
    // prop(type, at, sex): a prop from the prop service, remembered for WillDestroyObjReset.
    engine::GameObject* MakeProp(DeskObjManager::Type type, engine::Transform* at, int sex, bool parent = true);
    int RecordSex() const;
    engine::Transform* RightHand() const;
    engine::Transform* LeftHand() const;
    engine::Transform* SeatTransform() const;
    // A warning once per NPC and entry for data an action cannot use.
    void WarnEntry(const char* what);
    // The room the Sit action reads from the patrol point names.
    void RoomFromPatrolPoints();
    // The student's chair in a room (a missing record counts as ID 1).
    SitObject* ChairOf(Room room) const;
    void TableMeal(DeskObjManager::Type right, DeskObjManager::Type left, const char* upper, bool AnimeON, int hunger,
                   int mood);
    void ConsumeFirstItem(bool drink);
    void ItagakiArrive();
    void ItagakiMove();
    void ItagakiBoardPlace(const engine::Transform& point, int index);

    bool started_ = false;
    bool shownWithoutModel_ = true;  // shown state of a body that lacks its model and skeleton children
    bool seatFaultReported_ = false;
    SharedData<TransformList> onePointPatrol_;  // the list of seat and home walks, made once
    int quietExits_ = 0;
    bool noFlightPointReported_ = false;
    std::vector<std::string> heldItems_;  // the attack's weapon list, kept so the attack does not allocate

    // Parts of the attack and the flight.
    void FaceAndAim(engine::GameObject& attacker);
    void ChooseWeapon(float sqrDistance, int& rounds);
    void RunawayFirstStep();
    void RunawayArrive();
    engine::Transform* PickFlightPoint();
    bool DefendSeat();
    bool DefendBed();
    bool DefendCar();
    void DefendOrder();
    void DefendLog(const char* line, float distance = 20) const;
    void SayLove(int like);
    engine::GameObject* MakeMark(engine::Ref<engine::GameObject>& slot, engine::GameObject* original);
    // The last data warning, so each fault of an entry is told once.
    std::string warnedTitle_;
    const char* warnedWhat_ = nullptr;
    int colbufferFilled_ = 0;  // slots of Colbuffer the last overlap query filled
    SharedData<ObjectList> itagakiWritings_;  // the writings of the blackboard walk that shows one next
};

}  // namespace game
