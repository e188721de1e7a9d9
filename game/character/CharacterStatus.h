#pragma once
// The status record on every character: identity, statistics, money, hunger and mood, the liking of
// every other character, carried items and props, the four timed charms and the defenders. Every
// change goes through the operations here and queues the record for the next save. The rig reads the
// body renderer that tells whether the character is on screen, the world manager the money and the
// characters in front of the player.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/world/SusiEatTrigger.h"

namespace engine {
class SkinnedMeshRenderer;
class Animator;
class LookAtIK;
class NavMeshAgent;
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class CharacterAI;
class ItemSub;
namespace PlayerRig {
class Health;
class RigidbodyCharacterController;
}  // namespace PlayerRig

// The stored values (identity, statistics, money, hunger, mood, club, likability, ...) come from the
// stored record this class derives from; see CharacterStatusRecord.h.
class CharacterStatus : public engine::Component, public CharacterStatusRecord {
    KV_COMPONENT(CharacterStatus, engine::Component)
public:
    enum class CameraMode { Main = 0, Zoom, Swim, Dive, Car, JetCoaster };
    enum class CharmType { RecoverUp = 0, DamageDown, LikabilityUp, Barrier };

    // Likability thresholds read by the popularity count and the talk.
    static constexpr int kLikeAcquaintance = 1;
    static constexpr int kLikeFriend = 30;
    static constexpr int kLikeCloseFriend = 50;
    static constexpr int kLikeLover = 70;
    static constexpr size_t kMaxItems = 10;
    static constexpr int kShapeKeyCount = 18;
    static constexpr int kCopiedShapeKeys = 13;  // ShapeKey_EyeSmile .. ShapeKey_EyeBrowAnger2
    static constexpr int kBarrierSeconds = 18000;
    static constexpr int kDaySeconds = 86400;
    static constexpr int kCharmCheckSlot = 7;  // the frame slot on which running charms are checked

    static void Reflect(engine::Reflector<CharacterStatus>& r);

    // ---- Not stored: the camera, the seat and the invincibility ----
    CameraMode m_CameraMode = CameraMode::Main;
    engine::Ref<engine::GameObject> MySeat;  // the student's own seat
    bool Muteki = false;

