#pragma once
// The scene's particle service: the effect templates the characters copy. Only the templates and the
// charm effect on a character are here so far; the events work completes it (pools, blush, sleep marks).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class ParticleManager : public engine::Component {
    KV_COMPONENT(ParticleManager, engine::Component)
public:
    enum class Ptype {
        Heart = 0,
        Anger,
        Fun,
        ArrowUp,
        ArrowDown,
        FaceSmile,
        FaceAngry,
        ZZZ,
        Fire,
        Blush,
        Yuge,
        Charm,
        AttackSpark,
        Sphere1,
        SparkSmoke1,
    };

    static void Reflect(engine::Reflector<ParticleManager>& r);
    static ParticleManager* Instance() { return instance.get(); }

    void Awake() override;

    // Shows an effect on an object; on a character only the charm effect so far.
    void MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag);

    engine::Ref<engine::GameObject> Heart;
    engine::Ref<engine::GameObject> Anger;
    engine::Ref<engine::GameObject> Fun;
    engine::Ref<engine::GameObject> ArrowUp;
    engine::Ref<engine::GameObject> ArrowDown;
    engine::Ref<engine::GameObject> MarkFaceSmile;
    engine::Ref<engine::GameObject> MarkFaceAngry;
    engine::Ref<engine::GameObject> Charm;
    int CharmShown = 0;  // charm effects made (read by tests and the runner)

private:
    static inline engine::Ref<ParticleManager> instance;
};

}  // namespace game
