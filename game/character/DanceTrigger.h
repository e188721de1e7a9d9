#pragma once
// A dance spot: NPCs that walk in dance to its track. Only the track's pause and resume that the world
// manager uses are here so far; the dance work completes it.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DanceTrigger : public engine::Component {
    KV_COMPONENT(DanceTrigger, engine::Component)
public:
    static void Reflect(engine::Reflector<DanceTrigger>& r);
    static DanceTrigger* Instance() { return instance.get(); }

    void Awake() override;

    void BGMPause();
    void BGMResume();

    bool Started = false;
    std::string BGMfilename;
    std::string motion = "003_NOT01_Final_Short";

private:
    static inline engine::Ref<DanceTrigger> instance;
};

}  // namespace game
