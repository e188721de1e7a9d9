// The one overlap query NPCs use to look around them: the alert to their neighbours and the
// searches for a seat, a bed or a classmate to chat with.
#include <algorithm>
#include <span>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/npc/CharacterAI.h"

namespace game {

int CharacterAI::CollectAround(const engine::Vec3& center, float radius, std::string_view layerName) {
    if (Colbuffer.size() != static_cast<size_t>(MaxBuffer)) Colbuffer.resize(MaxBuffer);
    const int layer = engine::Layers::NameToLayer(layerName);
    int found = layer < 0 ? 0
                          : engine::Physics::OverlapSphereNonAlloc(center, radius, std::span(Colbuffer), 1 << layer);
    // The body's own colliders are left out (as if its object stood on the layer queries pass over),
    // keeping the order of the others.
    int count = 0;
    for (int i = 0; i < found; ++i) {
        if (Colbuffer[i] && &Colbuffer[i]->gameObject() == &gameObject()) continue;
        if (count != i) Colbuffer[count] = Colbuffer[i];
        ++count;
    }
    // Slots past the count keep nothing of an earlier query, so nobody reads a stale hit; only those
    // the query before filled can hold one.
    for (int i = count; i < std::max(found, colbufferFilled_); ++i) Colbuffer[i] = {};
    colbufferFilled_ = count;
    return count;
}

}  // namespace game
