#pragma once
// A character's greeting override: by the time of day, toward children and toward the school cat.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class ChatEvent;

class ChatChange : public engine::Component {
    KV_COMPONENT(ChatChange, engine::Component)
public:
    static void Reflect(engine::Reflector<ChatChange>& r);

    // The override greeting for the body whose collider entered, or none (an empty text counts).
    std::optional<std::string> CheckChange(const engine::Collider& other) const;
    // The same by the entering body's object name and the game clock.
    std::optional<std::string> CheckChange(const std::string& bodyName, float gameTime) const;

    void Awake() override;

    bool ForTime = false;
    std::vector<float> ChangeTime;  // seconds of the day, ascending
    std::vector<std::string> strChangeTimeAisatu;
    bool ForCat = false;
    std::string strAisatuForCat;
    bool ForChild = false;
    std::string strAisatuForChild;
    bool ForCatAtSchool = false;
    bool ForChildAtSchool = false;
    engine::Ref<ChatEvent> m_ChatEvent;
};

}  // namespace game
