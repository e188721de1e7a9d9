/*
 * Keeps one character's numbers, items, charms and body parts, and turns changes to them into
 * effects in the world. Awake sizes the likability list and, for a body with a Rigidbody, finds
 * its components and registers the death handler; Start then aims the look-at and empties the prop
 * slots. Changes such as AddLike and AddMoney hand the record to SaveGameManager through
 * QueueSave, and AddLike can also start or stop an attack through CharacterAI. Charms run on the
 * game clock of SystemManager, and Update checks them while TimeCharmON is set. DeepCopy and
 * LoadRecord overwrite the record from another.
 */
#include "game/character/CharacterStatus.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatusRecord.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/MeleeWeapon.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/Localize.h"
#include "game/core/SaveGameManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/world/ParticleManager.h"

namespace game {

KV_ENUM(game::CharacterStatus::CameraMode, "Main", "Zoom", "Swim", "Dive", "Car", "JetCoaster");
KV_ENUM(game::CharacterStatus::Personality, "Kurai", "Otonasii", "Futu", "Akarui", "Kappatu", "Kougeki");
KV_ENUM(game::CharacterStatus::Club, "None", "Soccer", "Valley", "Tennis", "BaseBall", "Takkyu", "Rikujo", "Kendo",
        "KickBoxing", "Basket", "Swim", "Ride", "Book", "StudentCouncil");
KV_ENUM(game::CharacterStatus::CharmType, "RecoverUp", "DamageDown", "LikabilityUp", "Barrier");

KV_REGISTER_COMPONENT(CharacterStatus);

namespace {

constexpr const char* kDeathEvent = "OnDeathDetails";
constexpr float kMarkSeconds = 2;
// Longer than kMarkSeconds, so the arrow shown by an AddLike is due to be hidden before the mood
// check of the same call runs.
constexpr float kMoodCheckSeconds = 4;

// The four charms in the order they are checked, with the text key of each.
constexpr CharacterStatus::CharmType kCharms[] = {
    CharacterStatus::CharmType::RecoverUp, CharacterStatus::CharmType::DamageDown,
    CharacterStatus::CharmType::LikabilityUp, CharacterStatus::CharmType::Barrier};
// Must keep the order of kCharms, as TimeMinusCharm reads both with one index. That index also has
// to equal the number of the CharmType, because TimeCharmStart sets charmAfterMidnight_ by number
// and TimeMinusCharm reads it by place.
constexpr const char* kCharmKeys[] = {"お守り(回復量増加)", "お守り(ダメージ減)", "お守り(好感度増加)", "バリア"};

// Callers add in 64 bits and bring the sum back through here, so a sum beyond the int range stops
// at the limit and doesn't wrap round.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Without a Localize instance the key itself is shown, so messages still appear.
std::string Text(std::string_view key) {
    if (Localize* texts = Localize::Instance()) return texts->FindKey(key);
    return std::string(key);
}

// The shortest decimal form that reads back as the same float: 1, 0.5, -2.
std::string ShortestNumber(float num) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), num);
    // to_chars writes no terminating zero, so the string is built from the start and the end
    // pointer it returns.
    return std::string(buffer, result.ptr);
}

// A line in the world manager's message box: at most four lines kept, each line keeps the box up
// three more seconds while it shows less than ten.
void PostMessage(const std::string& text) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    world->messtr.push_back(text);
    while (world->messtr.size() > 4) world->messtr.erase(world->messtr.begin());
    // With 9.5 seconds left a new line makes it 12.5; a further line is then shown without adding
    // time until the rest falls below ten.
    if (world->mesTime < 10) world->mesTime += 3;
}

// The playable character carrying that ID, or null.
engine::GameObject* PlayableWithID(int id) {
    SystemManager* world = SystemManager::Instance();
    if (!world) return nullptr;
    for (const engine::Ref<engine::GameObject>& ref : world->ChangeCharacter) {
        engine::GameObject* chara = ref.get();
        const CharacterStatus* status = chara ? chara->GetComponent<CharacterStatus>() : nullptr;
        if (status && status->ID == id) return chara;
    }
    return nullptr;
}

// Takes the head on the status record first and asks the animator when the record has none, so a
// character whose record holds no head yet can still be looked at. Null when neither knows one.
engine::Transform* HeadOf(engine::GameObject* chara) {
    if (!chara) return nullptr;
    if (const CharacterStatus* status = chara->GetComponent<CharacterStatus>())
        if (engine::Transform* head = status->Headtrm.get()) return head;
    engine::Animator* animator = chara->GetComponent<engine::Animator>();
    return animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
}

}  // namespace

