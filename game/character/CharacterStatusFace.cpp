// The face and reaction side of the status record: finding the face, pupil and skirt meshes and their
// blend shapes by name, the expressions other parts call, and the handlers the authored animations
// call by name (the eat, drink, give and kiss endings, the sushi-bar reactions, the ends of generic
// animations and actions, the ragdoll recovery, the removal of hand props).
#include <array>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemHandPoses.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/Abilities/GenericAnime.h"
#include "game/character/rig/Ability.h"
#include "game/character/rig/AnimatorMonitor.h"
#include "game/character/rig/ControllerHandler.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/ObjectPool.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/CallWhenBuilt.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"

namespace game {

namespace {

constexpr float kSayDistance = 4;
constexpr float kFull = 100;
// Both limits are compared with the one counter Event_SusiyaZutuki, so six is a running total:
// head butts count 1 to 3, then table bangs carry on with 4 to 6.
constexpr int kHeadButtsBeforeBanging = 3;
constexpr int kHitsOfWasabi = 6;
constexpr float kPosHoseiSeconds = 0.02f;
constexpr float kFlingRadius = 0.4f;

// Face shapes by the names a face mesh may give them; a later match overwrites an earlier one.
struct ShapeName {
    // A pointer to member rather than an index, so one constant table serves every character and
    // ScanShapes writes through s.*key.
    int CharacterStatus::*key;
    std::string_view name;
};
constexpr ShapeName kFaceShapes[] = {
    {&CharacterStatus::ShapeKey_EyeSmile, "EyeSmile"},
    {&CharacterStatus::ShapeKey_EyeSmile, "smile eyes"},
    {&CharacterStatus::ShapeKey_EyeSmile, "smileeyes"},
    {&CharacterStatus::ShapeKey_EyeClose, "EyeClose"},
    {&CharacterStatus::ShapeKey_EyeBigOpen, "EyeBigOpen"},
    {&CharacterStatus::ShapeKey_EyeBigOpen, "EyeOpen"},
    {&CharacterStatus::ShapeKey_Eyeanger, "Eyeanger"},
    {&CharacterStatus::ShapeKey_MouthSmile, "MouthSmile"},
    {&CharacterStatus::ShapeKey_MouthOpen, "MouthOpen"},
    {&CharacterStatus::ShapeKey_MouthClose, "MouthClose"},
    {&CharacterStatus::ShapeKey_MouthAfraid, "MouthAfraid"},
    {&CharacterStatus::ShapeKey_MouthGrin, "MouthGrin"},
    {&CharacterStatus::ShapeKey_EyeBrowAnger, "EyeBrowAnger"},
    {&CharacterStatus::ShapeKey_EyeBrowDown, "EyeBrowDown"},
    {&CharacterStatus::ShapeKey_EyeBrowAfraid, "EyeBrowAfraid"},
    {&CharacterStatus::ShapeKey_EyeBrowAnger2, "EyeBrowAnger2"},
};
// These names are searched on the pupil mesh only. Their indices count that mesh's shapes and mean
// nothing on the face renderer.
constexpr ShapeName kPupilShapes[] = {
    {&CharacterStatus::ShapeKey_EyeSmall, "EyeSmall"},
    {&CharacterStatus::ShapeKey_EyeBig, "EyeBig"},
    {&CharacterStatus::ShapeKey_EyeSlim, "EyeSlim"},
    {&CharacterStatus::ShapeKey_EyeFat, "EyeFat"},
};
// The 18 shape indices in the order of the backed-up weights; the last four are the pupils'.
constexpr std::array<int CharacterStatus::*, CharacterStatus::kShapeKeyCount> kShapeOrder = {
    &CharacterStatus::ShapeKey_EyeSmile,      &CharacterStatus::ShapeKey_EyeClose,
    &CharacterStatus::ShapeKey_EyeBigOpen,    &CharacterStatus::ShapeKey_Eyeanger,
    &CharacterStatus::ShapeKey_MouthSmile,    &CharacterStatus::ShapeKey_MouthOpen,
    &CharacterStatus::ShapeKey_MouthClose,    &CharacterStatus::ShapeKey_MouthAfraid,
    &CharacterStatus::ShapeKey_MouthGrin,     &CharacterStatus::ShapeKey_EyeBrowAnger,
    &CharacterStatus::ShapeKey_EyeBrowDown,   &CharacterStatus::ShapeKey_EyeBrowAfraid,
    &CharacterStatus::ShapeKey_EyeBrowAnger2, &CharacterStatus::ShapeKey_EyeBrowFat,
    &CharacterStatus::ShapeKey_EyeSmall,      &CharacterStatus::ShapeKey_EyeBig,
    &CharacterStatus::ShapeKey_EyeSlim,       &CharacterStatus::ShapeKey_EyeFat};
// Slots 0 to 13 of kShapeOrder index the face mesh and slots 14 to 17 the pupil mesh. Reordering
// the table means changing this number and the backup slots below.
constexpr size_t kFirstPupilShape = 14;
constexpr size_t kBackupEyeSmile = 0, kBackupEyeClose = 1, kBackupMouthSmile = 4, kBackupBrowAnger = 9,
                 kBackupEyeSmall = 14;

// Passes null through, as Child does, so a chain of lookups can end in a single null test at the
// caller.
engine::SkinnedMeshRenderer* RendererAt(engine::Transform* t) {
    return t ? t->gameObject().GetComponent<engine::SkinnedMeshRenderer>() : nullptr;
}

engine::Transform* Child(engine::Transform* t, std::string_view path) {
    return t ? t->Find(path) : nullptr;
}

// Names must match exactly, including case. A key without a match keeps its old value, which is
// why GetShape clears the face keys before calling this.
void ScanShapes(CharacterStatus& s, const engine::Mesh& mesh, const ShapeName* table, size_t count) {
    // The mesh's shapes are the outer loop, so with two aliases on one mesh the higher mesh index
    // wins, whatever the table order: EyeOpen at 2 and EyeBigOpen at 5 leave ShapeKey_EyeBigOpen
    // at 5.
    for (int i = 0; i < mesh.blendShapeCount(); ++i)
        for (size_t k = 0; k < count; ++k)
            if (mesh.blendShapeNames[static_cast<size_t>(i)] == table[k].name) s.*(table[k].key) = i;
}

// Sets a shape's weight when the renderer and the shape exist.
void Weight(engine::SkinnedMeshRenderer* r, int index, float w) {
    // The index is tested against the mesh now on the renderer, so a key of -1, or one remembered
    // from a mesh with more shapes, does nothing.
    if (r && index >= 0 && index < r->sharedMesh().blendShapeCount()) r->SetBlendShapeWeight(index, w);
}

// A missing renderer or shape reads as 0, so SetShapeSmile on a face without EyeClose computes the
// full 100 - 0.
float WeightOf(const engine::SkinnedMeshRenderer* r, int index) {
    if (!r || index < 0 || index >= r->sharedMesh().blendShapeCount()) return 0;
    return r->GetBlendShapeWeight(index);
}

// The component is looked up by type name. The cast gives null both when there is none and when
// the component found is not an Ability.
PlayerRig::Ability* AbilityNamed(CharacterStatus& s, std::string_view type) {
    return dynamic_cast<PlayerRig::Ability*>(s.gameObject().GetComponent(type));
}

// Does nothing unless the ability exists and is active, so the handlers can call it without
// knowing what is running.
void StopAbility(CharacterStatus& s, std::string_view type) {
    PlayerRig::Ability* ability = AbilityNamed(s, type);
    PlayerRig::RigidbodyCharacterController* controller = s.m_RigidbodyCC.get();
    if (ability && ability->m_Active && controller) controller->TryStopAbility(ability);
}

void StopGenericAnime(CharacterStatus& s) {
    if (PlayerRig::RigidbodyCharacterController* controller = s.m_RigidbodyCC.get()) controller->TryStopGenericAnime();
}

// The prop of an eat or drink end: unparented, switched off, forgotten.
void DropDeleteItem(CharacterStatus& s) {
    // Clearing the reference at the end makes a second end event for the same prop a no-op. The
    // object is only switched off here, while DeleteEquipItem destroys it.
    engine::GameObject* item = s.DeleteItem.get();
    if (!item) return;
    item->transform().SetParent(nullptr, true);
    item->SetActive(false);
    s.DeleteItem = nullptr;
}

void SparkAt(CharacterStatus& s, engine::GameObject* spark) {
    if (!spark) return;
    // The spark appears at the eyes, else at the head bone, else at the character's own position,
    // so it still shows on a body whose face set-up found nothing.
    engine::Transform* at = s.eyes ? s.eyes.get() : s.Headtrm.get();
    const engine::Vec3 p = at ? at->position() : s.transform().position();
    PlayerRig::ObjectPool::Instantiate(*spark, p, spark->transform().rotation());
}

void PlayHit() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("hit1");
}

}  // namespace

