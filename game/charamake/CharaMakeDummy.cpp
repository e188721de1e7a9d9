/*
 * Fastens the body's jet pack to its chest and connects pack, flames, feet and flight ability to
 * one another. Start runs ChangeStart, which can also be called by name, and that runs
 * BindJetPack: find the pack, re-parent it at a fixed pose, link pack and flames, hand both to the
 * ability, then move the jets to the feet. A missing pack ends the work with a log line, while a
 * missing chest bone only skips the re-parenting.
 */
#include "game/charamake/CharaMakeDummy.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/character/JetPackFire.h"
#include "game/character/JetPackOpenClose.h"
#include "game/character/rig/Abilities/Fly.h"

namespace game {

KV_REGISTER_COMPONENT(CharaMakeDummy);

namespace {
using engine::HumanBodyBones;

// Where the pack sits on the chest bone of the bodies' rig.
const engine::Vec3 kPackPosition(1.134473f, 0.3929891f, 0);
const engine::Vec3 kPackEulerRadians(1.8752341f, -1.5707964f, 0);

// Goes two levels down through the first children and gives null as soon as a level is missing, so
// a foot without such a node yields no jet position.
engine::Transform* FirstGrandchild(engine::Transform* bone) {
    if (!bone || bone->childCount() == 0) return nullptr;
    engine::Transform* child = bone->GetChild(0);
    return child->childCount() > 0 ? child->GetChild(0) : nullptr;
}
// The pack closes when the flames go out and lights them when it has opened; the flame's two jets
// are its children "FireL" and "FireR" unless the feet carry their own.
void LinkPackAndFlames(JetPackOpenClose* pack, JetPackFireN::JetPackFire* fire) {
    if (!pack || !fire) return;
    // Only empty references are filled, so links set beforehand on either side are kept. One jet
    // already present is enough to leave both jets alone.
    if (!pack->m_JetPackFire) pack->m_JetPackFire = engine::Ref<JetPackFireN::JetPackFire>(fire);
    if (!fire->m_JetPack) fire->m_JetPack = engine::Ref<JetPackOpenClose>(pack);
    if (fire->jetL || fire->jetR) return;
    engine::Transform* l = fire->transform().Find("FireL");
    engine::Transform* r = fire->transform().Find("FireR");
    fire->SetBone(l ? &l->gameObject() : nullptr, r ? &r->gameObject() : nullptr);
}
}  // namespace

void CharaMakeDummy::Reflect(engine::Reflector<CharaMakeDummy>& r) {
    r.method("ChangeStart", &CharaMakeDummy::ChangeStart);
}

void CharaMakeDummy::Start() {
    ChangeStart();
}

void CharaMakeDummy::ChangeStart() {
    BindJetPack();
}

engine::Transform* CharaMakeDummy::ChestBone() const {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    if (!animator) return nullptr;
    for (HumanBodyBones b : {HumanBodyBones::Chest, HumanBodyBones::UpperChest, HumanBodyBones::Spine})
        if (engine::Transform* t = animator->GetBoneTransform(b)) return t;
    return nullptr;
}

void CharaMakeDummy::BindJetPack() {
    auto* animator = gameObject().GetComponentInChildren<engine::Animator>(true);
    engine::Transform* pack = nullptr;
    for (HumanBodyBones b : {HumanBodyBones::Chest, HumanBodyBones::UpperChest}) {
        engine::Transform* bone = animator ? animator->GetBoneTransform(b) : nullptr;
        // The assignment inside the condition keeps the pack found and ends the search at the
        // first bone that holds one.
        if (bone && (pack = bone->Find("JetPack"))) break;
    }
    if (!pack) pack = transform().Find("root/Hips/Spine/JetPack");
    if (!pack) {
        engine::LogInfo("JetPackが見つからない！");
        return;
    }
    // ChestBone also accepts the spine, which the search above does not try, so a rig without
    // chest bones can still carry the pack.
    engine::Transform* chest = ChestBone();
    if (!chest) {
        engine::LogInfo("JetPackのSetParent先Trmが見つからない！");
    } else {
        // The scale is read before the parent changes and written back after it. Euler takes
        // degrees, so the radians are converted: 1.8752341 becomes about 107.44 and -1.5707964
        // about -90.
        const engine::Vec3 scale = pack->localScale();
        pack->SetParent(chest, false);
        pack->setLocalScale(scale);
        pack->setLocalPosition(kPackPosition);
        pack->setLocalRotation(engine::math::Euler(kPackEulerRadians * engine::math::kRad2Deg));
    }
    auto* fly = gameObject().GetComponent<PlayerRig::Abilities::Fly>();
    engine::Transform* fireAt = pack->Find("JetPackFire");
    auto* fire = fireAt ? fireAt->gameObject().GetComponent<JetPackFireN::JetPackFire>() : nullptr;
    auto* openClose = pack->gameObject().GetComponent<JetPackOpenClose>();
    LinkPackAndFlames(openClose, fire);
    if (fly) fly->SetJetPack(fire, openClose);
    if (!fire || !animator) return;
    engine::Transform* left = FirstGrandchild(animator->GetBoneTransform(HumanBodyBones::LeftFoot));
    engine::Transform* right = FirstGrandchild(animator->GetBoneTransform(HumanBodyBones::RightFoot));
    // This runs after the linking above, so the feet replace the jets FireL and FireR. The left
    // foot decides: without its node the earlier jets stay, even if the right foot has one.
    if (left) fire->SetBone(&left->gameObject(), right ? &right->gameObject() : nullptr);
}

}  // namespace game