void CharacterStatus::Reflect(engine::Reflector<CharacterStatus>& r) {
    using S = CharacterStatus;
    // The stored values first, from the record's table.
#define KV_STORED_FIELD(type, name, range, def) r.field(#name, &S::name);
    // The table expands the macro once for each stored value, so a value added to the record's
    // table is reflected here without another line.
    KV_CHARACTER_STATUS_RECORD(KV_STORED_FIELD)
#undef KV_STORED_FIELD
    r.field("m_CameraMode", &S::m_CameraMode).field("MySeat", &S::MySeat).field("Muteki", &S::Muteki);
    r.field("FaceShape", &S::FaceShape)
        .field("m_SkinnedMeshRendererFace", &S::m_SkinnedMeshRendererFace)
        .field("m_SkinnedMeshRendererEyeBrow", &S::m_SkinnedMeshRendererEyeBrow)
        .field("m_SkinnedMeshRendererEyes", &S::m_SkinnedMeshRendererEyes)
        .field("m_SkinnedMeshBody", &S::m_SkinnedMeshBody)
        .field("m_SkinnedMeshSkirt", &S::m_SkinnedMeshSkirt)
        .field("ShapeKey_EyeSmile", &S::ShapeKey_EyeSmile)
        .field("ShapeKey_EyeClose", &S::ShapeKey_EyeClose)
        .field("ShapeKey_EyeBigOpen", &S::ShapeKey_EyeBigOpen)
        .field("ShapeKey_Eyeanger", &S::ShapeKey_Eyeanger)
        .field("ShapeKey_MouthSmile", &S::ShapeKey_MouthSmile)
        .field("ShapeKey_MouthOpen", &S::ShapeKey_MouthOpen)
        .field("ShapeKey_MouthClose", &S::ShapeKey_MouthClose)
        .field("ShapeKey_MouthAfraid", &S::ShapeKey_MouthAfraid)
        .field("ShapeKey_MouthGrin", &S::ShapeKey_MouthGrin)
        .field("ShapeKey_EyeBrowAnger", &S::ShapeKey_EyeBrowAnger)
        .field("ShapeKey_EyeBrowDown", &S::ShapeKey_EyeBrowDown)
        .field("ShapeKey_EyeBrowAfraid", &S::ShapeKey_EyeBrowAfraid)
        .field("ShapeKey_EyeBrowAnger2", &S::ShapeKey_EyeBrowAnger2)
        .field("ShapeKey_EyeBrowFat", &S::ShapeKey_EyeBrowFat)
        .field("ShapeKey_EyeSmall", &S::ShapeKey_EyeSmall)
        .field("ShapeKey_EyeBig", &S::ShapeKey_EyeBig)
        .field("ShapeKey_EyeSlim", &S::ShapeKey_EyeSlim)
        .field("ShapeKey_EyeFat", &S::ShapeKey_EyeFat)
        .field("ShapeWeightBU", &S::ShapeWeightBU)
        .field("ShapeKey_SkirtL", &S::ShapeKey_SkirtL)
        .field("ShapeKey_SkirtR", &S::ShapeKey_SkirtR)
        .field("eyes", &S::eyes)
        .field("eyeR", &S::eyeR)
        .field("lookatIK", &S::lookatIK);
    r.field("m_Health", &S::m_Health)
        .field("KickColliderL", &S::KickColliderL)
        .field("KickColliderR", &S::KickColliderR)
        .field("isKickAttack", &S::isKickAttack)
        .field("isKickHit", &S::isKickHit)
        .field("m_MeleeWeapon", &S::m_MeleeWeapon)
        .field("m_CharacterAI", &S::m_CharacterAI)
        .field("HomePoint", &S::HomePoint)
        .field("items", &S::items)
        .field("GiveChara", &S::GiveChara)
        .field("GiveItem", &S::GiveItem)
        .field("RagdollChara", &S::RagdollChara)
        .field("KabanObj", &S::KabanObj)
        .field("Event_SusiyaZutuki", &S::Event_SusiyaZutuki)
        .field("HeadBone", &S::HeadBone)
        .field("RightHandBone", &S::RightHandBone)
        .field("LeftHandBone", &S::LeftHandBone)
        .field("HandRtrm", &S::HandRtrm)
        .field("HandLtrm", &S::HandLtrm)
        .field("HeadPos", &S::HeadPos)
        .field("Headtrm", &S::Headtrm)
        .field("DeleteItem", &S::DeleteItem)
        .field("DefenderChara", &S::DefenderChara)
        .field("EquipSubItemShoulderL", &S::EquipSubItemShoulderL)
        .field("EquipSubItemShoulderR", &S::EquipSubItemShoulderR)
        .field("EquipSubItemHead", &S::EquipSubItemHead)
        .field("EquipSubItemFace", &S::EquipSubItemFace)
        .field("EquipSubItemBack", &S::EquipSubItemBack)
        .field("FukidashiON", &S::FukidashiON)
        .field("TimeCharmON", &S::TimeCharmON)
        .field("TimeCharmRecoverUp", &S::TimeCharmRecoverUp)
        .field("TimeCharmDamageDown", &S::TimeCharmDamageDown)
        .field("TimeCharmLikabilityUp", &S::TimeCharmLikabilityUp)
        .field("TimeCharmBarrier", &S::TimeCharmBarrier)
        .field("m_SkinnedMeshRendererSkirt", &S::m_SkinnedMeshRendererSkirt);
    r.method("Put", &S::Put)
        .method("TimeBarrierStart", &S::TimeBarrierStart)
        .method("TimeMinusCharm", &S::TimeMinusCharm)
        .method("SetMuteki", &S::SetMuteki)
        .method("SetLookAtHeadWeight", &S::SetLookAtHeadWeight)
        .method("SetLookAtEyesWeight", &S::SetLookAtEyesWeight)
        .method("OnKickAttackStart", &S::OnKickAttackStart)
        .method("OnKickAttackEnd", &S::OnKickAttackEnd)
        .method("Kick", &S::Kick)
        .method("GiveEnd", &S::GiveEnd)
        .method("KissEnd", &S::KissEnd)
        .method("CheckMoodParticleInvoke", &S::CheckMoodParticleInvoke)
        .method("HideParticle", &S::HideParticle)
        .method("SoundPlaySE", &S::SoundPlaySE)
        .method("DebugLog", &S::DebugLog)
        .method("DebugLogError", &S::DebugLogError)
        .method("AddMood", &S::AddMood)
        .method("AddHungry", &S::AddHungry);
    ReflectFace(r);
}

