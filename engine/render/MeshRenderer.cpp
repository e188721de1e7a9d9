/*
 * Registers the mesh renderer component, whose behaviour comes from Renderer.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

KV_REGISTER_COMPONENT(MeshRenderer);

}  // namespace engine
