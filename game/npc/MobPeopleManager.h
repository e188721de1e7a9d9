#pragma once
// Crowd relocation. The crowd work completes it; the world manager calls its check on its frame slot.
#include "engine/core/Component.h"

namespace game {

class MobPeopleManager : public engine::Component {
    KV_COMPONENT(MobPeopleManager, engine::Component)
public:
    static void Reflect(engine::Reflector<MobPeopleManager>& r);
    static MobPeopleManager* Instance() { return instance.get(); }

    void Awake() override;

    void Check();
    int CheckCount = 0;  // checks run (read by tests and the runner)

private:
    static inline engine::Ref<MobPeopleManager> instance;
};

}  // namespace game
