#pragma once
// Mesh data as far as the game reads it headless: a name, local bounds and the blend shapes by name.
// Authored inline on the renderer that uses it (a plain record), so a copy is as good as a share.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct Mesh {
    std::string name;
    Bounds bounds;
    std::vector<std::string> blendShapeNames;

    int blendShapeCount() const { return static_cast<int>(blendShapeNames.size()); }
    // Exact, case-sensitive match; -1 when the mesh has no shape of that name.
    int GetBlendShapeIndex(std::string_view shapeName) const;
    // Empty (with an error logged) for an index out of range.
    std::string GetBlendShapeName(int index) const;

    static void Reflect(RecordReflector<Mesh>& r) {
        r.field("name", &Mesh::name).field("bounds", &Mesh::bounds).field("blendShapeNames", &Mesh::blendShapeNames);
    }
};

}  // namespace engine