void CharacterStatus::ReflectFace(engine::Reflector<CharacterStatus>& r) {
    using S = CharacterStatus;
    // Callers by name find a handler through these strings, so a string must change together with
    // the animation clips that use it, even if the C++ method is renamed freely.
    r.method("GetShape", &S::GetShape)
        .method("SetShapeSmile", &S::SetShapeSmile)
        .method("SetShapeMouthSmile", &S::SetShapeMouthSmile)
        .method("SetShapeAnger", &S::SetShapeAnger)
        .method("SetShapeEyeSmall", &S::SetShapeEyeSmall)
        .method("SetShapeEyeClose", &S::SetShapeEyeClose)
        .method("SetShapeEyeWhite", &S::SetShapeEyeWhite)
        .method("SetShapeMouthOpen", &S::SetShapeMouthOpen)
        .method("SetShapeReset", &S::SetShapeReset)
        .method("SetShapeSkirtReset", &S::SetShapeSkirtReset)
        .method("OnEatChat", &S::OnEatChat)
        .method("OnDrinkChat", &S::OnDrinkChat)
        .method("EatDrinkChatFlagReset", &S::EatDrinkChatFlagReset)
        .method("EatEnd", &S::EatEnd)
        .method("DrinkEnd", &S::DrinkEnd)
        .method("GiveEnd", &S::GiveEnd)
        .method("KissEnd", &S::KissEnd)
        .method("OnAnimeEat", &S::OnAnimeEat)
        .method("OnAnimeAttackEffect_HeadButt", &S::OnAnimeAttackEffect_HeadButt)
        .method("OnAnimeAttackEffect_TukueBanban", &S::OnAnimeAttackEffect_TukueBanban)
        .method("OnAnimeAgonyEnd", &S::OnAnimeAgonyEnd)
        .method("OnGenericAnimeEnd", &S::OnGenericAnimeEnd)
        .method("OnGenericActionEnd", &S::OnGenericActionEnd)
        .method("RagdollReset", &S::RagdollReset)
        .method("SetDeleteItem", &S::SetDeleteItem)
        .method("DeleteEquipItem", &S::DeleteEquipItem)
        .method("SetPosH", &S::SetPosH)
        .method("PosHosei", &S::PosHosei);
}

