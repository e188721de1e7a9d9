/*
 * Copies effect templates in two ways. The overload taking an object makes a fresh charm or blush
 * under a character, while the overload taking a position serves sparks and smoke from two ring
 * pools that reuse their objects. Both ignore the kinds they do not handle and count what they
 * serve.
 */
#include "game/world/ParticleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/npc/LoveFaceHot.h"

namespace game {

// The names follow the enumerators' order, from Heart at 0 to SparkSmoke1 at 14; keep the two
// lists in step.
KV_ENUM(game::ParticleManager::Ptype, "Heart", "Anger", "Fun", "ArrowUp", "ArrowDown", "FaceSmile", "FaceAngry", "ZZZ",
        "Fire", "Blush", "Yuge", "Charm", "AttackSpark", "Sphere1", "SparkSmoke1");

KV_REGISTER_COMPONENT(ParticleManager);

void ParticleManager::Reflect(engine::Reflector<ParticleManager>& r) {
    r.field("Heart", &ParticleManager::Heart)
        .field("Anger", &ParticleManager::Anger)
        .field("Fun", &ParticleManager::Fun)
        .field("ArrowUp", &ParticleManager::ArrowUp)
        .field("ArrowDown", &ParticleManager::ArrowDown)
        .field("MarkFaceSmile", &ParticleManager::MarkFaceSmile)
        .field("MarkFaceAngry", &ParticleManager::MarkFaceAngry)
        .field("Charm", &ParticleManager::Charm)
        .field("Blush", &ParticleManager::Blush)
        .field("BlushShown", &ParticleManager::BlushShown)
        .field("AttackSpark", &ParticleManager::AttackSpark)
        .field("SparkSmoke1", &ParticleManager::SparkSmoke1)
        .field("Max", &ParticleManager::Max)
        .field("CharmShown", &ParticleManager::CharmShown)
        .field("SparksShown", &ParticleManager::SparksShown)
        .field("LastSpark", &ParticleManager::LastSpark);
}

void ParticleManager::Awake() {
    instance = engine::Ref<ParticleManager>(this);
}

void ParticleManager::MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag) {
    if (chara && type == Ptype::Blush) return MakeBlush(*chara);
    if (!chara || type != Ptype::Charm || !chara->GetComponent<CharacterStatus>()) return;
    // Counted before the template is looked up, so a request counts even when no charm template is
    // set.
    ++CharmShown;
    const engine::GameObject* original = Charm.get();
    if (!original) return;
    engine::GameObject* effect = engine::Instantiate(*original, chara);
    effect->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    // Switched on explicitly, so that an inactive template still gives a visible copy.
    effect->SetActive(true);
    // The remover takes the effect away once its rising animation is over.
    if (RemoverFlag) engine::Destroy(effect, 3);
}

// The blush stays on the face under the head until the mood marks take it away.
void ParticleManager::MakeBlush(engine::GameObject& chara) {
    const CharacterStatus* status = chara.GetComponent<CharacterStatus>();
    engine::Transform* head = status ? status->Headtrm.get() : nullptr;
    const engine::GameObject* original = Blush.get();
    // Without a status record, a head or a template, nothing is made and nothing is counted.
    if (!head || !original) return;
    ++BlushShown;
    engine::GameObject* effect = engine::Instantiate(*original, &head->gameObject());
    effect->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    // Added only when the template does not bring its own, so that the blush does not get a second
    // one.
    if (!effect->GetComponent<LoveFaceHot>()) effect->AddComponent<LoveFaceHot>();
    effect->SetActive(true);
}

void ParticleManager::MakeParticle(Ptype type, const engine::Vec3& position, const engine::Quat& rotation) {
    const bool spark = type == Ptype::AttackSpark;
    // Just two kinds pass, which lets the one flag choose both the template and the pool.
    if (!spark && type != Ptype::SparkSmoke1) return;
    const engine::GameObject* original = (spark ? AttackSpark : SparkSmoke1).get();
    Pool& pool = spark ? attackSparks_ : sparkSmokes_;
    ++SparksShown;
    if (!original) return;
    // Keeps the ring between 1 and kPoolCapacity: a Max of 0 gives 1 and a Max of 100 gives 32, so
    // the slot index stays inside the array.
    const int size = Max < 1 ? 1 : (Max > kPoolCapacity ? kPoolCapacity : Max);
    // Wrapping before use also covers a Max lowered at run time. With Max 8 the ninth effect takes
    // slot 0 again, even if the first is still showing.
    if (pool.next >= size) pool.next = 0;
    engine::Ref<engine::GameObject>& slot = pool.effects[static_cast<size_t>(pool.next++)];
    engine::GameObject* effect = slot.get();
    // Slots are filled on first use, without a parent; later calls move the same object.
    if (!effect) {
        effect = engine::Instantiate(*original, nullptr);
        slot = engine::Ref<engine::GameObject>(effect);
    }
    LastSpark = slot;
    effect->transform().setPosition(position);
    effect->transform().setRotation(rotation);
    // Shown again from its start.
    effect->SetActive(false);
    // Switching on alone would change nothing for a reused effect that is still active, hence the
    // switch off before it.
    effect->SetActive(true);
}

}  // namespace game
