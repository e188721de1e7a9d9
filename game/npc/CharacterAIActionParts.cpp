// The small operations the actions and the controller's abilities call on an NPC: its hand props, the
// school bag, the navigation agent, the outfit and the lesson checks.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemGetTrigger.h"
#include "game/character/SitObject.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Abilities/Sit.h"
#include "game/character/rig/ObjectPool.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/charamake/CharacterBaseManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"
#include "game/npc/StudentManager.h"
#include "game/world/KateikaManager.h"
#include "game/world/TrophyManager.h"

namespace game {

namespace {

using Prop = DeskObjManager::Type;

// Where the school bag rides on the chest bone, and where it stands by the desk.
constexpr engine::Vec3 kBagOnChestPosition{0.3223F, -0.3544F, -0.259F};
// Euler angles in degrees, local to the chest bone once KabanToru has made it the parent.
constexpr engine::Vec3 kBagOnChestEuler{13.73F, -95.923F, 0.633F};
constexpr engine::Vec3 kBagAtDeskPlayer{-0.66F, 0, 0.6141F};
// The NPC offset lies 0.1218 higher than the player's and slightly nearer in x. KabanOku picks
// between the two by isPlayerChara.
constexpr engine::Vec3 kBagAtDeskNpc{-0.6322F, 0.1218F, 0.6141F};
constexpr engine::Vec3 kBagAtDeskEuler{0, 0, 0.633F};
// The computer lesson counts while its teacher is seen, or near on the floor of the computer room.
constexpr float kPcTeacherSqrDistance = 20;
// Both bounds are exclusive: a teacher standing at height 3 or 6 exactly fails the floor test.
constexpr float kPcFloorBelow = 3;
constexpr float kPcFloorAbove = 6;

}  // namespace

// Entries whose reference reads null are skipped, and the list is emptied afterwards so that no
// prop goes back to the pool twice.
void CharacterAI::WillDestroyObjReset() {
    for (const engine::Ref<engine::GameObject>& prop : WillDestoryObj)
        if (engine::GameObject* go = prop.get()) PlayerRig::ObjectPool::Destroy(go);
    WillDestoryObj.clear();
}

engine::GameObject* CharacterAI::GetWillDestroyObj() const {
    // back() on an empty container is undefined, so emptiness is tested first. The result can also
    // be null when the last reference no longer resolves.
    return WillDestoryObj.empty() ? nullptr : WillDestoryObj.back().get();
}

void CharacterAI::DanberuStart(bool AnimeON) {
    // AnimeON false gives the NPC its two props without restarting the animation.
    if (AnimeON) Play("", "danberu", false, false, false);
    MakeProp(Prop::Danberu, LeftHand(), RecordSex());
    MakeProp(Prop::Danberu, RightHand(), RecordSex());
}

void CharacterAI::ReadBookStart(bool AnimeON) {
    // The animation starts before the seat is looked up, so an NPC without a seat still plays it
    // but gets no book.
    if (AnimeON) Play("", "ReadBook", false, false, false);
    const auto* sit = dynamic_cast<PlayerRig::Abilities::Sit*>(m_Sit.get());
    SitObject* seat = sit ? sit->m_SitObject.get() : nullptr;
    if (!seat) return;
    // The seat is remembered and is also the parent of the book, which is placed by the seat and
    // not in a hand.
    m_SittingSeat = seat;
    MakeProp(Prop::Book, &seat->transform(), RecordSex());
}

void CharacterAI::KabanToru() {
    engine::Transform* bag = KabanTrm.get();
    engine::Transform* chest = CharacterChestT.get();
    // A missing desk or bag ends the call silently. Only a missing chest bone is logged, because
    // then there is a bag to carry and nowhere to hang it.
    if (!m_MySeat || !bag) return;
    if (!chest) {
        engine::LogWarning("{}: no chest bone to carry its bag", gameObject().name());
        return;
    }
    // The parent must change first: the position and rotation set below are local to it.
    bag->SetParent(chest, false);
    bag->setLocalPosition(kBagOnChestPosition);
    bag->setLocalRotation(engine::math::Euler(kBagOnChestEuler));
}

void CharacterAI::KabanOku() {
    engine::Transform* bag = KabanTrm.get();
    SitObject* seat = m_MySeat.get();
    if (!seat || !bag) return;
    bag->SetParent(&seat->transform(), false);
    bag->setLocalPosition(isPlayerChara ? kBagAtDeskPlayer : kBagAtDeskNpc);
    bag->setLocalRotation(engine::math::Euler(kBagAtDeskEuler));
    // The character's own desk becomes the current seat, but only when the bag was really put
    // down.
    m_SittingSeat = m_MySeat;
}

void CharacterAI::KabanOku(SitObject* myseat, engine::Transform* kabantrm) {
    // Both fields are replaced even when an argument is null. KabanOku() then returns without
    // moving anything.
    m_MySeat = myseat;
    KabanTrm = kabantrm;
    KabanOku();
    const engine::PlayerInput* input = m_touchinput.get();
    // The rest concerns just the player's character while its input is enabled. For an NPC the
    // work ends with the bag at the desk.
    if (!isPlayerChara || !input || !input->enabled() || !kabantrm) return;
    // The player's own bag can be picked up again from the desk.
    if (auto* col = kabantrm->gameObject().GetComponent<engine::SphereCollider>()) col->setEnabled(true);
    // Clearing Got lets the trigger count as not yet taken, to match the collider enabled above.
    if (auto* pickup = kabantrm->gameObject().GetComponent<ItemGetTrigger>()) pickup->Got = false;
    // The shoulder slot is emptied because the bag now stands at the desk.
    if (CharacterStatus* status = m_CharacterStatus.get()) status->EquipSubItemShoulderR = CharacterStatus::kPropNone;
    if (SystemManager* world = SystemManager::Instance())
        if (engine::GameObject* put = world->Touch_ButtonPut.get()) put->SetActive(false);
}

void CharacterAI::NavMeshOFF() {
    if (engine::NavMeshAgent* agent = m_Agent.get()) {
        // The path is dropped rather than the agent held: a held agent would stay still on the
        // NPC's next walk, which nothing releases.
        if (agent->hasPath()) agent->ResetPath();
        // Touched only while the agent is still enabled, and before it is disabled, so a repeated
        // call leaves the setting as it is.
        if (agent->enabled()) agent->updatePosition = false;
        agent->setEnabled(false);
    }
    if (PlayerRig::AIAgent* bridge = m_naveMeshAgentBridge.get()) bridge->setEnabled(false);
    if (IsRendered* probe = m_IsRendered.get()) probe->isNavMesh = false;
}

bool CharacterAI::PutUniformBack() {
    CharacterBaseManager* outfits = CharacterBaseManager::Instance();
    // False means that there is no outfit manager or that the change was refused. ResetCloth turns
    // that result into the flag.
    return outfits && outfits->ChangeCloth(&gameObject(), CharacterBaseManager::Cloth::SeihukuB, RestoreCloth.get());
}

void CharacterAI::ResetCloth() {
    engine::GameObject* uniform = RestoreCloth.get();
    if (!uniform) return;
    // A failed change leaves isClothChanged true, so the character still counts as wearing the
    // other outfit.
    isClothChanged = !PutUniformBack();
    const auto* anime = uniform->GetComponent<PlayerRig::Abilities::GenericAnime>();
    // Just the DanceRotate animation is stopped. Another generic animation on that character keeps
    // running.
    if (anime && anime->m_Active && anime->m_UpperBodyStateName == "DanceRotate")
        if (auto* cc = uniform->GetComponent<PlayerRig::RigidbodyCharacterController>()) cc->TryStopGenericAnime();
    if (CharacterAI* other = uniform->GetComponent<CharacterAI>()) other->isClothChanged = false;
}

void CharacterAI::PCTrophyCheck() {
    const SystemManager* world = SystemManager::Instance();
    if (!world || gameObject().tag() != "Player" || world->m_CharaPlace != SystemManager::PlaceID::SchoolIn) return;
    const StudentManager* roster = StudentManager::Instance();
    const engine::GameObject* teacher = roster ? roster->Teacher_PC.get() : nullptr;
    if (!teacher) return;
    const auto* teacherAI = teacher->GetComponent<CharacterAI>();
    const IsRendered* probe = teacherAI ? teacherAI->m_IsRendered.get() : nullptr;
    const engine::Vec3 p = teacher->transform().position();
    // A teacher without a CharacterAI or a render probe counts as unseen, and the distance test
    // can still succeed.
    const bool seen = probe && probe->_isRendered;
    // With a distance result of 18 the lesson counts at height 4.5, but not at height 6.5. A
    // result of 20 is still near enough.
    const bool near = world->GetDistancePlayer(p.x, p.y, p.z) <= kPcTeacherSqrDistance && p.y > kPcFloorBelow &&
                      p.y < kPcFloorAbove;
    if (!seen && !near) return;
    if (TrophyManager* missions = TrophyManager::Instance()) missions->MissionClear(Trophy::ID::Jugyou_PC);
}

void CharacterAI::CheckEatKateikaOFF_Invoke() {
    // A member without arguments, the form that Invoke takes elsewhere in this class.
    if (KateikaManager* kateika = KateikaManager::Instance()) kateika->EatCheck(false);
}

}  // namespace game