// ---- Face set-up ----

void CharacterStatus::GetShape() {
    // Without an animator the whole set-up is skipped, including the look-at binding and the death
    // handler registered at the end.
    engine::Animator* animator = m_Animator ? m_Animator.get() : GetComponent<engine::Animator>();
    if (!animator) return;
    engine::Transform* mesh = transform().Find("Mesh");
    if (engine::Transform* skirt = Sex == 1 ? Child(mesh, "Skirt") : nullptr) {
        m_SkinnedMeshRendererSkirt = RendererAt(skirt);
        if (engine::SkinnedMeshRenderer* r = m_SkinnedMeshRendererSkirt.get()) {
            ShapeKey_SkirtL = r->sharedMesh().GetBlendShapeIndex("SkirtLup");
            ShapeKey_SkirtR = r->sharedMesh().GetBlendShapeIndex("SkirtRup");
        }
    }
    // A head transform assigned earlier is kept. The bone lookup only fills an empty reference.
    if (!Headtrm) Headtrm = animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(HeadBone));
    engine::Transform* head = Headtrm.get();
    // The face is sought in a fixed order and the first hit wins: "face" then "kao" under Mesh,
    // "face" directly under the head bone, then "face" inside MobManFace or MobGirlFace there.
    engine::Transform* face = Child(mesh, "face");
    if (!face) face = Child(mesh, "kao");
    if (!face && head) face = head->Find("face");
    if (!face) face = Child(Child(head, "MobManFace"), "face");
    if (!face) face = Child(Child(head, "MobGirlFace"), "face");
    if (face) {
        // HeadPos takes the face mesh's local position, not that of the head bone.
        HeadPos = face->localPosition();
        m_SkinnedMeshRendererFace = RendererAt(face);
        if (const engine::SkinnedMeshRenderer* r = m_SkinnedMeshRendererFace.get()) {
            // Resets the 13 face keys to -1 first, because ScanShapes writes only matches.
            // Otherwise a second call with another face mesh would keep indices that belong to the
            // old one.
            for (size_t i = 0; i < static_cast<size_t>(kCopiedShapeKeys); ++i) this->*kShapeOrder[i] = -1;
            ScanShapes(*this, r->sharedMesh(), kFaceShapes, std::size(kFaceShapes));
        }
    }
    // The pupils are sought under Mesh, then under the face, and last under the head's "eyes"
    // node, but that last place is tried only when a face was found.
    engine::Transform* pupil = Child(mesh, "pupil");
    if (!pupil) pupil = Child(face, "pupil");
    if (!pupil && face) pupil = Child(head, "eyes/pupil");
    if (engine::SkinnedMeshRenderer* r = RendererAt(pupil)) {
        m_SkinnedMeshRendererEyes = r;
        ScanShapes(*this, r->sharedMesh(), kPupilShapes, std::size(kPupilShapes));
    }
    BindLookAt(*animator, mesh);
    RegisterDeathHandler();
}

