#pragma once
// A renderer of a static mesh: everything it needs is in Renderer.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
    KV_COMPONENT(MeshRenderer, Renderer)
public:
    static void Reflect(Reflector<MeshRenderer>&) {}
};

}  // namespace engine