// ---- Set-up ----

void CharacterStatus::Awake() {
    // Done before the return below, so that a record without a Rigidbody also has an entry for
    // each character ID.
    if (Likability.size() < static_cast<size_t>(kMaxCharacter)) Likability.resize(kMaxCharacter, 0);
    // A record without a Rigidbody is treated as plain data: no components are looked up and no
    // death handler is registered.
    if (!GetComponent<engine::Rigidbody>()) return;
    FindComponents();
}

void CharacterStatus::FindComponents() {
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_Health = GetComponent<PlayerRig::Health>();
    m_Animator = GetComponent<engine::Animator>();
    if (engine::Animator* animator = m_Animator.get()) {
        // The bone numbers come from the record's own fields. Both hands are taken from the
        // animator again on every call, while a head that is already set is kept.
        HandRtrm = animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(RightHandBone));
        HandLtrm = animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(LeftHandBone));
        if (!Headtrm) Headtrm = animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(HeadBone));
    }
    m_NavMeshAgent = GetComponent<engine::NavMeshAgent>();
    m_CharacterAI = GetComponent<CharacterAI>();
    m_RigidbodyCC = GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (!lookatIK) lookatIK = GetComponent<engine::LookAtIK>();
    GetShape();
    // Bodies without an animator have no face to set up, but they die all the same.
    RegisterDeathHandler();
}

void CharacterStatus::RegisterDeathHandler() {
    // A character whose HPMax is below 1 gets no death handler, so its death leaves the AI, the
    // agent and the look-at to others.
    if (HPMax < 1) return;
    // Once only, however often the face is set up again (a body swap sets it up once more).
    PlayerRig::EventHandler::UnregisterEvent(&gameObject(), kDeathEvent, this,
                                             &CharacterStatus::HandleDeathNotification);
    PlayerRig::EventHandler::RegisterEvent(&gameObject(), kDeathEvent, this, &CharacterStatus::HandleDeathNotification);
}

void CharacterStatus::Start() {
    // A body with "Child" in its object name is made invulnerable like one with Muteki set. With
    // neither, SetMuteki isn't called and the flag on the health component stays as it was.
    if (gameObject().name().find("Child") != std::string::npos || Muteki) SetMuteki(true);
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    // Everyone but the player looks at the head of the player's character; the player looks at the
    // head of the character its AI defends. If no head is found, the present look-at target stays.
    if (!CompareTag("Player")) {
        if (engine::Transform* head = HeadOf(player)) SetLookAtTarget(head);
    } else if (const CharacterAI* ai = m_CharacterAI.get()) {
        if (engine::Transform* head = HeadOf(ai->DefendCharacter.get())) SetLookAtTarget(head);
    }
    BackupShapeWeights();
    // The prop slots are emptied whatever they held before, so a prop has to be put on after Start
    // to count for Put and HasEquipSubItem.
    EquipSubItemShoulderL = EquipSubItemShoulderR = EquipSubItemHead = EquipSubItemFace = EquipSubItemBack = kPropNone;
    DefaultParent = transform().parent();
}

void CharacterStatus::OnDestroy() {
    // The handler was registered with this record's address, so it must go before the record does,
    // or a later death event would call into a destroyed object.
    PlayerRig::EventHandler::UnregisterEvent(&gameObject(), kDeathEvent, this,
                                             &CharacterStatus::HandleDeathNotification);
}

// ---- Saving ----

void CharacterStatus::QueueSave() {
    // An ID of -1 marks a record that belongs to no character; it is never queued.
    if (ID == -1) return;
    if (SaveGameManager* saves = SaveGameManager::Instance()) saves->AddWaitSaveStatus(this);
}

// ---- Likability, mood, hunger and statistics ----