void CharacterStatus::BindLookAt(engine::Animator& animator, engine::Transform* mesh) {
    engine::LookAtIK* solver = lookatIK.get();
    if (!solver) return;
    // A body with both a Mesh and a root child is taken as having the named bone chain below, and
    // its eyes are found by path. Any other body uses the animator's humanoid eye bones.
    const bool rigged = mesh && transform().Find("root");
    constexpr std::string_view kEyeChain = "root/center/groove/upper body/upper body2/neck/head/";
    if (!eyes) {
        eyes = rigged ? transform().Find(std::string(kEyeChain) + "eyes")
                      : animator.GetBoneTransform(engine::HumanBodyBones::LeftEye);
    }
    if (!eyeR) {
        eyeR = rigged ? transform().Find(std::string(kEyeChain) + "eye_R_")
                      : animator.GetBoneTransform(engine::HumanBodyBones::RightEye);
    }
    // The left eye reference is required: without it the solver keeps its previous head, eyes and
    // weights. The right eye is optional.
    if (!eyes) return;
    solver->head = animator.GetBoneTransform(static_cast<engine::HumanBodyBones>(HeadBone));
    // Emptied first so that a repeated GetShape does not add the same eyes to the solver again.
    solver->eyes.clear();
    solver->eyes.push_back(eyes);
    if (eyeR) solver->eyes.push_back(eyeR);
    // The two flags scale the turning: the head weight is 0.7 or 0.5, so the head follows either
    // way, while the eye weight drops from 0.05 to 0 and stops the eyes.
    solver->headWeight = LookAt_HeadRotate ? 0.7f : 0.5f;
    solver->eyesWeight = LookAt_EyeRotate ? 0.05f : 0;
}

// Must run after GetShape has filled the keys and while the face is at rest, since the weights
// read here are the ones SetShapeReset puts back after an expression.
void CharacterStatus::BackupShapeWeights() {
    const engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
    if (!face) return;
    const engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get();
    for (size_t i = 0; i < kShapeOrder.size(); ++i) {
        // Picks the mesh the slot's index belongs to. A slot whose renderer or shape is missing is
        // left as it was, which is -1 if it was never backed up.
        const engine::SkinnedMeshRenderer* r = i < kFirstPupilShape ? face : pupils;
        const int index = this->*kShapeOrder[i];
        if (r && index >= 0 && index < r->sharedMesh().blendShapeCount())
            ShapeWeightBU[i] = r->GetBlendShapeWeight(index);
    }
    // The smile's resting weight is the eyes' resting closure.
    if (ShapeKey_EyeSmile >= 0 && ShapeKey_EyeClose >= 0)
        ShapeWeightBU[kBackupEyeSmile] = WeightOf(face, ShapeKey_EyeClose);
}

// ---- Expressions ----

void CharacterStatus::ResetFaceLater(float ResetTime) {
    // A time of zero or less schedules nothing, so the expression stays until something else calls
    // SetShapeReset.
    if (ResetTime > 0) Invoke(&CharacterStatus::SetShapeReset, ResetTime);
}

void CharacterStatus::SetShapeSmile(float ResetTime) {
    engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
    if (face) {
        engine::LogInfo("SetShapeSmile {} {}", ShapeKey_EyeSmile, gameObject().name());
        // The smile gets only what the closed lids leave, so the two shapes together reach 100:
        // with EyeClose at 30 the smile is set to 70, and with fully closed eyes to 0.
        Weight(face, ShapeKey_EyeSmile, kFull - WeightOf(face, ShapeKey_EyeClose));
        Weight(face, ShapeKey_MouthSmile, kFull);
    }
    ResetFaceLater(ResetTime);
}

