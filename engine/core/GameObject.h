#pragma once
// A scene object: name, tag, layer, active flag, its Transform and its components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }
    // "A/B/C" below the scene root.
    std::string path() const;

    template <typename T>
    T* AddComponent();
    Component* AddComponent(const ComponentType& type);

    template <typename T>
    T* GetComponent() const;
    Component* GetComponent(const ComponentType& type) const;
    Component* GetComponent(std::string_view typeName) const;
    template <typename T>
    void GetComponents(std::vector<T*>& out) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Used while building scenes and copies: no hooks run until the tree is complete.
    Component* AddComponentForBuild(const ComponentType& type) { return attach(type.create(), false); }
    void setActiveForBuild(bool on) { activeSelf_ = on; }

    void SendMessage(std::string_view method, const Value& arg = {}, bool requireReceiver = true) const;
    void BroadcastMessage(std::string_view method, const Value& arg = {}) const;

    // Creates an object in the active scene (the engine gives it Awake and OnEnable now).
    static GameObject* Create(std::string name = "GameObject");
    // Lookups through the engine's indexes (active objects only).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneBuilder;
    GameObject();
    Component* attach(std::unique_ptr<Component> c, bool runLifecycle);
    void refreshActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