void CharacterStatus::AddLike(int id, int like) {
    // Changes how much this character likes the character `id`, then follows up in order: attack a
    // playable character it has come to hate, queue the save, call off a hunt for the player, show
    // an arrow, and check the mood a little later. Enemies, bodies without a CharacterAI and IDs
    // outside 0 to kMaxCharacter - 1 are left out.
    if (!m_Health) m_Health = GetComponent<PlayerRig::Health>();
    if (id == -1 || CompareTag("Enemy")) return;
    CharacterAI* ai = m_CharacterAI ? m_CharacterAI.get() : GetComponent<CharacterAI>();
    if (!ai) return;
    if (id < 0 || id >= kMaxCharacter) return;
    if (Likability.size() < static_cast<size_t>(kMaxCharacter)) Likability.resize(kMaxCharacter, 0);

    const int old = Likability[static_cast<size_t>(id)];
    int64_t change = like;
    // While the likability charm runs, a loss is halved and a gain doubled: -5 becomes -2, -1
    // becomes 0 and 40 becomes 80. A doubled gain above 128 counts as 100, so 70 gives 140 and
    // then 100. The steps below use this changed value, not the one passed in.
    if (TimeCharmON && TimeCharmLikabilityUp > 0) {
        if (change < 0) {
            change /= 2;  // halved towards zero
        } else {
            change *= 2;
            if (change > 128) change = 100;
        }
    }
    // The sum is made in 64 bits and limited before the cast, so the result fits the 16-bit entry
    // of the list.
    const int now = static_cast<int>(std::clamp<int64_t>(old + change, kLikeMin, kLikeMax));
    Likability[static_cast<size_t>(id)] = static_cast<int16_t>(now);

    const PlayerRig::Health* health = m_Health.get();
    const bool alive = health && health->m_CurrentHealth > 0;
    const SaveGameManager* saves = SaveGameManager::Instance();
    // The attack needs a value of -11 or lower that has just fallen, so a rise that still ends at
    // -20 starts nothing. The character must also be alive and have Revenge set, and the save
    // settings must allow FriendlyFire. PlayableWithID limits the targets to characters the player
    // can switch to.
    if (now <= -11 && change < 0 && Revenge && alive && saves && saves->FriendlyFire) {
        if (engine::GameObject* target = PlayableWithID(id)) {
            ai->Agent_Target = &target->transform();
            ai->ChangeMoveMode(CharacterAI::MoveMode::Attack);
            engine::LogInfo("AddLike Likability<-10 Attack {}", gameObject().name());
        }
    }
    QueueSave();

    SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    if (player && id == player->ID) {
        world->PopCalcBegin();
        const bool hunting =
            ai->isMoveMode == CharacterAI::MoveMode::Chase || ai->isMoveMode == CharacterAI::MoveMode::Attack;
        engine::GameObject* attacker = ai->GetAttacker();
        const CharacterStatus* attackerStatus = attacker ? attacker->GetComponent<CharacterStatus>() : nullptr;
        // The hunt ends when the value crosses from below zero to zero or more, for example from
        // -3 by 5 to 2, and only if the attacker the AI remembers is the player. A hunt for
        // someone else goes on.
        if (hunting && old < 0 && alive && now >= 0 && attackerStatus && attackerStatus->ID == id) {
            ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
            ai->AttackerReset();
        }
    }

    if (HasRenderProbe() && IsBodyRendered() && alive) {
        // No change counts as a loss here: a loss of 1 that the charm halved to 0 still shows the
        // down arrow.
        if (change < 1) {
            ShowMark(m_ParticleArrowDown, "ArrowDown");
        } else {
            ShowMark(m_ParticleArrowUp, "ArrowUp");
        }
    }
    Invoke(&CharacterStatus::CheckMoodParticleInvoke, kMoodCheckSeconds);
}

void CharacterStatus::AddMood(int num) {
    // A dead character's mood stays as it is and nothing is queued. A body without a Health
    // component isn't taken for dead, so its mood does change.
    if (const PlayerRig::Health* health = m_Health ? m_Health.get() : GetComponent<PlayerRig::Health>())
        if (health->m_CurrentHealth <= 0) return;
    isMood = ClampToInt(int64_t{isMood} + num);
    QueueSave();
    if (!HasRenderProbe() || !IsBodyRendered()) return;
    // The value is already stored at this point; the mark is just for a body that is being drawn.
    // A change of 0 shows the angry face.
    if (num < 1) {
        ShowMark(m_ParticleMarkFaceAngry, "MarkFaceAngry");
    } else {
        ShowMark(m_ParticleMarkFaceSmile, "MarkFaceSmile");
    }
}

void CharacterStatus::AddHungry(int num) {
    // Hungry is held between 0 and 100: 95 plus 10 gives 100, and 5 minus 10 gives 0.
    Hungry = static_cast<int>(std::clamp<int64_t>(int64_t{Hungry} + num, 0, 100));
    QueueSave();
}

// The value has no upper or lower limit here. The message shows the change, not the new total.
void CharacterStatus::AddIntelligence(float num, bool MessageON) {
    Intelligence += num;
    if (MessageON) AddStatusMessage("Intelligence", num);
    QueueSave();
}

void CharacterStatus::AddArmStrength(float num, bool MessageON) {
    ArmStrength += num;
    if (MessageON) AddStatusMessage("Arm strength", num);
    QueueSave();
}

void CharacterStatus::AddLegStrength(float num, bool MessageON) {
    LegStrength += num;
    if (MessageON) AddStatusMessage("Leg strength", num);
    QueueSave();
}

void CharacterStatus::AddStatusMessage(const std::string& keyst, float num) {
    // The number follows the text with no space between: a change of 0.5 under a text
    // "Intelligence" reads "Intelligence0.5 UP!!". A loss brings its own minus sign, as in "-2
    // DOWN!!", and zero counts as up.
    PostMessage(Text(keyst) + ShortestNumber(num) + (num >= 0 ? " UP!!" : " DOWN!!"));
}

