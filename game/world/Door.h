#pragma once
// A hinged door that the player opens and shuts with the E key while standing in its volume; the
// prompt says which. The door turns smoothly toward open (`DoorOpenAngle` more about y) or shut.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace game {

class Door : public engine::Component {
    KV_COMPONENT(Door, engine::Component)
public:
    // Closer than this to where it is going, the door counts as there.
    static constexpr float kRestDegrees = 0.01f;

    static void Reflect(engine::Reflector<Door>& r);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    float DoorOpenAngle = 90;
    float smooth = 2;
    bool open = false;
    // The player is inside the volume.
    bool trig = false;
    engine::Vec3 defaulRot{0, 0, 0};
    engine::Vec3 openRot{0, 0, 0};
    engine::Ref<engine::Text> txt;

private:
    void ShowPrompt(const char* text);

    // The pose and goal of the last frame the door was found at rest.
    bool atRest_ = false;
    uint32_t restPose_ = 0;
    engine::Vec3 restTarget_{0, 0, 0};
};

}  // namespace game
