/*
 * Names the twelve outfits for reflection in enumerator order and answers every outfit change with
 * false, leaving the bodies untouched.
 */
#include "game/charamake/CharacterBaseManager.h"

namespace game {

KV_ENUM(game::CharacterBaseManager::Cloth, "SeihukuA", "SeihukuB", "Swim", "Dougi", "Pajama", "Baske", "BaseBall",
        "Ballet", "Soccer", "Tennis", "Gym", "Rikujo");
KV_REGISTER_COMPONENT(CharacterBaseManager);

bool CharacterBaseManager::ChangeCloth(engine::GameObject*, Cloth, engine::GameObject*) {
    return false;
}

}  // namespace game
