#pragma once
// Scene files to objects and back, and copies of object trees.
//
// An object in a file: {"name": "Door", "tag": "Untagged", "layer": 0, "active": true,
//   "position": [x, y, z], "rotation": [x, y, z] (degrees) or [x, y, z, w], "scale": [x, y, z],
//   "parent": "Path/Of/Parent" (optional), "components": [{"type": "Light", "enabled": true, "intensity": 2}],
//   "children": [ ...objects... ]}
// A reference field holds the path of its object from the scene root ("Town/Door"), a template as
// {"resource": "Enemy/Bat"}, or null.
#include <string>
#include <vector>

#include "engine/core/TypeInfo.h"
#include "engine/core/Value.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Reads references by path, as scene files and the runner name them.
class PathRefCodec : public RefCodec {
public:
    explicit PathRefCodec(const Scene* preferred = nullptr) : preferred_(preferred) {}
    Value Encode(const RefBase& ref, const TypeInfo& refType) const override;
    bool Decode(const Value& v, const TypeInfo& refType, RefBase& out, std::string& error) const override;

private:
    const Scene* preferred_;
};

class SceneBuilder {
public:
    // Builds the objects of a scene file into a scene, then runs their hooks when the scene is live.
    // Errors are logged with the file, object and field; everything else still loads.
    static void Build(Scene& scene, const Value& content, const std::string& file);
    // Builds one object tree (a template) without running hooks.
    static GameObject* BuildObject(Scene& scene, const Value& object, const std::string& file);
    // A copy of a tree: the root is named "<name>(Clone)", references inside the tree point into the copy.
    static GameObject* Clone(const GameObject& original, Scene& scene, Transform* parent);
    // One object tree as a file would hold it; with properties (computed state) for dumps.
    static Value Write(const GameObject& root, bool withProperties);
    static Value WriteScene(const Scene& scene, bool withProperties);
};

}  // namespace engine
