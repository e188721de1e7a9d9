#pragma once
// The scene's particle service: the templates of every small effect of the world, and bounded pools
// for the frequent ones (sleep marks, fun marks, steam over dishes, blush, the shots' spark smoke).
// A pool grows by one effect per request up to its limit, then hands out its entries again in turn,
// each moved to its new carrier. Other parts copy the mood, face and arrow templates themselves.
#include <array>
#include <bitset>
#include <vector>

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
    static constexpr int kTypeCount = 15;
    static constexpr int kMemorySaveSparkSmoke = 10;

    static void Reflect(engine::Reflector<ParticleManager>& r);
    static ParticleManager* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // An effect on or above chara: on a character the charm, blush and sleep marks; on anything else
    // the fun and sleep marks, steam and the one sphere effect. Any other pairing does nothing. Without
    // RemoverFlag a sleep mark loses its auto-hide for good.
    void MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag);
    // An effect at a place: the hit spark from its pool, and any other kind as the shots' spark smoke.
    void MakeParticle(Ptype type, const engine::Vec3& position, const engine::Quat& rotation);

    // Where a blush sits under a character's face, and its size, by the character's object name.
    static engine::Vec3 GetBlushPos(const std::string& cname);
    static engine::Vec3 GetBlushScale(const std::string& cname);

    engine::Ref<engine::GameObject> Heart, Anger, Fun, ArrowUp, ArrowDown, MarkFaceSmile, MarkFaceAngry, ZZZ, Fire,
        Blush, Yuge, Shower, AttackSpark, SparkSmoke1, EffectCharm, SphereEffect;

    std::vector<engine::Ref<engine::GameObject>> Pool_ZZZ, Pool_Fun, Pool_Yuge, Pool_Blush, Pool_SparkSmoke1;
    int Max = 10;
    int MaxBlush = 20;
    int MaxSparkSmoke1 = 20;
    int cntZZZ = 0, cntFun = 0, cntYuge = 0, cntBlush = 0, cntSparkSmoke1 = 0;
    engine::Ref<engine::GameObject> SphereEffectObj;

    // What the runner and the tests read.
    int CharmShown = 0;   // charm effects made
    int SparksShown = 0;  // effects placed at a hit point
    engine::Ref<engine::GameObject> LastSpark;
    engine::Ref<engine::GameObject> LastMark;  // the pooled effect the last request on an object used

private:
    struct PoolRef {
        std::vector<engine::Ref<engine::GameObject>>& entries;
        int& cursor;
        int limit;
        int wrapAt;  // the cursor goes back to 0 when its next value reaches this
        const engine::Ref<engine::GameObject>& source;
        Ptype type;
    };
    // The next effect of a pool under parent (none: at the top), made or reused; null without template.
    engine::GameObject* Take(const PoolRef& pool, engine::Transform* parent);
    const engine::GameObject* Template(const engine::Ref<engine::GameObject>& source, Ptype type);
    void OnCharacter(engine::GameObject& chara, Ptype type, bool RemoverFlag);
    void OnObject(engine::GameObject& chara, Ptype type, bool RemoverFlag);
    void ShowCharm(engine::GameObject& chara);
    void ShowBlush(engine::GameObject& chara);
    void ShowSphere(const engine::GameObject& chara);
    void Place(engine::GameObject& effect, Ptype type, bool RemoverFlag);
    PoolRef PoolOf(Ptype type);
    void ReservePools();

    // The hit sparks of the swings and kicks, kept in turn as the spark smoke is.
    std::vector<engine::Ref<engine::GameObject>> attackSparks_;
    int cntAttackSpark_ = 0;
    std::bitset<kTypeCount> warned_;

    static inline engine::Ref<ParticleManager> instance;
};

}  // namespace game
