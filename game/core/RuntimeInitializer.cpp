/*
 * When the component awakes, each named template is loaded and cloned, and the clone is kept
 * across scene changes; a missing template is logged and the remaining services are still made.
 */
#include "game/core/RuntimeInitializer.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace game {

KV_REGISTER_COMPONENT(RuntimeInitializer);

void RuntimeInitializer::Reflect(engine::Reflector<RuntimeInitializer>&) {}

void RuntimeInitializer::Awake() {
    engine::Engine& e = engine::Engine::Get();
    for (const char* name : kServices) {
        engine::GameObject* original = engine::Resources::Load(name);
        if (!original) {
            engine::LogError("RuntimeInitializer: no template \"{}\"", name);
            continue;
        }
        engine::GameObject* service = e.Instantiate(*original);
        // The mark goes on the clone, not on the template.
        if (service) e.DontDestroyOnLoad(*service);
    }
}

}  // namespace game