void CharacterStatus::AddMoney(int amount) {
    const int64_t sum = int64_t{Money} + amount;
    // A sum of one billion or more becomes kMoneyCap. There is no stop at zero, so spending more
    // than the character has leaves a negative amount; callers must check the price first.
    Money = sum >= 1000000000 ? kMoneyCap : ClampToInt(sum);
    QueueSave();
}

// ---- Items and the school bag ----

bool CharacterStatus::AddItem(ItemSub* itemsub) {
    if (!itemsub) {
        engine::LogError("CharacterStatus.AddItem: no item given to {}", gameObject().name());
        return false;
    }
    // Just the player is told that the list is full; for others the false result is the sole sign.
    if (items.size() >= kMaxItems) {
        if (CompareTag("Player")) PostMessage(Text("Itembox is full."));
        return false;
    }
    engine::GameObject* clone = engine::Instantiate(itemsub->gameObject());
    // The copy is a whole new object and is switched off at once, so it lies in the list without
    // appearing in the world. The object passed in is not changed and can be copied again.
    clone->SetActive(false);
    items.emplace_back(clone->GetComponent<ItemSub>());
    QueueSave();
    return true;
}

void CharacterStatus::Put() {
    if (EquipSubItemShoulderR == kPropNone) return;
    if (engine::GameObject* bag = KabanObj.get()) {
        engine::Transform& t = bag->transform();
        // Hanging the bag on the body for a moment makes the local (0, 0, 1) a place one unit in
        // front of it, whichever way the body faces. Letting go with true keeps that place in the
        // world, so the order of these three calls matters.
        t.SetParent(&transform(), false);
        t.setLocalPosition(engine::Vec3(0, 0, 1));
        t.SetParent(nullptr, true);
        if (engine::SphereCollider* sphere = bag->GetComponent<engine::SphereCollider>()) sphere->setEnabled(true);
        // A bag that already has a Rigidbody was made solid before, so it doesn't get a second box
        // and body.
        if (!bag->GetComponent<engine::Rigidbody>()) {
            bag->AddComponent<engine::BoxCollider>();
            bag->AddComponent<engine::Rigidbody>();
        }
    }
    // The reference and the slot are cleared even when the bag object no longer exists, so the
    // character can't be left carrying nothing. The put-down button goes away with them.
    KabanObj = nullptr;
    EquipSubItemShoulderR = kPropNone;
    if (SystemManager* world = SystemManager::Instance())
        if (engine::GameObject* button = world->Touch_ButtonPut.get()) button->SetActive(false);
}

bool CharacterStatus::HasEquipSubItem() const {
    return EquipSubItemShoulderL != kPropNone || EquipSubItemShoulderR != kPropNone || EquipSubItemHead != kPropNone ||
           EquipSubItemFace != kPropNone || EquipSubItemBack != kPropNone;
}

// ---- Timed charms ----

int CharacterStatus::GameSeconds() const {
    // Cuts the game time to whole seconds, so two calls within one second give the same value.
    // Without a world manager the clock stands at 0.
    const SystemManager* world = SystemManager::Instance();
    return world ? static_cast<int>(world->GameTime) : 0;
}

// Null comes back just for a number outside the four types. Both callers use the result without a
// test: TimeCharmStart checks for 0 to 3 first, and TimeMinusCharm takes its types from kCharms.
int* CharacterStatus::CharmField(CharmType type) {
    switch (type) {
        case CharmType::RecoverUp:
            return &TimeCharmRecoverUp;
        case CharmType::DamageDown:
            return &TimeCharmDamageDown;
        case CharmType::LikabilityUp:
            return &TimeCharmLikabilityUp;
        case CharmType::Barrier:
            return &TimeCharmBarrier;
    }
    return nullptr;
}

int CharacterStatus::CharmExpiry(int nowSeconds, int ctime) const {
    const int64_t end = int64_t{nowSeconds} + std::max(ctime, 0);
    // Past midnight the game clock starts again at 0: the expiry is kept in the next day's seconds.
    const int64_t inDay = end % kDaySeconds;
    // At least 1, because 0 in a charm field means that the charm isn't running. An end that falls
    // exactly on kDaySeconds would wrap to 0 and is kept as 1. Within the day nothing wraps: 100
    // plus 60 gives 160.
    return static_cast<int>(std::max<int64_t>(inDay, 1));
}

void CharacterStatus::TimeCharmStart(int type, int ctime) {
    TimeCharmON = true;
    if (type >= 0 && type < 4) {
        const int now = GameSeconds();
        const int64_t end = int64_t{now} + std::max(ctime, 0);
        // Must come before the flag is set below: if midnight has passed since the last check,
        // NoteClock clears all the flags, and it would clear the new one with them.
        NoteClock(now);
        *CharmField(static_cast<CharmType>(type)) = CharmExpiry(now, ctime);
        // Marks an expiry that belongs to the next day. A charm of 60 seconds started 10 seconds
        // before midnight expires at 50, which is less than the clock now shows, and without the
        // flag the next check would end it at once.
        charmAfterMidnight_[static_cast<size_t>(type)] = end >= kDaySeconds;
    }
    // Update switches the component off when no charm runs, so it has to be switched on again
    // here, or the time would never be checked.
    setEnabled(true);
    if (ParticleManager* particles = ParticleManager::Instance())
        particles->MakeParticle(&gameObject(), ParticleManager::Ptype::Charm, true);
}

