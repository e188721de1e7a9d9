/*
 * Looks up each required service by its type name once at world start and records the result in
 * its public fields. An error is logged when a service is missing, but the world carries on.
 */
#include "game/core/WorldServiceCheck.h"

#include "engine/core/Engine.h"
#include "game/core/LoadGameManager.h"

namespace game {

KV_REGISTER_COMPONENT(WorldServiceCheck);

void WorldServiceCheck::Reflect(engine::Reflector<WorldServiceCheck>& r) {
    r.field("Checked", &WorldServiceCheck::Checked);
    r.field("ServicesPresent", &WorldServiceCheck::ServicesPresent);
    r.field("Missing", &WorldServiceCheck::Missing);
    r.field("LoadFlag", &WorldServiceCheck::LoadFlag);
}

void WorldServiceCheck::Start() {
    engine::Engine& e = engine::Engine::Get();
    Missing.clear();
    for (const char* name : kServices) {
        const engine::ComponentType* type = engine::ComponentType::Find(name);
        // A name with no registered type counts as missing, just like a type with no object.
        if (type && e.FindObjectOfType(*type)) continue;
        if (!Missing.empty()) Missing += ' ';
        Missing += name;
    }
    Checked = true;
    ServicesPresent = Missing.empty();
    if (!ServicesPresent) engine::LogError("the world started without the services: {}", Missing);
    // Without a LoadGameManager the flag keeps its earlier value, false by default.
    if (LoadGameManager* request = LoadGameManager::Instance()) LoadFlag = request->LoadFlag;
}

}  // namespace game
