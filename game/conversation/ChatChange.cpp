/*
 * Picks a replacement greeting from the game clock or from the entering body's name. The collider
 * overload gathers both values and hands them to the other, which tries the times first, then
 * child, then cat.
 */
#include "game/conversation/ChatChange.h"

#include "engine/physics/Collider.h"
#include "game/conversation/ChatEvent.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(ChatChange);

void ChatChange::Reflect(engine::Reflector<ChatChange>& r) {
    using S = ChatChange;
    r.field("ForTime", &S::ForTime)
        .field("ChangeTime", &S::ChangeTime)
        .field("strChangeTimeAisatu", &S::strChangeTimeAisatu)
        .field("ForCat", &S::ForCat)
        .field("strAisatuForCat", &S::strAisatuForCat)
        .field("ForChild", &S::ForChild)
        .field("strAisatuForChild", &S::strAisatuForChild)
        .field("ForCatAtSchool", &S::ForCatAtSchool)
        .field("ForChildAtSchool", &S::ForChildAtSchool)
        .field("m_ChatEvent", &S::m_ChatEvent);
}

void ChatChange::Awake() {
    if (!m_ChatEvent) m_ChatEvent = GetComponent<ChatEvent>();
}

std::optional<std::string> ChatChange::CheckChange(const engine::Collider& other) const {
    const SystemManager* world = SystemManager::Instance();
    return CheckChange(other.gameObject().name(), world ? world->GameTime : 0);
}

std::optional<std::string> ChatChange::CheckChange(const std::string& bodyName, float gameTime) const {
    if (ForTime) {
        // Searching from the end finds the latest time already passed. With times 0, 36000 and
        // 64800 and a clock of 40000, index 2 is skipped and index 1 gives its greeting; a time
        // equal to the clock has not passed yet.
        for (size_t i = ChangeTime.size(); i-- > 0;) {
            if (ChangeTime[i] >= gameTime) continue;
            if (i < strChangeTimeAisatu.size()) return strChangeTimeAisatu[i];
            break;  // a time without its greeting: nothing from the times
        }
    }
    if (ForChild && bodyName.find("Child") != std::string::npos) return strAisatuForChild;
    if (ForCat && bodyName.find("nekoS") != std::string::npos) return strAisatuForCat;
    return std::nullopt;
}

}  // namespace game
