#pragma once
// The outfit service of NPC bodies: swaps an NPC into the body of another outfit and back. Only the
// answer is here so far (no swap: false); the outfits work completes it.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharacterBaseManager : public engine::Component {
    KV_COMPONENT(CharacterBaseManager, engine::Component)
public:
    enum class Cloth { SeihukuA = 0, SeihukuB, Swim, Dougi, Pajama, Baske, BaseBall, Ballet, Soccer, Tennis, Gym, Rikujo };

    static void Reflect(engine::Reflector<CharacterBaseManager>&) {}
    static CharacterBaseManager* Instance() { return instance.get(); }
    void Awake() override { instance = engine::Ref<CharacterBaseManager>(this); }

    // True when the NPC now wears the outfit (or the restore body took over).
    bool ChangeCloth(engine::GameObject* gobj, Cloth cloth, engine::GameObject* RestoreObj);

private:
    static inline engine::Ref<CharacterBaseManager> instance;
};

}  // namespace game