// One shape of a renderer at full weight, with the diagnostic line, and the neutral face later.
void CharacterStatus::FullShape(engine::SkinnedMeshRenderer* r, int index, std::string_view what, float ResetTime) {
    // An absent shape is still logged, with index -1, and Weight then ignores it. The reset is
    // scheduled even when there is no renderer.
    if (r) {
        engine::LogInfo("{} {} {}", what, index, gameObject().name());
        Weight(r, index, kFull);
    }
    ResetFaceLater(ResetTime);
}

void CharacterStatus::SetShapeMouthSmile(float ResetTime) {
    FullShape(m_SkinnedMeshRendererFace.get(), ShapeKey_MouthSmile, "SetShapeMouthSmile", ResetTime);
}

void CharacterStatus::SetShapeAnger(float ResetTime) {
    FullShape(m_SkinnedMeshRendererFace.get(), ShapeKey_EyeBrowAnger, "SetShapeAnger", ResetTime);
}

void CharacterStatus::SetShapeEyeSmall(float ResetTime) {
    FullShape(m_SkinnedMeshRendererEyes.get(), ShapeKey_EyeSmall, "SetShapeEyeSmall", ResetTime);
}

// Has no reset time: the eyes stay closed until SetShapeReset, and a SetShapeSmile in the meantime
// gives EyeSmile a weight of 0.
void CharacterStatus::SetShapeEyeClose() {
    Weight(m_SkinnedMeshRendererFace.get(), ShapeKey_EyeClose, kFull);
}

void CharacterStatus::SetShapeEyeWhite(bool bl) {
    // The flag is the visibility of the pupil mesh: false hides the pupils, true shows them.
    // SetShapeReset also switches them back on.
    if (engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get()) pupils->setEnabled(bl);
}

void CharacterStatus::SetShapeMouthOpen(float ResetTime) {
    engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
    // The resting face holds MouthClose at 100, set by SetShapeReset, so the mouth opens by taking
    // that weight away rather than by raising MouthOpen.
    Weight(face, ShapeKey_MouthClose, 0);
    Weight(face, ShapeKey_MouthOpen, 0);
    ResetFaceLater(ResetTime);
}

void CharacterStatus::SetShapeReset() {
    engine::SkinnedMeshRenderer* face = m_SkinnedMeshRendererFace.get();
    // A face mesh without blend shapes ends the reset here, so the pupils are not shown again and
    // the mouth state below is not cleared.
    if (!face || face->sharedMesh().blendShapeCount() == 0) return;
    Weight(face, ShapeKey_MouthClose, kFull);
    engine::SkinnedMeshRenderer* pupils = m_SkinnedMeshRendererEyes.get();
    if (pupils) {
        pupils->setEnabled(true);
        // Zeroes whatever shape is first on the pupil mesh. EyeSmall is restored further down, so
        // its backed-up weight wins if it is that first shape.
        Weight(pupils, 0, 0);
    }
    Weight(face, ShapeKey_EyeSmile, 0);
    Weight(face, ShapeKey_MouthSmile, 0);
    Weight(face, ShapeKey_EyeBrowAnger, 0);
    Weight(face, ShapeKey_EyeClose, ShapeWeightBU[kBackupEyeClose]);
    // The resting EyeSmile weight is restored only on faces that have EyeBrowAnger. On others
    // EyeSmile stays at the 0 written above.
    if (ShapeKey_EyeBrowAnger >= 0) {
        Weight(face, ShapeKey_EyeBrowAnger, ShapeWeightBU[kBackupBrowAnger]);
        Weight(face, ShapeKey_EyeSmile, ShapeWeightBU[kBackupEyeSmile]);
    }
    Weight(face, ShapeKey_MouthSmile, ShapeWeightBU[kBackupMouthSmile]);
    Weight(pupils, ShapeKey_EyeSmall, ShapeWeightBU[kBackupEyeSmall]);
    KutiOpenFlag = false;
    Kutipaku = 0;
}

void CharacterStatus::SetShapeSkirtReset() {
    // Testing the left key is enough to leave early when no skirt was set up. The right one is
    // checked by Weight itself.
    if (ShapeKey_SkirtL < 0) return;
    engine::SkinnedMeshRenderer* skirt = m_SkinnedMeshRendererSkirt.get();
    Weight(skirt, ShapeKey_SkirtL, 0);
    Weight(skirt, ShapeKey_SkirtR, 0);
}

