#pragma once
// A dance spot: NPCs that walk in stop what they do and dance to its track; the first one starts the
// track with its credit notice. DanceEnd (the dancers done, or the item list) ends it and removes the spot.
#include <string>

#include "engine/core/Component.h"

namespace game {

class DanceTrigger : public engine::Component {
    KV_COMPONENT(DanceTrigger, engine::Component)
public:
    static constexpr float kTrackDelay = 0.01f;

    static void Reflect(engine::Reflector<DanceTrigger>& r);
    static DanceTrigger* Instance() { return instance.get(); }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void BGMStart();
    void BGMPause();
    void BGMResume();
    void DanceEnd();

    bool Started = false;
    std::string BGMfilename = "dance_night_short";
    std::string motion = "003_NOT01_Final_Short";
    std::string CreditNotice = "♪ Dance Night (short) / Karstvale Sound";
    int Dancers = 0;  // NPCs that came in to dance

private:
    static inline engine::Ref<DanceTrigger> instance;
};

}  // namespace game
