/*
 * Matches a queried name against the bare state name or the layer-qualified one, comparing in
 * place without building a joined string.
 */
#include "engine/anim/AnimatorStateInfo.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view n) const {
    if (!state) return false;
    if (state->name == n) return true;
    size_t prefix = layerName.size();
    return n.size() == prefix + 1 + state->name.size() && n.starts_with(layerName) && n[prefix] == '.' &&
           n.substr(prefix + 1) == state->name;
}

}  // namespace engine
