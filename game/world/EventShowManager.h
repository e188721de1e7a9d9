#pragma once
// The base of the timed world events that the world manager checks on their frame slots: a group of
// event characters shown inside the event's time window and place and hidden outside. The events
// work completes each event.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EventShowManager : public engine::Component {
    KV_COMPONENT(EventShowManager, engine::Component)
public:
    static void Reflect(engine::Reflector<EventShowManager>& r);

    // Shows or hides the event's characters when that changes their state.
    void ShowCharacters(bool on);
    // True while the player is inside the open box (strict bounds on x and z, y above `minY`).
    static bool PlayerInside(float minX, float maxX, float minY, float minZ, float maxZ);
    // True when the clock lies in [begin, end).
    static bool ClockIn(float begin, float end);

    std::vector<engine::Ref<engine::GameObject>> Characters;
    bool Shown = false;
};

}  // namespace game