// ---- Eating, drinking, giving, kissing ----

void CharacterStatus::PlayUpperBody(const std::string& state) {
    PlayerRig::RigidbodyCharacterController* controller =
        m_RigidbodyCC ? m_RigidbodyCC.get() : GetComponent<PlayerRig::RigidbodyCharacterController>();
    if (!controller) return;
    // The animation is started first and its stop layer set afterwards. Without the GenericAnime
    // ability or the monitor the layer keeps its previous value.
    controller->TryStartGenericAnime("", state);
    // It ends with the upper body's state, not with the base layer's running one.
    auto* anime = controller->GetAbility<PlayerRig::Abilities::GenericAnime>();
    const auto* monitor = GetComponent<PlayerRig::AnimatorMonitor>();
    if (anime && monitor) anime->m_StopOnStateCompleteLayer = monitor->UpperBodyLayer();
}

void CharacterStatus::Say(std::string_view chatKey) {
    // The text is the key handed to SpeechLines::Chat, so changing the wording or spacing at a
    // caller changes what is looked up. A character without a ChatEvent stays silent.
    if (ChatEvent* speech = GetComponent<ChatEvent>()) speech->Chat(SpeechLines::Chat(chatKey), kSayDistance);
}

void CharacterStatus::OnEatChat() {
    // The flag lets the line and the smile happen once however often the event fires.
    // EatDrinkChatFlagReset arms it again, together with the separate one for drinking.
    if (EatChatEnd) return;
    Say("Munch munch... Delicious!");
    SetShapeSmile(3);
    EatChatEnd = true;
}

void CharacterStatus::OnDrinkChat() {
    if (DrinkChatEnd) return;
    Say("Gulp gulp...Delicious!");
    SetShapeSmile(3);
    DrinkChatEnd = true;
}

void CharacterStatus::EatDrinkChatFlagReset() {
    EatChatEnd = false;
    DrinkChatEnd = false;
}

void CharacterStatus::EatEnd() {
    DropDeleteItem(*this);
}

void CharacterStatus::DrinkEnd() {
    // The effect depends on the prop's ItemSub, so it is read before DropDeleteItem at the end
    // forgets the prop. A drink that is not Medicine is simply put away.
    engine::GameObject* prop = DeleteItem.get();
    const ItemSub* item = prop ? prop->GetComponent<ItemSub>() : nullptr;
    if (item && item->itemType == ItemSub::Type::Medicine) {
        const PlayerRig::ControllerHandler* input = GetComponent<PlayerRig::ControllerHandler>();
        // The tag alone is not enough: a body tagged Player whose input handler is missing or
        // disabled is treated like any other character.
        const bool playerInControl = CompareTag("Player") && input && input->enabled();
        // The name only has to contain the text, and this test and the next are independent, so a
        // name with both texts would trigger both effects.
        if (item->Name.find("Confusion medicine") != std::string::npos)
            CallWhenBuilt(m_CharacterAI.get(), "ConfusionStartInvoke", engine::Value(0.5), "DrinkEnd");
        if (item->Name.find("Love Potion") != std::string::npos) {
            // A controlled player only speaks the line, while anyone else gets LoveUpInstantInvoke
            // through the CharacterAI. Both then smile for 20 seconds.
            if (playerInControl) {
                Say("I love myself!!");
            } else {
                CallWhenBuilt(m_CharacterAI.get(), "LoveUpInstantInvoke", {}, "DrinkEnd");
            }
            SetShapeSmile(20);
        }
    }
    DropDeleteItem(*this);
}

void CharacterStatus::GiveEnd() {
    // Runs on the giver, with GiveChara as the receiver. The receiving animation below starts
    // before the item is checked, so it plays even when there is nothing to hand over.
    engine::GameObject* receiverObj = GiveChara.get();
    if (!receiverObj) return;
    CharacterStatus* receiver = receiverObj->GetComponent<CharacterStatus>();
    // Seated receivers take it with the upper body only; the seat work completes that case.
    if (auto* controller = receiverObj->GetComponent<PlayerRig::RigidbodyCharacterController>())
        controller->TryStartGenericAnime("Get01", "Get01");
    if (!GiveItem || !receiver) return;
    // Switches from the giver's reference to the newest entry in the receiver's own list, so the
    // object shown in the hand is the one the receiver keeps. With an empty list or a null last
    // entry GiveItem stays as it was.
    if (!receiver->items.empty() && receiver->items.back()) GiveItem = receiver->items.back();
    ItemSub* item = GiveItem.get();
    if (!item) return;
    if (engine::Collider* collider = item->GetComponent<engine::Collider>()) collider->setEnabled(false);
    engine::Transform& t = item->transform();
    engine::Transform* hand = receiver->HandRtrm.get();
    // Parented before the pose is set, because the position and angles that follow are relative to
    // the hand, or to the receiver's root when no hand is known.
    t.SetParent(hand ? hand : &receiver->transform(), false);
    t.setLocalPosition(ItemHandPoses::kReceivedPosition);
    t.setLocalEulerAngles(ItemHandPoses::kReceivedRotation);
    // Items in the list are kept as inactive clones, so the item stays invisible until it is
    // activated here.
    item->gameObject().SetActive(true);
}

