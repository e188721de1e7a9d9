#pragma once
// The jet pack's flames: shown when the pack has opened, a weak flickering loop while the flier
// hovers, a strong burst an authored animation may ask for, and out (the pack closing) when the
// flight stops. Each effect kills the running tween sequence and builds the next in the same one.
#include "engine/anim/TweenSequence.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace game {
class JetPackOpenClose;
}

namespace game::JetPackFireN {

class JetPackFire : public engine::Component {
    KV_COMPONENT(JetPackFire, engine::Component)
public:
    enum class JetType { Jet1 = 0, Foot = 1 };
    static constexpr int state_OFF = 0, state_ON = 1, state_Weak = 2, state_Strong = 3;

    static void Reflect(engine::Reflector<JetPackFire>& r);

    // Authored.
    engine::Ref<JetPackOpenClose> m_JetPack;
    JetType jetType = JetType::Jet1;
    engine::Ref<engine::GameObject> jetL;
    engine::Ref<engine::GameObject> jetR;
    // State.
    engine::Vec3 m_JetFirePosition{0};
    engine::Vec3 jetLpos{0};
    engine::Vec3 jetRpos{0};
    int state = state_OFF;
    bool BothJetAnime = true;

    void Awake() override;

    void AnimeStart();
    void AnimeWeekLoop();
    void AnimeStrongLoop();
    void AnimeStop();
    void JetFireDissapear();
    void SetBone(engine::GameObject* left, engine::GameObject* right);

    const engine::TweenSequence& sequence() const { return seq; }

private:
    bool AnimatesPair() const { return jetType == JetType::Foot || BothJetAnime; }
    void WeakOn(engine::Transform& t, const engine::Vec3& home, bool join, float size, float seconds, float punch);
    void WeakAgain(engine::Transform& t, const engine::Vec3& home, bool join, float y, float z, float seconds);
    void Strong(engine::Transform& t, const engine::Vec3& home, bool join, float size, float seconds);

    engine::TweenSequence seq;
};

}  // namespace game::JetPackFireN
