#pragma once
// The overhead panel of a character: its name, its spoken line and the line's remaining time. The
// speech bubbles of the world manager's pool are such panels; a bubble is free while its name text is
// empty, and frees itself when its time has run out or its speaker is gone.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

namespace PlayerRig {
class Health;
}

class ChatHP_UI : public engine::Component {
    KV_COMPONENT(ChatHP_UI, engine::Component)
public:
    // The height a hidden panel is moved to, off every screen.
    static constexpr float kOffScreenY = -6000;
    // Within this squared distance the first tenth of a line also shows as a subtitle.
    static constexpr float kSubtitleSqrDistance = 25;

    static void Reflect(engine::Reflector<ChatHP_UI>& r);

    // Shows (or hides) the panel for its character: the height offset over the anchor, the distance
    // within which the player sees it, and the anchor (none: the character's head bone, else the body).
    void ShowUI(bool show, float offsetY, float dist, engine::Transform* anchor);
    void HideUI();
    // Hides the panel and switches it off; a bubble so freed can be taken again.
    void DestroyUI();
    // Whether the panel holds no line of anybody.
    bool IsFree() const;

    void FixedUpdate() override;

    bool ActiveOnStart = false;
    int targetBone = 10;  // the humanoid head
    engine::Ref<engine::GameObject> m_Character;
    bool m_MonitorHealth = true;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ChatText;
    engine::Ref<engine::GameObject> Jimaku;
    engine::Vec3 offset{0, 0.22f, 0};
    float distance = 4;
    engine::Ref<engine::Transform> TargetPosition;
    // The character's health and the bar that shows it while the panel is up.
    engine::Ref<PlayerRig::Health> m_Health;
    engine::Ref<engine::Slider> m_Slider;
    float ChatVisibleTimeMax = 15;
    float ChatVisibleTime = 0;
    // Computed each step: whether the player sees the panel, whether the line shows as a subtitle, and
    // the world point the panel follows.
    bool _isVisible = false;
    bool JimakuON = false;
    engine::Vec3 FollowPosition{0, 0, 0};

private:
    void Free();
    void StepVisibility(const engine::Vec3& anchor);
    void MoveRect(float y);
};

}  // namespace game