void CharacterStatus::KissEnd() {
    AddMood(1);
    StopGenericAnime(*this);
    // The seat work decides whether a seated body stays frozen; a standing one is freed.
    engine::Rigidbody* body = m_Rigidbody.get();
    if (!body) return;
    body->isKinematic = false;
    body->constraints = engine::RigidbodyConstraints::None;
    // This last value is what remains: movement is free on all axes while rotation is locked, so
    // the now non-kinematic body does not topple.
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
}

// ---- Sushi-bar reactions ----

void CharacterStatus::HealBy(float amount) {
    PlayerRig::Health* health = m_Health ? m_Health.get() : GetComponent<PlayerRig::Health>();
    if (health) health->Heal(amount);
}

void CharacterStatus::OnAnimeEat() {
    using T = SusiEatTrigger::Type;
    const T kind = Event_EatType;
    // The two wasabi kinds and the fish bone give no reward here. They start a reaction whose own
    // events heal and change the mood: HeadButt, then TukueBanban, or Agony.
    if (kind == T::WasabiYamamori || kind == T::WasabiGunkan) return PlayUpperBody("Fist.HeadButt");
    if (kind == T::SakanaHone) return PlayUpperBody("Agony");
    // The other kinds end the eating at once. A kind not listed below still speaks the line but
    // changes neither health nor mood.
    StopGenericAnime(*this);
    StopAbility(*this, "GenericAction");
    if (kind == T::Tokujou) {
        HealBy(100);
        AddMood(10);
    } else if (kind == T::Jou) {
        HealBy(80);
        AddMood(6);
    } else if (kind == T::Nami) {
        HealBy(60);
        AddMood(3);
    }
    Say("Delicious!");
}

void CharacterStatus::OnAnimeAttackEffect_HeadButt() {
    PlayHit();
    if (SystemManager* world = SystemManager::Instance()) SparkAt(*this, world->Particle_AttackSpark1.get());
    // Only the count of exactly 3 goes on: hits 1 and 2 return, the third ends the head butts and
    // starts the table banging. The counter is not reset, as the banging continues from it.
    if (++Event_SusiyaZutuki != kHeadButtsBeforeBanging) return;
    StopGenericAnime(*this);
    StopAbility(*this, "GenericAction");
    PlayUpperBody("TukueBanban");
}

void CharacterStatus::OnAnimeAttackEffect_TukueBanban() {
    PlayHit();
    if (SystemManager* world = SystemManager::Instance()) SparkAt(*this, world->Particle_AttackSpark1.get());
    // Counts 4 and 5 return and the sixth hit overall pays out: healing 10 and mood -3 for
    // WasabiYamamori, 7 and -2 for WasabiGunkan.
    if (++Event_SusiyaZutuki < kHitsOfWasabi) return;
    if (Event_EatType == SusiEatTrigger::Type::WasabiYamamori) {
        HealBy(10);
        AddMood(-3);
    } else if (Event_EatType == SusiEatTrigger::Type::WasabiGunkan) {
        HealBy(7);
        AddMood(-2);
    }
    Say("Wow!");
    StopGenericAnime(*this);
    // Without this the next wasabi dish would start counting from 6, and its head butts would
    // never meet the exact count of 3 that starts the banging.
    Event_SusiyaZutuki = 0;
}

void CharacterStatus::OnAnimeAgonyEnd() {
    HealBy(10);
    AddMood(-4);
    Say("Whew!");
    StopGenericAnime(*this);
    StopAbility(*this, "GenericAction");
    // The agony itself counts no hits. This clears any count left over from a wasabi reaction that
    // did not finish.
    Event_SusiyaZutuki = 0;
}

