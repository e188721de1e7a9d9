// Which of the playable characters a body is.
#include "game/core/SystemManager.h"

namespace game {

int SystemManager::GetPlayerNum(const engine::GameObject* chara) const {
    if (!chara) return kNoPlayer;
    for (size_t i = 0; i < ChangeCharacter.size() && i < static_cast<size_t>(kNoPlayer); ++i) {
        const engine::GameObject* body = ChangeCharacter[i].get();
        if (body && body->name() == chara->name()) return static_cast<int>(i);
    }
    return kNoPlayer;
}

}  // namespace game
