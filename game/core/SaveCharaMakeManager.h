#pragma once
// A marker component of the maker's scenes; it carries no data.
#include "engine/core/Component.h"

namespace game {

class SaveCharaMakeManager : public engine::Component {
    KV_COMPONENT(SaveCharaMakeManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SaveCharaMakeManager>& r);
};

}  // namespace game
