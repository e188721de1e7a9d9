#pragma once
// A loaded scene: its root objects in file order, and the file's extra sections for modules.
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

class GameObject;

class Scene {
public:
    enum class Kind { Normal, Persistent, Templates };

    const std::string& name() const { return name_; }
    const std::string& path() const { return path_; }
    int handle() const { return handle_; }
    Kind kind() const { return kind_; }
    // Templates hold loaded resources: their objects never run hooks and are never found by lookups.
    bool isLive() const { return kind_ != Kind::Templates; }
    bool isLoaded() const { return loaded_; }
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    // Top-level sections of the scene file other than "name" and "objects" (render settings, nav mesh settings).
    const Value& sections() const { return sections_; }
    const Value& section(std::string_view key) const { return sections_.get(key); }
    // Finds an object by its path below this scene's root, "A/B/C" (inactive ones too).
    GameObject* FindPath(std::string_view path) const;

private:
    friend class Engine;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class SceneBuilder;
    void addRoot(GameObject* go);
    void removeRoot(GameObject* go);

    std::string name_;
    std::string path_;
    int handle_ = 0;
    Kind kind_ = Kind::Normal;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
    Value sections_ = Value::MakeObject();
};

}  // namespace engine
