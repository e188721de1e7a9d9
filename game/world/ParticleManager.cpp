#include "game/world/ParticleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"

namespace game {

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
        .field("CharmShown", &ParticleManager::CharmShown);
}

void ParticleManager::Awake() {
    instance = engine::Ref<ParticleManager>(this);
}

void ParticleManager::MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag) {
    if (!chara || type != Ptype::Charm || !chara->GetComponent<CharacterStatus>()) return;
    ++CharmShown;
    const engine::GameObject* original = Charm.get();
    if (!original) return;
    engine::GameObject* effect = engine::Instantiate(*original, chara);
    effect->transform().setLocalPosition(engine::Vec3(0, 0, 0));
    effect->SetActive(true);
    // The remover takes the effect away once its rising animation is over.
    if (RemoverFlag) engine::Destroy(effect, 3);
}

}  // namespace game