void CharacterStatus::TimeBarrierStart() {
    SystemManager* world = SystemManager::Instance();
    // SaisenNG bars a further barrier for as long as it stays set. It is set below after the charm
    // has started, and nothing in this class clears it.
    if (!world || world->SaisenNG) return;
    TimeCharmStart(static_cast<int>(CharmType::Barrier), kBarrierSeconds);
    world->SaisenNG = true;
    world->ShowEventNotice(Text("バリア"));
}

void CharacterStatus::NoteClock(int nowSeconds) {
    // The clock going back means midnight passed: charms waiting for the next day may now end.
    if (lastCharmCheck_ >= 0 && nowSeconds < lastCharmCheck_) charmAfterMidnight_ = {};
    // The reading is kept for the next comparison, so each use of the clock for charms has to pass
    // through here. A negative value means that there is no earlier reading to compare with.
    lastCharmCheck_ = nowSeconds;
}

bool CharacterStatus::CharmPassed(int expiry, int nowSeconds) const {
    // The expiry second itself still counts as running: a charm that expires at 160 works at 160
    // and ends at 161.
    return expiry != 0 && expiry < nowSeconds;
}

void CharacterStatus::TimeMinusCharm() {
    const int now = GameSeconds();
    NoteClock(now);
    SystemManager* world = SystemManager::Instance();
    for (size_t i = 0; i < 4; ++i) {
        int& expiry = *CharmField(kCharms[i]);
        // A charm waiting for the next day is skipped whatever its number says; once NoteClock has
        // seen the clock go back, the usual comparison applies.
        if (charmAfterMidnight_[i] || !CharmPassed(expiry, now)) continue;
        expiry = 0;
        if (world) world->ShowEventNotice(Text(kCharmKeys[i]) + "\n" + Text("の効果が切れた！"));
    }
    // With all four fields at 0 the common flag falls too, and the next Update then switches the
    // component off.
    if (TimeCharmRecoverUp == 0 && TimeCharmDamageDown == 0 && TimeCharmLikabilityUp == 0 && TimeCharmBarrier == 0)
        TimeCharmON = false;
}

void CharacterStatus::Update() {
    if (!TimeCharmON) {
        setEnabled(false);
        return;
    }
    // The check runs on one value of the shared frame counter and not on each frame, so a charm
    // may end a little later than its second.
    if (SystemManager::FrameCnt == kCharmCheckSlot) TimeMinusCharm();
}

// ---- Defenders ----

void CharacterStatus::AddDefenderChara(engine::GameObject* chara) {
    // The same character can be in the list twice, as nothing looks for it first.
    // RemoveDefenderChara takes out just the first match, so each add needs its own removal.
    if (chara) DefenderChara.emplace_back(chara);
}

void CharacterStatus::RemoveDefenderChara(engine::GameObject* chara) {
    const auto it = std::find(DefenderChara.begin(), DefenderChara.end(), engine::Ref<engine::GameObject>(chara));
    if (it != DefenderChara.end()) DefenderChara.erase(it);
}

// ---- Copies ----

