#pragma once
// The scene's particle service: the effect templates the characters copy. Only the templates and the
// charm effect on a character are here so far; the events work completes it (pools, blush, sleep marks).
#include <array>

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
    // Shows a pooled effect of the kind at a place: the hit spark and the shot's spark smoke. Each pool
    // holds at most Max effects, reused in turn; other kinds do nothing.
    void MakeParticle(Ptype type, const engine::Vec3& position, const engine::Quat& rotation);

    engine::Ref<engine::GameObject> Heart;
    engine::Ref<engine::GameObject> Anger;
    engine::Ref<engine::GameObject> Fun;
    engine::Ref<engine::GameObject> ArrowUp;
    engine::Ref<engine::GameObject> ArrowDown;
    engine::Ref<engine::GameObject> MarkFaceSmile;
    engine::Ref<engine::GameObject> MarkFaceAngry;
    engine::Ref<engine::GameObject> Charm;
    engine::Ref<engine::GameObject> Blush;
    engine::Ref<engine::GameObject> AttackSpark;
    engine::Ref<engine::GameObject> SparkSmoke1;
    int Max = 8;
    int CharmShown = 0;   // charm effects made (read by tests and the runner)
    int BlushShown = 0;   // blushes made (read by tests and the runner)
    int SparksShown = 0;  // pooled hit effects placed (read by tests and the runner)
    engine::Ref<engine::GameObject> LastSpark;

    static constexpr int kPoolCapacity = 32;

private:
    void MakeBlush(engine::GameObject& chara);

    struct Pool {
        std::array<engine::Ref<engine::GameObject>, kPoolCapacity> effects{};
        int next = 0;
    };
    Pool attackSparks_;
    Pool sparkSmokes_;

    static inline engine::Ref<ParticleManager> instance;
};

}  // namespace game
