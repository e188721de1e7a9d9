/*
 * Gives checked access to contacts: a bad index is logged and yields a default point.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Log.h"

namespace engine {

ContactPoint Collision::GetContact(int i) const {
    if (i < 0 || i >= contactCount()) {
        LogError("Collision::GetContact: index {} out of range (contacts: {})", i, contactCount());
        return {};
    }
    return contacts[static_cast<size_t>(i)];
}

}  // namespace engine