void CharacterStatus::DeepCopy(const CharacterStatus& cst, bool FaceCopyON, bool LoadON) {
    // Copies the values of another record into this one. A Sex outside 0 to 100 on this record
    // stops the copy, and with LoadON the IDs must match as well; in both cases nothing has been
    // changed yet.
    if (Sex < 0 || Sex > 100) return;
    if (LoadON && cst.ID != ID) return;
    if (&cst == this) return;
    // A source without an ID leaves this record its own, so a plain template can be copied onto a
    // known character.
    if (cst.ID != -1) ID = cst.ID;
    m_CameraMode = cst.m_CameraMode;
    ActiveOnVisible = cst.ActiveOnVisible;
    Sex = cst.Sex;
    Age = cst.Age;
    Stature = cst.Stature;
    Name = cst.Name;
    NameChange = cst.NameChange;
    HPMax = cst.HPMax;
    HP = cst.HP;
    Sield = cst.Sield;
    SieldMax = cst.SieldMax;
    MP = cst.MP;
    MPMax = cst.MPMax;
    ArmStrength = cst.ArmStrength;
    LegStrength = cst.LegStrength;
    Intelligence = cst.Intelligence;
    Position = cst.Position;
    Rotation = cst.Rotation;
    State = cst.State;
    AnimeState = cst.AnimeState;
    Goto = cst.Goto;
    Hungry = cst.Hungry;
    Condition = cst.Condition;
    Money = cst.Money;
    WantEat = cst.WantEat;
    WantGo = cst.WantGo;
    Muteki = cst.Muteki;
    isMood = cst.isMood;
    isPersonality = cst.isPersonality;
    ClassRoom = cst.ClassRoom;
    MySeat = cst.MySeat;
    LookAt = cst.LookAt;
    LookAt_HeadRotate = cst.LookAt_HeadRotate;
    LookAt_EyeRotate = cst.LookAt_EyeRotate;
    // The face shape and the mesh references go over only on request, as they would point to the
    // other body's meshes. The shape key numbers below are copied either way.
    if (FaceCopyON) {
        FaceShape = cst.FaceShape;
        m_SkinnedMeshRendererFace = cst.m_SkinnedMeshRendererFace;
        m_SkinnedMeshRendererEyeBrow = cst.m_SkinnedMeshRendererEyeBrow;
        m_SkinnedMeshRendererEyes = cst.m_SkinnedMeshRendererEyes;
        m_SkinnedMeshBody = cst.m_SkinnedMeshBody;
        m_SkinnedMeshSkirt = cst.m_SkinnedMeshSkirt;
    }
    ShapeKey_EyeSmile = cst.ShapeKey_EyeSmile;
    ShapeKey_EyeClose = cst.ShapeKey_EyeClose;
    ShapeKey_EyeBigOpen = cst.ShapeKey_EyeBigOpen;
    ShapeKey_Eyeanger = cst.ShapeKey_Eyeanger;
    ShapeKey_MouthSmile = cst.ShapeKey_MouthSmile;
    ShapeKey_MouthOpen = cst.ShapeKey_MouthOpen;
    ShapeKey_MouthClose = cst.ShapeKey_MouthClose;
    ShapeKey_MouthAfraid = cst.ShapeKey_MouthAfraid;
    ShapeKey_MouthGrin = cst.ShapeKey_MouthGrin;
    ShapeKey_EyeBrowAnger = cst.ShapeKey_EyeBrowAnger;
    ShapeKey_EyeBrowDown = cst.ShapeKey_EyeBrowDown;
    ShapeKey_EyeBrowAfraid = cst.ShapeKey_EyeBrowAfraid;
    ShapeKey_EyeBrowAnger2 = cst.ShapeKey_EyeBrowAnger2;
    // An empty health reference or home point in the source doesn't wipe the one this record
    // already has.
    if (cst.m_Health) m_Health = cst.m_Health;
    if (cst.HomePoint) HomePoint = cst.HomePoint;
    RagdollResetTime = cst.RagdollResetTime;
    isDown = cst.isDown;
    isSwim = cst.isSwim;
    Revenge = cst.Revenge;
    // Each record keeps its own likability array, one entry per character.
    Likability = cst.Likability;
    // A shorter list from the source is filled up with 0 and a longer one is cut, which keeps an
    // entry for each valid ID.
    Likability.resize(kMaxCharacter, 0);
    JoinedClub = cst.JoinedClub;
    DefenderChara = cst.DefenderChara;
    // Copies the references and not the objects: both lists then name the same items, so a change
    // to an item's amount shows in both.
    items = cst.items;
    TimeCharmON = cst.TimeCharmON;
    TimeCharmRecoverUp = cst.TimeCharmRecoverUp;
    TimeCharmDamageDown = cst.TimeCharmDamageDown;
    TimeCharmLikabilityUp = cst.TimeCharmLikabilityUp;
    Event_SusiyaZutuki = cst.Event_SusiyaZutuki;
}

// Takes over the stored values of a record with the same ID. It returns false, with nothing
// changed, when the IDs differ or this record's Sex lies outside 0 to 100.
bool CharacterStatus::LoadRecord(const CharacterStatusRecord& r) {
    if (Sex < 0 || Sex > 100 || r.ID != ID) return false;
    CharacterStatusRecord checked = r;
    checked.ClampToRanges();
    // The limits are applied to a copy first, so this record never holds an unchecked value.
    // Assigning through the base class replaces the stored part alone; component references, bones
    // and items held by this class stay.
    static_cast<CharacterStatusRecord&>(*this) = std::move(checked);
    return true;
}

// ---- Health, look-at and kicks ----

void CharacterStatus::SetMuteki(bool on) {
    // Looks the health component up here if need be, because Awake finds none for a body without a
    // Rigidbody.
    if (!m_Health) m_Health = GetComponent<PlayerRig::Health>();
    if (PlayerRig::Health* health = m_Health.get()) health->m_Muteki = on;
}

void CharacterStatus::SetLookAtHeadWeight(float w) {
    if (engine::LookAtIK* ik = lookatIK.get()) ik->headWeight = w;
}

void CharacterStatus::SetLookAtEyesWeight(float w) {
    if (engine::LookAtIK* ik = lookatIK.get()) ik->eyesWeight = w;
}

void CharacterStatus::SetLookAtTarget(engine::Transform* target) {
    // Without a LookAtIK this does nothing, like the two weight setters above, so callers needn't
    // ask whether the body has one.
    if (engine::LookAtIK* ik = lookatIK.get()) ik->SetTarget(target);
}

void CharacterStatus::OnKickAttackStart() {
    isKickAttack = true;
    // The foot colliders are switched on for the length of the kick and off again in
    // OnKickAttackEnd, so the two calls have to come as a pair.
    if (engine::Collider* left = KickColliderL.get()) left->setEnabled(true);
    if (engine::Collider* right = KickColliderR.get()) right->setEnabled(true);
}

