// Switching the playable body: the body left lives on as an NPC (or stands still), the body taken gets
// the "Player" tag, the input, the camera, the health bar and the world manager's references. The
// swap runs at once and again 0.1 s later, when components that were still starting have settled.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/PlayerInput.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterStatus.h"
#include "game/character/RagdollGenerater.h"
#include "game/character/rig/AIAgent.h"
#include "game/character/rig/Abilities/Fly.h"
#include "game/character/rig/Abilities/Ride.h"
#include "game/character/rig/Abilities/Swim.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/CameraController.h"
#include "game/character/rig/CharacterRespawner.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/EventHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/HealthMonitor.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RideableObject.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"
#include "game/world/YakuzaEventManager.h"

namespace game {

namespace {

using PlayerRig::Ability;

// CharaChange calls LeaveBody before TakeBody, so when both get the same body this tag is written
// last and wins over kLeftTag.
constexpr std::string_view kPlayerTag = "Player";
constexpr std::string_view kLeftTag = "Character 1";

// The yakuza office's box: a switch made inside it re-arms the office for the new body.
constexpr float kYakuzaMinX = -44.012f, kYakuzaMaxX = -4.75f;
// The edges themselves are outside, since the test compares with < and >: My at 4.23 fails and
// 4.24 passes.
constexpr float kYakuzaMinY = 4.23f, kYakuzaMaxY = 13.55f;
constexpr float kYakuzaMinZ = 163.549f, kYakuzaMaxZ = 176.5f;

// Bodies differ in the components they carry, so a failed GetComponent can be passed straight in
// and the step is skipped.
template <typename T>
void SetEnabled(T* component, bool on) {
    if (component) component->setEnabled(on);
}

// Compares activeSelf first, so asking for the state the object already has makes no SetActive
// call, and null is ignored.
void SetShown(engine::GameObject* go, bool on) {
    if (go && go->activeSelf() != on) go->SetActive(on);
}

// A body without a Health component counts as dead: TakeBody then leaves its PlayerInput alone and
// tells the camera that the character is dead.
bool Alive(const engine::GameObject& body) {
    const auto* health = body.GetComponent<PlayerRig::Health>();
    return health && health->m_CurrentHealth > 0;
}

// Abilities of parts built elsewhere (seats, driving, the segway) are found by their type name, so a
// body without them simply skips the step.
Ability* AbilityNamed(const engine::GameObject& body, std::string_view typeName) {
    // The cast gives null both when no component has that name and when the one found is not an
    // Ability; ActiveAbility and StopAbility accept that null.
    return dynamic_cast<Ability*>(body.GetComponent(typeName));
}

bool ActiveAbility(const Ability* ability) {
    return ability && ability->m_Active;
}

// The controller is asked first where the body has one; the ability is stopped directly when there
// is no controller to go through.
void StopAbility(const engine::GameObject& body, Ability* ability) {
    if (!ActiveAbility(ability)) return;
    if (auto* controller = body.GetComponent<PlayerRig::RigidbodyCharacterController>())
        controller->TryStopAbility(ability, true);
    else
        ability->StopAbility(true);
}

// A rider's input acts on the ridden object, so it is switched there and not on the body.
// LeaveBody passes false and TakeBody passes true; a body that is not riding is left alone.
void RideInput(const engine::GameObject& body, bool allow) {
    const auto* ride = body.GetComponent<PlayerRig::Abilities::Ride>();
    if (!ride || !ride->m_Active) return;
    engine::GameObject* ridden = ride->m_Rideable.get();
    if (auto* rideable = ridden ? ridden->GetComponent<PlayerRig::RideableObject>() : nullptr)
        rideable->PlayerInput(allow);
}

// Case-sensitive match anywhere in the object's name, so renaming a body can change what
// isCatButler and isChild answer.
bool NameHas(const engine::GameObject* obj, std::string_view word) {
    return obj && obj->name().find(word) != std::string::npos;
}

}  // namespace

// The strings are the names that callers by name must use, so a spelling such as
// AnimatorPhisicsInvoke has to stay even if the method is renamed.
void SystemManager::ReflectBodies(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.method("ChangeSelectCharacter", &S::ChangeSelectCharacter)
        .method("CharaChange", &S::CharaChange)
        .method("CharaChangeInvoke", &S::CharaChangeInvoke)
        .method("LookAtIKOFFInvoke", &S::LookAtIKOFFInvoke)
        .method("AnimatorNormalInvoke", &S::AnimatorNormalInvoke)
        .method("AnimatorPhisicsInvoke", &S::AnimatorPhisicsInvoke)
        .method("TriggerDummyMove", &S::TriggerDummyMove)
        .method("TriggerDummyDisable", &S::TriggerDummyDisable)
        .method("RespawnPlayer", &S::RespawnPlayer)
        .method("CameraChangeBehind", &S::CameraChangeBehind)
        .method("CameraResetFromBehind", &S::CameraResetFromBehind)
        .method("CameraStateReset", &S::CameraStateReset)
        .method("CameraChangeFreeFall", &S::CameraChangeFreeFall)
        .method("CameraReset", &S::CameraReset)
        .method("CameraOFF", &S::CameraOFF)
        .method("HideGameSetting", &S::HideGameSetting)
        .method("ShowSystemSetting", &S::ShowSystemSetting)
        .method("ReShowSystemSetting", &S::ReShowSystemSetting)
        .method("ReShowSystemSetting2", &S::ReShowSystemSetting2)
        .method("SettingBack", &S::SettingBack)
        .method("Title", &S::Title)
        .method("CharaOff_MobAll", &S::CharaOff_MobAll)
        .method("CharaOff_OtherMain", &S::CharaOff_OtherMain)
        .method("CharaOff_Boys", &S::CharaOff_Boys)
        .method("CharaOff_Girls", &S::CharaOff_Girls)
        .method("CharaOff_Clerks", &S::CharaOff_Clerks)
        .method("CharaOff_Police", &S::CharaOff_Police)
        .method("CharaOff_Teachers", &S::CharaOff_Teachers)
        .method("CharaOff_Enemy", &S::CharaOff_Enemy)
        .method("CarOff", &S::CarOff)
        .method("CarRepair", &S::CarRepair)
        .method("ShowCanvasPlayVideoAd", &S::ShowCanvasPlayVideoAd)
        .property("CameraMode", &S::CameraModeName)
        .property("OpenPanel", &S::OpenPanelName)
        .property("PlayerNum", &S::PlayerNumValue);
}

void SystemManager::ChangeSelectCharacter(int n) {
    // The menu offers only bodies that are there; a call by name may still ask for a hole.
    const bool there = n >= 0 && static_cast<size_t>(n) < ChangeCharacter.size() && ChangeCharacter[n];
    if (!there) {
        engine::LogWarning("SystemManager.ChangeSelectCharacter: no playable body {}; the player stays as is", n);
        return;
    }
    // Sets m_Character to the checked body, which is why the pointer fetched below is used without
    // a null test.
    CharaChange(n);
    // Play runs at full speed for the swap; CharaChangeInvoke slows it to 0.01 again if the
    // settings canvas is still open by then.
    engine::Time::setTimeScale(1);
    Invoke(&SystemManager::CharaChangeInvoke, 0.1f);
    engine::GameObject* body = m_Character.get();
    // A dead body can be chosen too; its touch buttons are then hidden, after TakeBody has
    // finished with them.
    if (!Alive(*body)) Touch_HideButtonOnDie();
    PopLike = 0;
    PopCalcCnt = 0;
    FriendsCnt = 0;
    LoversCnt = 0;
    PopularityCalcFlag = true;
    BattleCntAdd(nullptr, true);
    // The teddy show's light belongs to the timed events; once they exist the light is put back here.
    const bool inYakuzaOffice = Mx > kYakuzaMinX && Mx < kYakuzaMaxX && My > kYakuzaMinY && My < kYakuzaMaxY &&
                                Mz > kYakuzaMinZ && Mz < kYakuzaMaxZ;
    // Uses the position held in Mx, My and Mz; all three axes must lie inside the box.
    if (inYakuzaOffice) CallIfThere(YakuzaEventManager::Instance(), "WeaponYakuzaRespawn");
    SetEnabled(body->GetComponent<engine::SphereCollider>(), true);
    CallIfThere(body->GetComponentInChildren<RagdollGenerater>(true), "IsNAN_and_IsInfinityReset");
    EnemysTunnelOFF();
    Notice_Jugyou_PC = Notice_Jugyou_Kokugo = Notice_Jugyou_Kateika_Ankou = Notice_Jugyou_Eigo =
        Notice_Jugyou_Taiiku_Marathon = Notice_Jugyou_Taiiku_Ballet = false;
}

// Checks n again because this is also reachable by name and from CharaChangeInvoke. The check
// comes before LeaveBody, so a bad number leaves the current player with input and camera intact.
void SystemManager::CharaChange(int n) {
    if (n < 0 || static_cast<size_t>(n) >= ChangeCharacter.size() || !ChangeCharacter[n]) {
        engine::LogWarning("SystemManager.CharaChange: no playable body {}", n);
        return;
    }
    // There is nothing to leave on the first take. On the repeated swap the body left and the body
    // taken are the same, so whatever LeaveBody switches off for the player, TakeBody has to
    // switch back on.
    if (engine::GameObject* left = m_Character.get()) LeaveBody(*left);
    TakeBody(n);
}

void SystemManager::LeaveBody(engine::GameObject& body) {
    engine::Animator* animator = body.GetComponentInChildren<engine::Animator>(true);
    // The dummy is shown where the body is being left; TriggerDummyMove later brings it to the
    // played body and TriggerDummyDisable hides it.
    if (engine::GameObject* dummy = PlayerTriggerDummy.get()) {
        SetShown(dummy, true);
        dummy->transform().setPosition(body.transform().position());
    }
    const bool alive = Alive(body);
    auto* bridge = body.GetComponent<PlayerRig::AIAgent>();
    auto* agent = body.GetComponent<engine::NavMeshAgent>();
    // The obstacle goes off before the agent comes on, so that the body does not block its own
    // path. ChangeCharaAION decides whether the body walks on as an NPC.
    if (alive && bridge) {
        SetEnabled(body.GetComponent<engine::NavMeshObstacle>(), false);
        if (ChangeCharaAION) {
            bridge->setEnabled(true);
            SetEnabled(agent, true);
        }
    }
    CharacterAI* ai = body.GetComponent<CharacterAI>();
    if (alive && ai) {
        // With the AI switched off for left bodies, the current move is stopped and the state
        // reset while the component is still enabled, and then it is disabled. A dead body's AI is
        // not touched here.
        if (!ChangeCharaAION) {
            ai->StopMove(true);
            ai->ResetAI();
        }
        ai->setEnabled(ChangeCharaAION);
    }
    SetEnabled(body.GetComponent<engine::PlayerInput>(), false);
    PlayerRig::EventHandler::ExecuteEvent(&body, "OnAllowGameplayInput", false);
    RideInput(body, false);
    SetEnabled(body.GetComponent<PlayerRig::ControllerHandler>(), false);
    SetEnabled(bridge, true);
    // Lets the engine skip writing bone transforms while the body is out of view; TakeBody sets
    // AlwaysAnimate for the played one.
    if (animator) animator->cullingMode = engine::AnimatorCullingMode::CullUpdateTransforms;
    body.setTag(std::string(kLeftTag));
    CharacterStatus* status = body.GetComponent<CharacterStatus>();
    auto* lookAt = body.GetComponentInChildren<engine::LookAtIK>(true);
    // An NPC gets a slight eye movement if its status asks for it; TakeBody puts the weight back
    // to 0.
    if (status && status->LookAt && lookAt) {
        lookAt->setEnabled(true);
        lookAt->eyesWeight = 0.1f;
    }
    engine::GameObject* behind = m_CameraBehind.get();
    // Read before CameraResetFromBehind hides the camera. isCharacterSitting still describes the
    // body being left, because TakeBody has not yet overwritten it.
    const bool behindShown = behind && behind->activeSelf();
    if (behindShown || isCharacterSitting) {
        if (behindShown) {
            // The reset must come first: it sets the mode in m_CharacterStatus to Main, which is
            // still this body's status. Writing JetCoaster afterwards lets TakeBody find it and
            // restore the behind camera when the body is played again, including in the repeated
            // swap.
            CameraResetFromBehind();
            if (status) status->m_CameraMode = CharacterStatus::CameraMode::JetCoaster;
        }
        // A body left in a seat or on a ride keeps still there.
        SetEnabled(ai, false);
        // Takes back the enabling done above, so neither the bridge nor the agent can move the
        // body out of its seat.
        if (bridge) {
            bridge->setEnabled(false);
            SetEnabled(agent, false);
        }
    }
    StopAbility(body, AbilityNamed(body, "DriveRolvaneVehicle"));
    m_Vehicle = nullptr;
    // Paired with the SetMuteki(false) in TakeBody: a child has it on while left and off while
    // played.
    if (isChild(&body) && status) status->SetMuteki(true);
    if (IsRendered* probe = body.GetComponentInChildren<IsRendered>(true)) probe->StartBecame();
}

// Relies on the caller having checked n, since the entry is dereferenced at once. The number is
// kept in m_CharaNum so that CharaChangeInvoke can repeat the swap.
void SystemManager::TakeBody(int n) {
    engine::GameObject& body = *ChangeCharacter[n];
    m_CharaNum = n;
    m_Character = &body;
    const bool alive = Alive(body);
    CharacterAI* ai = body.GetComponent<CharacterAI>();
    // AI and agent go off before an inactive body is switched on, so that they do not start
    // running with it.
    if (ai) {
        SetEnabled(body.GetComponent<engine::NavMeshAgent>(), false);
        ai->setEnabled(false);
    }
    if (!body.activeSelf()) body.SetActive(true);
    // These stay null when the body lacks the component, so users of the cached pointers have to
    // test them.
    m_CharacterController = body.GetComponent<PlayerRig::RigidbodyCharacterController>();
    m_CharacterInventory = body.GetComponent<PlayerRig::Inventory>();
    m_CharacterAnimatorMonitor = body.GetComponent<PlayerRig::AnimatorMonitor>();
    engine::Animator* animator = body.GetComponentInChildren<engine::Animator>(true);
    PlayerRig::CameraController* view = m_CameraController.get();
    if (view) {
        view->SetCharacter(&body);
        view->SetAnchor(&body.transform());
        if (animator) {
            view->m_DeathAnchor = animator->GetBoneTransform(engine::HumanBodyBones::Head);
            view->m_FadeTransform = animator->GetBoneTransform(engine::HumanBodyBones::Chest);
        }
    }
    body.setTag(std::string(kPlayerTag));
    // Both flags follow the new body's own Sit ability; the next LeaveBody reads
    // isCharacterSitting to decide whether the body must stay still.
    Ability* sit = AbilityNamed(body, "Sit");
    isCharacterSitting = isCharacterSat = ActiveAbility(sit);
    // The body itself is active by now, so being inactive in the hierarchy means that a parent is
    // hidden.
    if (!body.activeInHierarchy()) {
        // A seat's parents may have been hidden with their area: the first hidden one within four
        // levels comes back, and the body sits down again.
        engine::Transform* up = body.transform().parent();
        // With an active parent and a hidden grandparent, level 0 is passed over, level 1 is shown
        // and the loop ends. Hidden parents further up stay hidden.
        for (int level = 0; up && level < 4; ++level, up = up->parent()) {
            if (up->gameObject().activeSelf()) continue;
            up->gameObject().SetActive(true);
            break;
        }
        if (isCharacterSitting && m_CharacterController) m_CharacterController->TryStartAbility(sit, true);
    }
    // A ducking NPC would otherwise carry its generic animation into play.
    if (ai && ai->isDucking) {
        if (m_CharacterController) m_CharacterController->TryStopGenericAnime();
        ai->isDucking = false;
    }
    // The controller kit's scheduler is not part of this game; the visible mesh comes back.
    if (ai) ai->VisibleMesh(true);
    if (auto* lookAt = body.GetComponentInChildren<engine::LookAtIK>(true)) {
        // The weight drops to 0 at once and the component is disabled 0.1 s later, by
        // LookAtIKOFFInvoke. LeaveBody may have just enabled it on this same body.
        lookAt->eyesWeight = 0;
        Invoke(&SystemManager::LookAtIKOFFInvoke, 0.1f);
    }
    if (view) view->ImmediatePosition();
    // Must be set before CameraStateReset, which reads the age from it. Up to here it still
    // pointed to the previous body's status, as CameraResetFromBehind needs.
    m_CharacterStatus = body.GetComponent<CharacterStatus>();
    // Repeated outside the CharacterAI test above, so a body without that component also loses its
    // agent. The bridge goes off too, as it would compete with the player's input.
    SetEnabled(body.GetComponent<engine::NavMeshAgent>(), false);
    SetEnabled(body.GetComponent<PlayerRig::AIAgent>(), false);
    PlayerRig::EventHandler::ExecuteEvent(&body, "OnAllowGameplayInput", true);
    auto* handler = body.GetComponent<PlayerRig::ControllerHandler>();
    if (alive) {
        SetEnabled(body.GetComponent<engine::PlayerInput>(), true);
        SetEnabled(handler, true);
    }
    if (view) {
        view->m_CharacterDead = !alive;
        view->Deactivate();
    }
    if (engine::GameObject* bar = m_HealthMonitor.get())
        if (auto* monitor = bar->GetComponent<PlayerRig::UI::HealthMonitor>()) monitor->AttachCharacter(&body);
    // Picks the view by age: 11 gives "Default_Child", 12 gives "Default". It does nothing without
    // a camera controller or a status.
    CameraStateReset();
    GetSkinnedMeshRenderer();
    Invoke(&SystemManager::TriggerDummyMove, 0.5f);
    m_Fly = body.GetComponent<PlayerRig::Abilities::Fly>();
    if (alive) {
        const auto* swim = body.GetComponent<PlayerRig::Abilities::Swim>();
        engine::GameObject* fire = Touch_ButtonFire.get();
        // Swimming selects the swim buttons. Otherwise the adventure buttons return only if the
        // swim set was on or the fire button is hidden, so a normal switch on land leaves the
        // layout as it is. A dead body skips this.
        if (swim && swim->m_Active) {
            Touch_ChangeButtonVisible_Swim();
            SwimModeNow = true;
        } else if (SwimModeNow || (fire && !fire->activeSelf())) {
            Touch_ChangeButtonVisible_Adventure();
            SwimModeNow = false;
        }
    }
    CharacterStatus* status = m_CharacterStatus.get();
    // Comes after CameraStateReset, so the behind camera has the last word for a body that was
    // left on a ride or in a seat.
    if (status && status->m_CameraMode == CharacterStatus::CameraMode::JetCoaster) CameraChangeBehind(true);
    PlaceBlobShadow(body);
    auto* rigidbody = body.GetComponent<engine::Rigidbody>();
    // Hands the body to physics; when its animator is disabled, the rigidbody keeps its present
    // state.
    if (animator && animator->enabled() && rigidbody) rigidbody->isKinematic = false;
    SetEnabled(handler, true);
    if (engine::GameObject* prompts = m_AbilityIndicatorTexts.get()) {
        // Hides the text objects one by one and leaves their parent active; prompts left over from
        // the previous body disappear.
        std::vector<engine::Text*> texts;
        prompts->GetComponentsInChildren(texts);
        for (engine::Text* text : texts) SetShown(&text->gameObject(), false);
    }
    Touch_ChangeButtonVisible_Buy(false);
    RideInput(body, true);
    if (!isCatButler(&body)) SetEnabled(body.GetComponent(std::string_view("CharacterIK")), true);
    if (isChild(&body) && status) status->SetMuteki(false);
    if (engine::GameObject* marks = CanvasMark_MySeat.get()) {
        // The first mark belongs to body 0 and the second to body 1; for n = 2 or more both are
        // hidden.
        SetShown(marks->transform().GetChild(0) ? &marks->transform().GetChild(0)->gameObject() : nullptr, n == 0);
        SetShown(marks->transform().GetChild(1) ? &marks->transform().GetChild(1)->gameObject() : nullptr, n == 1);
    }
    if (IsRendered* probe = body.GetComponentInChildren<IsRendered>(true)) probe->StopBecame();
    // The update mode goes from AnimatePhysics now to Normal at 0.2 s and back to AnimatePhysics
    // at 0.5 s. Both callbacks look up the played body when they fire, so after another switch
    // they act on the newer one.
    if (animator) {
        animator->cullingMode = engine::AnimatorCullingMode::AlwaysAnimate;
        animator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
    }
    Invoke(&SystemManager::AnimatorNormalInvoke, 0.2f);
    Invoke(&SystemManager::AnimatorPhisicsInvoke, 0.5f);
}

void SystemManager::PlaceBlobShadow(engine::GameObject& body) {
    engine::GameObject* shadow = BlobShadow.get();
    if (!shadow) return;
    engine::Transform* root = GetRoot(&body);
    // Without a known root bone the shadow hangs on the body itself. The false drops the world
    // placement, and the local values below then define it.
    shadow->transform().SetParent(root ? root : &body.transform(), false);
    const CharacterStatus* status = body.GetComponent<CharacterStatus>();
    // Stature is divided by 100, so 160 gives a local height of 1.6; without a status the height
    // is 0.
    shadow->transform().setLocalPosition({0, status ? status->Stature / 100 : 0, 0});
    shadow->transform().setLocalEulerAngles({90, 0, 0});
    // The shadow is kept but drawn at no size, as the game has always had it.
    shadow->transform().setLocalScale({0, 0, 0});
}

void SystemManager::CharaChangeInvoke() {
    // Takes the number current when the call fires, so a switch made in between is repeated and
    // not undone.
    CharaChange(m_CharaNum);
    engine::GameObject* menu = m_CanvasGameSetting.get();
    if (menu && menu->activeSelf()) engine::Time::setTimeScale(0.01f);
}

void SystemManager::LookAtIKOFFInvoke() {
    engine::GameObject* body = m_Character.get();
    SetEnabled(body ? body->GetComponentInChildren<engine::LookAtIK>(true) : nullptr, false);
}

void SystemManager::AnimatorNormalInvoke() {
    engine::GameObject* body = m_Character.get();
    if (auto* animator = body ? body->GetComponentInChildren<engine::Animator>(true) : nullptr)
        animator->updateMode = engine::AnimatorUpdateMode::Normal;
}

void SystemManager::AnimatorPhisicsInvoke() {
    engine::GameObject* body = m_Character.get();
    if (auto* animator = body ? body->GetComponentInChildren<engine::Animator>(true) : nullptr)
        animator->updateMode = engine::AnimatorUpdateMode::AnimatePhysics;
}

void SystemManager::TriggerDummyMove() {
    engine::GameObject* dummy = PlayerTriggerDummy.get();
    engine::GameObject* body = m_Character.get();
    if (!dummy || !body) return;
    // Moves the dummy to whichever body is played at this moment, then leaves it there for 0.5 s
    // before hiding it.
    dummy->transform().setPosition(body->transform().position());
    Invoke(&SystemManager::TriggerDummyDisable, 0.5f);
}

void SystemManager::TriggerDummyDisable() {
    SetShown(PlayerTriggerDummy.get(), false);
}

// ---- Queries about playable bodies ----

engine::GameObject* SystemManager::GetCharacterObjFromID(int id) const {
    // Empty entries and bodies without a status are skipped; if two share an ID, the lower index
    // wins. Returns null when none matches.
    for (const auto& entry : ChangeCharacter) {
        engine::GameObject* body = entry.get();
        const CharacterStatus* status = body ? body->GetComponent<CharacterStatus>() : nullptr;
        if (status && status->ID == id) return body;
    }
    return nullptr;
}

int SystemManager::GetPlayerNum(const engine::GameObject* obj) const {
    if (!obj) return kNoBody;
    for (size_t i = 0; i < ChangeCharacter.size(); ++i) {
        const engine::GameObject* body = ChangeCharacter[i].get();
        // Compares names, not pointers, so a different object with the same name also counts as
        // that body, and the first match is returned.
        if (body && body->name() == obj->name()) return static_cast<int>(i);
    }
    return kNoBody;
}

engine::Transform* SystemManager::GetRoot(engine::GameObject* obj) {
    if (!obj) return nullptr;
    // A child called "root" takes precedence over the Mixamo hips. isMixamoModel looks for the
    // hips alone, so it can be true for a model whose root here is "root".
    if (engine::Transform* root = obj->transform().Find("root")) return root;
    return obj->transform().Find("mixamorig:Hips");
}

bool SystemManager::isMixamoModel(const engine::GameObject* obj) {
    return obj && obj->transform().Find("mixamorig:Hips") != nullptr;
}

bool SystemManager::isCatButler(const engine::GameObject* obj) {
    return NameHas(obj, "nekoS");
}

bool SystemManager::isChild(const engine::GameObject* obj) {
    return NameHas(obj, "Child");
}

float SystemManager::GetDistancePlayer(float x, float y, float z) const {
    // Returns the squared distance: offsets of 3, 4 and 0 give 25, not 5. Compare it with a
    // squared radius.
    const float dx = cPos.x - x, dy = cPos.y - y, dz = cPos.z - z;
    return dx * dx + dy * dy + dz * dz;
}

void SystemManager::RespawnPlayer() {
    engine::GameObject* body = m_Character.get();
    if (!body) {
        engine::LogWarning("SystemManager.RespawnPlayer: no body is played");
        return;
    }
    auto* respawner = body->GetComponent<PlayerRig::CharacterRespawner>();
    if (!respawner) {
        engine::LogError("SystemManager.RespawnPlayer: the played body has no respawner");
        return;
    }
    // Where the body fell: the respawner's own places come with the health work.
    respawner->SpawnLocal(body->transform().position(), body->transform().rotation());
    // Clears the flag that TakeBody sets for a dead body, so the camera treats the character as
    // living again. The adventure buttons then replace whatever layout death left.
    if (PlayerRig::CameraController* view = m_CameraController.get()) view->m_CharacterDead = false;
    Touch_ChangeButtonVisible_Adventure();
}

}  // namespace game
