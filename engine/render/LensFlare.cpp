/*
 * Registers the lens flare component, which runs no code each frame.
 */
#include "engine/render/LensFlare.h"

namespace engine {

KV_REGISTER_COMPONENT(LensFlare);

}  // namespace engine