void CharacterStatus::OnKickAttackEnd() {
    isKickAttack = false;
    // Clearing the hit along with the attack keeps a touch from this kick from counting for the
    // next one.
    isKickHit = false;
    if (engine::Collider* left = KickColliderL.get()) left->setEnabled(false);
    if (engine::Collider* right = KickColliderR.get()) right->setEnabled(false);
}

void CharacterStatus::Kick() {
    // Passes a kick to the melee weapon as a hit. It needs a kick in progress, a reported touch
    // and the touched collider in KickCol; if one is missing, nothing happens.
    if (!isKickHit || !isKickAttack) return;
    engine::GameObject* fists = m_MeleeWeapon.get();
    auto* weapon = fists ? fists->GetComponent<PlayerRig::MeleeWeapon>() : nullptr;
    engine::Collider* hit = KickCol.get();
    if (!weapon || !hit) return;
    const engine::Vec3 point = hit->bounds().center;
    const engine::Vec3 away = transform().position() - point;
    const float length = glm::length(away);
    // The middle of the collider's bounds stands in for the contact point, and the direction runs
    // from there back to the kicker. If the two lie on the same spot there is no direction to
    // scale, so the kicker's forward is used and nothing is divided by zero.
    weapon->HitboxCollision(*hit, point, length > 1e-6f ? away / length : transform().forward());
}

void CharacterStatus::HandleDeathNotification(engine::Vec3, engine::Vec3, engine::GameObject* attacker) {
    if (attacker) {
        engine::LogInfo("{} killed {}", attacker->name(), gameObject().name());
    } else {
        engine::LogInfo("{}has kicked the bucket.", gameObject().name());
    }
    // The AI, the agent and the look-at are switched off so that they no longer steer the dead
    // body. They are disabled and not removed, so they can be switched on again.
    if (CharacterAI* ai = m_CharacterAI.get()) ai->setEnabled(false);
    if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) agent->setEnabled(false);
    if (engine::LookAtIK* ik = lookatIK.get()) ik->setEnabled(false);
    isKickAttack = false;
}

// ---- Marks, sounds and log lines ----

void CharacterStatus::ShowMark(engine::Ref<engine::GameObject>& slot, const char* templateName) {
    // A mark still in its slot is used again, so quick changes in a row don't pile up copies. A
    // new one is made from the ParticleManager's template of that name; if there is none, no mark
    // is shown.
    if (!slot) {
        const ParticleManager* particles = ParticleManager::Instance();
        const engine::Ref<engine::GameObject>* source = nullptr;
        if (particles) {
            const std::string_view name(templateName);
            if (name == "ArrowUp") source = &particles->ArrowUp;
            if (name == "ArrowDown") source = &particles->ArrowDown;
            if (name == "MarkFaceSmile") source = &particles->MarkFaceSmile;
            if (name == "MarkFaceAngry") source = &particles->MarkFaceAngry;
        }
        const engine::GameObject* original = source ? source->get() : nullptr;
        if (!original) return;
        slot = engine::Instantiate(*original);
    }
    engine::GameObject* mark = slot.get();
    // The mark sits on the head bone and follows it; a character without one gets the mark at its
    // root.
    engine::Transform* head = Headtrm ? Headtrm.get() : &transform();
    mark->transform().SetParent(head, false);
    mark->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    mark->SetActive(true);
    // HideParticle clears all four slots, so the call booked for one mark also takes away another
    // that was shown after it.
    Invoke(&CharacterStatus::HideParticle, kMarkSeconds);
}

void CharacterStatus::CheckMoodParticleInvoke() {
    if (CharacterAI* ai = m_CharacterAI ? m_CharacterAI.get() : GetComponent<CharacterAI>()) ai->CheckMoodParticle();
}

void CharacterStatus::HideParticle() {
    for (engine::Ref<engine::GameObject>* mark :
         {&m_ParticleArrowUp, &m_ParticleArrowDown, &m_ParticleMarkFaceSmile, &m_ParticleMarkFaceAngry}) {
        engine::GameObject* effect = mark->get();
        if (effect && effect->activeSelf()) {
            // Destroying the mark and emptying its slot belong together: the next ShowMark tests
            // the slot to decide whether to make a new copy.
            engine::Destroy(effect);
            *mark = nullptr;
        }
    }
}

void CharacterStatus::SoundPlaySE(const std::string& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(clip);
}

void CharacterStatus::DebugLog(const std::string& message) {
    // The message goes in as an argument and not as the format, so braces in it are printed as
    // they stand.
    engine::LogInfo("{}", message);
}

void CharacterStatus::DebugLogError(const std::string& message) {
    engine::LogError("{}", message);
}

// ---- Visibility ----

bool CharacterStatus::HasRenderProbe() const {
    return static_cast<bool>(m_SkinnedMeshBody);
}

bool CharacterStatus::IsBodyRendered() const {
    const engine::SkinnedMeshRenderer* body = m_SkinnedMeshBody.get();
    // True also when there is no body mesh to ask. AddLike and AddMood therefore test
    // HasRenderProbe first, or a body without a mesh would get marks.
    return !body || body->isVisible();
}

}  // namespace game
