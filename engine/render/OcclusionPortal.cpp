/*
 * Registers the occlusion portal component, which only holds a flag.
 */
#include "engine/render/OcclusionPortal.h"

namespace engine {

KV_REGISTER_COMPONENT(OcclusionPortal);

}  // namespace engine
