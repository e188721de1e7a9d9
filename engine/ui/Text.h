#pragma once
// A text label of the interface.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Text : public Component {
    KV_COMPONENT(Text, Component)
public:
    static void Reflect(Reflector<Text>& r);

    std::string text;
    int fontSize = 14;
    Color color{0.2f, 0.2f, 0.2f, 1};
};

}  // namespace engine
