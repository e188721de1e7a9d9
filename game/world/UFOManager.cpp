/*
 * Decides, each time it is asked, whether the UFO is out: hidden by day, left as it is when
 * already shown at night, otherwise moved to a random point and then shown.
 */
#include "game/world/UFOManager.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(UFOManager);

void UFOManager::Reflect(engine::Reflector<UFOManager>& r) {
    r.field("Points", &UFOManager::Points).method("CharacterBeginCheck", &UFOManager::CharacterBeginCheck);
}

void UFOManager::Awake() {
    instance = engine::Ref<UFOManager>(this);
}

void UFOManager::CharacterBeginCheck() {
    const SystemManager* world = SystemManager::Instance();
    if (!world) return;
    // The night spans midnight, hence the "or": 79200 (22:00) and 7200 (02:00) both pass, 72000
    // itself does not.
    const bool night = world->GameTime > 72000 || world->GameTime < 10800;
    if (!night || Shown) {
        if (!night) ShowCharacters(false);
        return;
    }
    if (!Points.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(Points.size()) - 1);
        if (engine::Transform* point = Points[static_cast<size_t>(pick)].get())
            transform().SetPositionAndRotation(point->position(), point->rotation());
    }
    ShowCharacters(true);
}

}  // namespace game
