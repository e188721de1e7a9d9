/*
 * Runs a character's overhead panel: ShowUI binds it to an anchor and a health bar, and each
 * FixedUpdate then counts the spoken line down and decides by distance and rendering whether the
 * panel is seen. Hiding moves the panel off screen and leaves the component running, while
 * DestroyUI also disables it. When the line's time is up or the character is gone, Free clears the
 * texts and references so that IsFree reports the panel as available.
 */
#include "game/character/ChatHP_UI.h"

#include "engine/anim/Animator.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ChatHP_UI);

void ChatHP_UI::Reflect(engine::Reflector<ChatHP_UI>& r) {
    using S = ChatHP_UI;
    r.field("ActiveOnStart", &S::ActiveOnStart)
        .field("targetBone", &S::targetBone)
        .field("m_Character", &S::m_Character)
        .field("m_MonitorHealth", &S::m_MonitorHealth)
        .field("NameText", &S::NameText)
        .field("ChatText", &S::ChatText)
        .field("Jimaku", &S::Jimaku)
        .field("offset", &S::offset)
        .field("distance", &S::distance)
        .field("TargetPosition", &S::TargetPosition)
        .field("m_Health", &S::m_Health)
        .field("m_Slider", &S::m_Slider)
        .field("ChatVisibleTimeMax", &S::ChatVisibleTimeMax)
        .field("ChatVisibleTime", &S::ChatVisibleTime)
        .field("_isVisible", &S::_isVisible)
        .field("JimakuON", &S::JimakuON)
        .field("FollowPosition", &S::FollowPosition)
        .method("HideUI", &S::HideUI)
        .method("DestroyUI", &S::DestroyUI);
}

// Set m_Character before calling: the fallback anchor and the health both come from it. Showing
// only prepares the panel; the next StepVisibility decides whether it is seen.
void ChatHP_UI::ShowUI(bool show, float offsetY, float dist, engine::Transform* anchor) {
    if (!show) {
        HideUI();
        return;
    }
    offset = engine::Vec3{0, offsetY, 0};
    distance = dist;
    TargetPosition = anchor;
    engine::GameObject* chara = m_Character.get();
    if (!TargetPosition && chara) {
        engine::Animator* animator = chara->GetComponentInChildren<engine::Animator>(true);
        engine::Transform* bone =
            animator ? animator->GetBoneTransform(static_cast<engine::HumanBodyBones>(targetBone)) : nullptr;
        TargetPosition = bone ? bone : &chara->transform();
    }
    m_Health = chara ? chara->GetComponent<PlayerRig::Health>() : nullptr;
    if (engine::Slider* bar = m_Slider.get(); bar && m_Health) bar->maxValue = m_Health->m_MaxHealth;
    setEnabled(true);
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void ChatHP_UI::HideUI() {
    _isVisible = false;
    JimakuON = false;
    MoveRect(kOffScreenY);
}

// ShowUI undoes this by enabling the component again.
void ChatHP_UI::DestroyUI() {
    HideUI();
    setEnabled(false);
}

bool ChatHP_UI::IsFree() const {
    const engine::Text* name = NameText.get();
    return !name || name->text.empty();
}

// Clearing the name is what makes IsFree true; without a NameText the panel counts as free anyway.
void ChatHP_UI::Free() {
    if (engine::Text* name = NameText.get()) name->text.clear();
    if (engine::Text* line = ChatText.get()) line->text.clear();
    ChatVisibleTime = 0;
    m_Character = nullptr;
    TargetPosition = nullptr;
    m_Health = nullptr;
    DestroyUI();
}

void ChatHP_UI::FixedUpdate() {
    engine::GameObject* chara = m_Character.get();
    if (!chara) {
        // The test keeps an already freed panel from being cleared again on each step.
        if (!IsFree()) Free();
        return;
    }
    const engine::Text* line = ChatText.get();
    if (line && !line->text.empty()) {
        // Whoever writes a line must also set ChatVisibleTime: left at 0, it drops to zero or
        // below on the next step and the line is freed at once. A panel with an empty line never
        // times out.
        ChatVisibleTime -= engine::Time::deltaTime();
        if (ChatVisibleTime <= 0) {
            Free();
            return;
        }
    }
    // This comes after the countdown, so the played body's line still runs out.
    const SystemManager* world = SystemManager::Instance();
    // The played body's own panel keeps whatever it shows.
    if (world && world->m_Character.get() == chara) return;
    const engine::Transform* anchor = TargetPosition.get();
    StepVisibility(anchor ? anchor->position() : chara->transform().position());
}

void ChatHP_UI::StepVisibility(const engine::Vec3& anchor) {
    const SystemManager* world = SystemManager::Instance();
    // Without a world the player is taken to stand at the anchor, so the distance is 0 and the
    // panel is in range.
    const engine::Vec3 player = world ? world->cPos : anchor;
    const engine::Vec3 d = anchor - player;
    const float sqr = d.x * d.x + d.y * d.y + d.z * d.z;
    // Comparing squares avoids a root: a distance of 4 allows up to 16, the limit included.
    if (sqr > distance * distance) {
        if (_isVisible) HideUI();
        return;
    }
    const CharacterStatus* status = m_Character ? m_Character->GetComponent<CharacterStatus>() : nullptr;
    // A character without a status or a render probe counts as rendered.
    const bool rendered = !status || !status->HasRenderProbe() || status->IsBodyRendered();
    const engine::Text* line = ChatText.get();
    // With a maximum of 15, the subtitle lasts while more than 13.5 remains. Its reach is 5 units,
    // but the return above cuts that to distance when distance is smaller.
    JimakuON = sqr < kSubtitleSqrDistance && line && !line->text.empty() && ChatVisibleTime > ChatVisibleTimeMax * 0.9f;
    if (engine::GameObject* subtitle = Jimaku.get(); subtitle && subtitle->activeSelf() != JimakuON)
        subtitle->SetActive(JimakuON);
    _isVisible = rendered;
    if (!_isVisible) return;
    FollowPosition = anchor + offset;
    MoveRect(0);
    // Only the value is refreshed here; the bar's maximum is set in ShowUI, so a changed
    // m_MaxHealth needs another ShowUI.
    if (m_MonitorHealth && m_Slider && m_Health) m_Slider->SetValueWithoutNotify(m_Health->m_CurrentHealth);
}

void ChatHP_UI::MoveRect(float y) {
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = y;
}

}  // namespace game