// ---- Ends of generic animations and actions, ragdolls, props ----

void CharacterStatus::OnGenericAnimeEnd(int Move) {
    engine::Rigidbody* body = m_Rigidbody.get();
    if (Move == 1) {
        if (engine::NavMeshAgent* agent = m_NavMeshAgent.get()) {
            // The agent is switched off and back to its earlier state, so one that was already
            // disabled is not turned on by the animation's end.
            const bool was = agent->enabled();
            agent->setEnabled(false);
            agent->setEnabled(was);
        }
    }
    StopGenericAnime(*this);
    if (Move == 1 && body) body->useGravity = true;
}

void CharacterStatus::OnGenericActionEnd(int Move) {
    if (Move == 1) {
        engine::NavMeshAgent* agent = m_NavMeshAgent.get();
        // The agent is off while the root is moved by hand, so it does not steer during the jump,
        // and gets its earlier state back only after the new position is set.
        const bool was = agent && agent->enabled();
        if (agent) agent->setEnabled(false);
        engine::Animator* animator = m_Animator.get();
        // Brings the root to where the animation carried the hips. The full position is copied,
        // height included, so the root starts from hip height and gravity is switched on next.
        if (engine::Transform* hips = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Hips) : nullptr)
            transform().setPosition(hips->position());
        if (engine::Rigidbody* body = m_Rigidbody.get()) body->useGravity = true;
        if (agent) agent->setEnabled(was);
    }
    StopAbility(*this, "GenericAction");
}

void CharacterStatus::RagdollReset() {
    const PlayerRig::Health* health = m_Health ? m_Health.get() : GetComponent<PlayerRig::Health>();
    // A dead character, or one without Health, stays in its ragdoll. Only the living get the
    // animator back and the ragdoll switched off.
    if (!health || health->m_CurrentHealth <= 0) return;
    if (engine::Animator* animator = m_Animator.get()) animator->setEnabled(true);
    CallWhenBuilt(gameObject().GetComponent(std::string_view("Die")), "EnableRagdoll", engine::Value(false),
                  "RagdollReset");
    SystemManager* world = SystemManager::Instance();
    // Applies only when this object is the world manager's current m_Character. Other characters'
    // renderers are left alone.
    if (world && world->m_Character.get() == &gameObject()) world->SkinnedMeshRendererVisible(false);
}

void CharacterStatus::SetDeleteItem(engine::Ref<engine::GameObject> item) {
    // There is a single slot: a new prop replaces the earlier one, which the end handlers then no
    // longer switch off or destroy.
    DeleteItem = item;
}

void CharacterStatus::DeleteEquipItem() {
    engine::GameObject* item = DeleteItem.get();
    if (!item) return;
    item->transform().SetParent(nullptr, true);
    engine::Destroy(item);
}

// ---- Position correction and pose copy ----

void CharacterStatus::SetPosH(engine::Vec3 pos) {
    // The position is stored now and applied by PosHosei 0.02 seconds later. PosHosei reads PosH
    // when it runs, so a second call within that time makes both corrections use the newer
    // position.
    PosH = pos;
    Invoke(&CharacterStatus::PosHosei, kPosHoseiSeconds);
}

void CharacterStatus::PosHosei() {
    transform().setPosition(PosH);
}

void CharacterStatus::CopyTransformRecursively(engine::Transform& src, engine::Transform& dst, engine::Vec3 velocity,
                                               engine::Vec3 pos) {
    // The parent's pose is copied before its children are visited, so the world position measured
    // below already includes every copied ancestor.
    dst.setLocalPosition(src.localPosition());
    dst.setLocalRotation(src.localRotation());
    if (engine::Rigidbody* body = dst.gameObject().GetComponent<engine::Rigidbody>()) {
        const float d = glm::length(dst.position() - pos);
        // The factor is the distance from pos divided by 0.4 inside that radius and 0 from there
        // on: a body 0.2 away gets half the velocity, one 0.5 away is set to rest.
        const float f = d < kFlingRadius ? d / kFlingRadius : 0;
        body->setVelocity(velocity * f);
    }
    // Children are paired by name, and a source child without a partner is skipped with its whole
    // subtree. The parent test accepts direct children only, since Find also resolves paths to
    // deeper nodes.
    for (engine::Transform* child : src.children())
        if (engine::Transform* match = dst.Find(child->gameObject().name()))
            if (match->parent() == &dst) CopyTransformRecursively(*child, *match, velocity, pos);
}

}  // namespace game