    // ---- Face (the face work drives the meshes) ----
    int FaceShape = 0;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererFace;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererEyeBrow;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererEyes;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshBody;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshSkirt;
    // Blend-shape indices in this order: EyeSmile, EyeClose, EyeBigOpen, Eyeanger, MouthSmile, MouthOpen,
    // MouthClose, MouthAfraid, MouthGrin, EyeBrowAnger, EyeBrowDown, EyeBrowAfraid, EyeBrowAnger2,
    // EyeBrowFat, EyeSmall, EyeBig, EyeSlim, EyeFat; -1 = the shape is absent.
    int ShapeKey_EyeSmile = -1, ShapeKey_EyeClose = -1, ShapeKey_EyeBigOpen = -1, ShapeKey_Eyeanger = -1;
    int ShapeKey_MouthSmile = -1, ShapeKey_MouthOpen = -1, ShapeKey_MouthClose = -1, ShapeKey_MouthAfraid = -1;
    int ShapeKey_MouthGrin = -1, ShapeKey_EyeBrowAnger = -1, ShapeKey_EyeBrowDown = -1, ShapeKey_EyeBrowAfraid = -1;
    int ShapeKey_EyeBrowAnger2 = -1, ShapeKey_EyeBrowFat = -1, ShapeKey_EyeSmall = -1, ShapeKey_EyeBig = -1;
    int ShapeKey_EyeSlim = -1, ShapeKey_EyeFat = -1;
    // The backed-up weights of the same shapes, same order; -1 = not backed up.
    std::array<float, kShapeKeyCount> ShapeWeightBU{-1, -1, -1, -1, -1, -1, -1, -1, -1,
                                                    -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int ShapeKey_SkirtL = -1;
    int ShapeKey_SkirtR = -1;
    engine::Ref<engine::Transform> eyes;
    engine::Ref<engine::Transform> eyeR;
    engine::Ref<engine::LookAtIK> lookatIK;

    // ---- Components and body parts ----
    engine::Ref<PlayerRig::Health> m_Health;
    engine::Ref<engine::Collider> KickColliderL;
    engine::Ref<engine::Collider> KickColliderR;
    bool isKickAttack = false;
    bool isKickHit = false;
    engine::Ref<engine::Collider> KickCol;  // the collider the last kick hit
    engine::Ref<engine::GameObject> m_MeleeWeapon;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<engine::NavMeshAgent> m_NavMeshAgent;
    engine::Ref<engine::Transform> HomePoint;

    // ---- Items and giving ----
    std::vector<engine::Ref<ItemSub>> items;  // inactive clones, at most kMaxItems through AddItem
    // The character in front of the player (the talk probe) and the body to carry (the body probe).
    engine::Ref<engine::GameObject> GiveChara;
    engine::Ref<ItemSub> GiveItem;
    engine::Ref<engine::GameObject> RagdollChara;
    // The carried school bag; Put sets it down in front of the character.
    engine::Ref<engine::GameObject> KabanObj;

    // ---- Events and bones ----
    int Event_SusiyaZutuki = 0;
    int HeadBone = 10;
    int RightHandBone = 18;
    int LeftHandBone = 17;
    engine::Ref<engine::Transform> HandRtrm;
    engine::Ref<engine::Transform> HandLtrm;
    engine::Vec3 HeadPos{0, 0, 0};
    engine::Ref<engine::Transform> Headtrm;

    // ---- Other state ----
    engine::Ref<engine::GameObject> DeleteItem;  // the prop the next eat or drink end removes
    engine::Ref<PlayerRig::RigidbodyCharacterController> m_RigidbodyCC;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<engine::Animator> m_Animator;
    std::vector<engine::Ref<engine::GameObject>> DefenderChara;
    engine::Vec3 PosH{0, 0, 0};
    engine::Ref<engine::GameObject> m_ParticleArrowUp;
    engine::Ref<engine::GameObject> m_ParticleArrowDown;
    engine::Ref<engine::GameObject> m_ParticleMarkFaceSmile;
    engine::Ref<engine::GameObject> m_ParticleMarkFaceAngry;
    bool KutiOpenFlag = false;
    float Kutipaku = 0;
    bool EatChatEnd = false;
    bool DrinkChatEnd = false;
    engine::Ref<engine::Transform> DefaultParent;

    // ---- Carried props: desk-prop kinds by number until the desk props name them ----
    static constexpr int kPropKabanBoy = 32;
    static constexpr int kPropKabanGirl = 33;
    static constexpr int kPropNone = 34;
    int EquipSubItemShoulderL = kPropNone;
    int EquipSubItemShoulderR = kPropNone;  // holds the school bag
    int EquipSubItemHead = kPropNone;
    int EquipSubItemFace = kPropNone;
    int EquipSubItemBack = kPropNone;

    // ---- Speech and charms (expiry in whole game seconds of the day, 0 = off) ----
    bool FukidashiON = true;
    bool TimeCharmON = false;
    int TimeCharmRecoverUp = 0;
    int TimeCharmDamageDown = 0;
    int TimeCharmLikabilityUp = 0;
    int TimeCharmBarrier = 0;
    engine::Ref<engine::SkinnedMeshRenderer> m_SkinnedMeshRendererSkirt;  // found by the face set-up

    // ---- Operations ----
    void AddLike(int id, int like);
    void AddMood(int num);
    void AddHungry(int num);
    void AddIntelligence(float num, bool MessageON);
    void AddArmStrength(float num, bool MessageON);
    void AddLegStrength(float num, bool MessageON);
    void AddStatusMessage(const std::string& keyst, float num);
    // Adds (or with a negative amount takes) money, summed wide and capped at kMoneyCap.
    void AddMoney(int amount);
    bool AddItem(ItemSub* itemsub);
    void Put();
    bool HasEquipSubItem() const;
    void TimeCharmStart(int type, int ctime);
    void TimeBarrierStart();
    void TimeMinusCharm();
    void AddDefenderChara(engine::GameObject* chara);
    void RemoveDefenderChara(engine::GameObject* chara);
    int GetDefenderCharaNum() const { return static_cast<int>(DefenderChara.size()); }
    // Copies another live record into this one (avatar hand-over, costume changes).
    void DeepCopy(const CharacterStatus& cst, bool FaceCopyON, bool LoadON);
    // Copies a stored record in: only the fields the record stores; false when it belongs to another
    // character (another ID) or this record's sex is out of range.
    bool LoadRecord(const CharacterStatusRecord& record);
    void SetMuteki(bool on);
    void SetLookAtHeadWeight(float w);
    void SetLookAtEyesWeight(float w);
    void SetLookAtTarget(engine::Transform* target);
    void OnKickAttackStart();
    void OnKickAttackEnd();
    void Kick();
    // Animation events of the give and kiss animations: the receiver takes what was given; the kiss
    // ends with a lift of mood and the body free again (upright).
    void GiveEnd();
    void KissEnd();
    // The controller's "OnDeathDetails" event: hit position, force and the attacker (or null).
    void HandleDeathNotification(engine::Vec3 position, engine::Vec3 force, engine::GameObject* attacker);
    void CheckMoodParticleInvoke();
    void HideParticle();
    void SoundPlaySE(const std::string& clip);
    void DebugLog(const std::string& message);
    void DebugLogError(const std::string& message);
    // Queues this record for the next save (records with ID -1 are never saved).
    void QueueSave();

    // Whether the record knows a renderer that tells if the body is seen.
    bool HasRenderProbe() const;
    bool IsBodyRendered() const;

    // The charm expiry for a start at `nowSeconds` of the day lasting `ctime`: a charm that runs past
    // midnight keeps its expiry in the next day's seconds (TimeCharmStart then lets it end only after
    // the clock has wrapped).
    int CharmExpiry(int nowSeconds, int ctime) const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int* CharmField(CharmType type);
    bool CharmPassed(int expiry, int nowSeconds) const;
    void NoteClock(int nowSeconds);
    int GameSeconds() const;
    void ShowMark(engine::Ref<engine::GameObject>& slot, const char* templateName);
    void FindComponents();

    // The game seconds of the day at the last charm check, to notice the clock passing midnight.
    int lastCharmCheck_ = -1;
    // Charms whose expiry lies in the next game day wait for the clock to wrap past midnight first.
    std::array<bool, 4> charmAfterMidnight_{};
};

}  // namespace game
