/*
 * Animates a jet flame through off, weak and strong states with a single tween sequence, seq. Each
 * loop kills what is running, queues a jump back to the stored home position plus a scaling, and
 * plays it; the recorded state then decides how the next weak loop begins. The flames are either a
 * left and right pair or this object itself, as AnimatesPair decides. Stopping hides them, ends
 * the sequence and tells the jet pack to close.
 */
#include "game/character/JetPackFire.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/character/JetPackOpenClose.h"
#include "game/core/SoundManager.h"

namespace game::JetPackFireN {

KV_REGISTER_COMPONENT(JetPackFire);
KV_ENUM(game::JetPackFireN::JetPackFire::JetType, "Jet1", "Foot");

namespace {
using engine::Vec3;

// The flame's wobble: a punch of the position along y, repeated for ever.
constexpr int kVibrato = 100;
constexpr float kElasticity = 10;
constexpr int kForever = -1;

void PlaySe(std::string_view clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe(clip);
}

void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void JetPackFire::Reflect(engine::Reflector<JetPackFire>& r) {
    using J = JetPackFire;
    r.field("m_JetPack", &J::m_JetPack)
        .field("jetType", &J::jetType)
        .field("jetL", &J::jetL)
        .field("jetR", &J::jetR)
        .field("m_JetFirePosition", &J::m_JetFirePosition)
        .field("jetLpos", &J::jetLpos)
        .field("jetRpos", &J::jetRpos)
        .field("state", &J::state)
        .field("BothJetAnime", &J::BothJetAnime)
        .method("AnimeStart", &J::AnimeStart)
        .method("AnimeWeekLoop", &J::AnimeWeekLoop)
        .method("AnimeStrongLoop", &J::AnimeStrongLoop)
        .method("AnimeStop", &J::AnimeStop)
        .method("JetFireDissapear", &J::JetFireDissapear);
}

// Home positions are read before any tween has moved the flames. State and BothJetAnime are
// overwritten here, whatever values they were given earlier.
void JetPackFire::Awake() {
    m_JetFirePosition = transform().localPosition();
    if (engine::GameObject* l = jetL.get()) jetLpos = l->transform().localPosition();
    if (engine::GameObject* r = jetR.get()) jetRpos = r->transform().localPosition();
    state = state_OFF;
    BothJetAnime = true;
}

// The current positions become the new homes, so call this while the flames are at rest and not in
// mid-wobble. A null side drops its reference but keeps its old home.
void JetPackFire::SetBone(engine::GameObject* left, engine::GameObject* right) {
    jetL = engine::Ref<engine::GameObject>(left);
    jetR = engine::Ref<engine::GameObject>(right);
    if (left) jetLpos = left->transform().localPosition();
    if (right) jetRpos = right->transform().localPosition();
}

void JetPackFire::AnimeStart() {
    // Only makes the flames visible; state and sequence stay as they are until a loop is started.
    gameObject().SetActive(true);
    Show(jetL.get(), true);
    Show(jetR.get(), true);
    PlaySe("fireburst1");
}

// The weak loop, first time: back home, then y and z grow to `size` while the flame wobbles.
void JetPackFire::WeakOn(engine::Transform& t, const Vec3& home, bool join, float size, float seconds, float punch) {
    // The second flame of a pair joins, so that it runs alongside the first instead of waiting for
    // it. The move of zero seconds undoes any offset left when a wobble was killed halfway.
    if (join) {
        seq.JoinLocalMove(t, home, 0).JoinScaleAxis(t, 1, size, seconds).JoinScaleAxis(t, 2, size, seconds);
        seq.JoinPunchPosition(t, Vec3(0, punch, 0), seconds, kVibrato, kElasticity, kForever);
        return;
    }
    seq.AppendLocalMove(t, home, 0).AppendScaleAxis(t, 1, size, seconds).JoinScaleAxis(t, 2, size, seconds);
    seq.AppendPunchPosition(t, Vec3(0, punch, 0), seconds, kVibrato, kElasticity, kForever);
}

// The weak loop again (from weak or strong): y and z settle at their own sizes.
void JetPackFire::WeakAgain(engine::Transform& t, const Vec3& home, bool join, float y, float z, float seconds) {
    if (join)
        seq.JoinLocalMove(t, home, 0);
    else
        seq.AppendLocalMove(t, home, 0);
    // The x axis is not scaled here, so after a strong loop it keeps the width it had reached.
    seq.JoinScaleAxis(t, 1, y, seconds).JoinScaleAxis(t, 2, z, seconds);
}

void JetPackFire::Strong(engine::Transform& t, const Vec3& home, bool join, float size, float seconds) {
    if (join)
        seq.JoinLocalMove(t, home, 0);
    else
        seq.AppendLocalMove(t, home, 0);
    // Scales all three axes alike, unlike the weak loops, which leave x alone.
    seq.JoinScale(t, Vec3(size), seconds);
}

void JetPackFire::AnimeWeekLoop() {
    const bool foot = jetType == JetType::Foot;
    if (jetType != JetType::Jet1 && !foot) {
        state = state_Weak;
        return;
    }
    seq.Kill();
    // Read before state is overwritten at the end. From off, the flame grows and wobbles, for Jet1
    // to 0.8 in 0.2 seconds; from weak or strong it only settles at 0.8 by 0.99.
    const bool again = state >= state_Weak;
    auto weak = [&](engine::Transform& t, const Vec3& home, bool join) {
        if (again) {
            if (foot)
                WeakAgain(t, home, join, 2.8f, 2.99f, 2.2f);
            else
                WeakAgain(t, home, join, 0.8f, 0.99f, 0.2f);
        } else {
            WeakOn(t, home, join, foot ? 1.2f : 0.8f, foot ? 0.6f : 0.2f, foot ? 0.06f : 0.03f);
        }
    };
    if (AnimatesPair()) {
        engine::GameObject* l = jetL.get();
        engine::GameObject* r = jetR.get();
        if (l) weak(l->transform(), jetLpos, false);
        // Joins only if a left flame was queued. With no left one, the right flame has nothing to
        // run alongside and must open the sequence itself.
        if (r) weak(r->transform(), jetRpos, l != nullptr);
    } else {
        weak(transform(), m_JetFirePosition, false);
    }
    seq.Play();
    state = state_Weak;
}

void JetPackFire::AnimeStrongLoop() {
    const bool foot = jetType == JetType::Foot;
    seq.Kill();
    const float size = foot ? 4.3f : 1.0f;
    const float seconds = foot ? 2.0f : 0.2f;
    if (AnimatesPair()) {
        engine::GameObject* l = jetL.get();
        engine::GameObject* r = jetR.get();
        if (l) Strong(l->transform(), jetLpos, false, size, seconds);
        if (r) Strong(r->transform(), jetRpos, l != nullptr, size, seconds);
    } else {
        Strong(transform(), m_JetFirePosition, false, size, seconds);
    }
    seq.Play();
    state = state_Strong;
}

void JetPackFire::AnimeStop() {
    engine::LogInfo("AnimeStop");
    JetFireDissapear();
    PlaySe("fireboo1");
}

// The silent way to switch off; AnimeStop adds the sound. For a pair only the two flames are
// hidden and this object stays active.
void JetPackFire::JetFireDissapear() {
    engine::LogInfo("JetFireDis");
    if (AnimatesPair()) {
        Show(jetL.get(), false);
        Show(jetR.get(), false);
    } else {
        gameObject().SetActive(false);
    }
    state = state_OFF;
    // The wobble repeats for ever, so without the kill it would go on moving the hidden flames.
    seq.Kill();
    if (JetPackOpenClose* pack = m_JetPack.get()) pack->CloseStart();
}

}  // namespace game::JetPackFireN
