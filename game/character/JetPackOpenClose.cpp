/*
 * Moves the pack's opening value between 0 and 100 in FixedUpdate. OpenStart and CloseStart choose
 * the direction and enable the component; the value then runs to its end, where opening also
 * starts the flames. With neither direction left, the component disables itself until the next
 * request.
 */
#include "game/character/JetPackOpenClose.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/character/JetPackFire.h"

namespace game {

KV_REGISTER_COMPONENT(JetPackOpenClose);

void JetPackOpenClose::Reflect(engine::Reflector<JetPackOpenClose>& r) {
    r.field("m_JetPackFire", &JetPackOpenClose::m_JetPackFire)
        .field("m_skin", &JetPackOpenClose::m_skin)
        .field("Open", &JetPackOpenClose::Open)
        .field("Close", &JetPackOpenClose::Close)
        .field("value", &JetPackOpenClose::value)
        .method("OpenStart", &JetPackOpenClose::OpenStart)
        .method("CloseStart", &JetPackOpenClose::CloseStart)
        .method("Reset", &JetPackOpenClose::Reset);
}

void JetPackOpenClose::Start() {
    if (!m_skin)
        m_skin = engine::Ref<engine::SkinnedMeshRenderer>(gameObject().GetComponent<engine::SkinnedMeshRenderer>());
}

void JetPackOpenClose::FixedUpdate() {
    const float step = kSpeed * engine::Time::deltaTime();
    if (Open) {
        value += step;
        // With a step time of 0.02 s each call adds 6, so the 17th call reaches 102 and is cut to
        // 100. Open is cleared in the same step, so the flames start once per opening.
        if (value > 100) {
            Open = false;
            value = 100;
            if (JetPackFireN::JetPackFire* fire = m_JetPackFire.get()) fire->AnimeStart();
        }
    } else if (Close) {
        value -= step;
        if (value <= 0) {
            value = 0;
            Close = false;
        }
    }
    if (!Open && !Close) setEnabled(false);
}

void JetPackOpenClose::OpenStart() {
    setEnabled(true);
    Open = true;
    Close = false;
    value = 0;
}

void JetPackOpenClose::CloseStart() {
    // The value is kept, so a close asked for during the opening runs back from where it stood.
    setEnabled(true);
    Open = false;
    Close = true;
}

void JetPackOpenClose::Reset() {
    value = 0;
}

}  // namespace game
