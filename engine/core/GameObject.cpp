/*
 * Keeps an object's name, tag, layer, active state and components, and tells the engine when a
 * change affects its indexes or the lifecycle hooks. Activity is held as two flags: the object's
 * own switch, and the effective state, which also needs an active parent or, for a root, a live
 * scene. Hooks follow the effective state, both in SetActive and when a component is attached.
 * Messages go by method name to the components, and name lookups are passed to the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/MethodForms.h"
#include "engine/core/NameErrors.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"

namespace engine {

// The Transform is put in directly rather than through attach, so it is the first component and
// transform_ is valid before any other member runs.
GameObject::GameObject() {
    auto t = std::make_unique<Transform>();
    t->owner_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
    if (name == name_) return;
    // The old name is kept because the engine's index needs both names to move the entry.
    std::string old = std::move(name_);
    name_ = std::move(name);
    if (Engine::Exists()) Engine::Get().IndexName(*this, old, name_);
}

void GameObject::setTag(std::string tag) {
    // Done before the comparison, so clearing the tag of an "Untagged" object changes nothing.
    if (tag.empty()) tag = "Untagged";
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    if (Engine::Exists()) Engine::Get().IndexTag(*this, old, tag_);
}

void GameObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        LogError("layer {} of '{}' is outside 0..31", layer, name_);
        return;
    }
    layer_ = layer;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    Transform* parent = transform_->parent();
    bool parentActive = parent ? parent->gameObject().activeInHierarchy_ : (scene_ && scene_->isLive());
    bool was = activeInHierarchy_;
    refreshActiveInHierarchy(parentActive);
    // Under an inactive parent the switch flips but the effective state stays false, so no hooks
    // run. Otherwise the whole subtree's flags are already updated when the first hook runs.
    if (was == activeInHierarchy_ || isDestroying()) return;
    if (activeInHierarchy_)
        Engine::Get().ActivateHierarchy(*this);
    else
        Engine::Get().DeactivateHierarchy(*this);
}

void GameObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (Transform* t : transform_->children()) t->gameObject().refreshActiveInHierarchy(activeInHierarchy_);
}

std::string GameObject::path() const {
    std::string p = name_;
    // Built from the leaf up: "C", then "B/C", then "A/B/C".
    for (Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject().name_ + "/" + p;
    return p;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    if (type.isAbstract()) {
        LogError("'{}' cannot be added to '{}': the type is abstract", type.name(), name_);
        return nullptr;
    }
    // An object has one Transform, so asking for another returns the existing one.
    if (&type == &Transform::StaticType()) return transform_;
    return attach(type.create(), true);
}

Component* GameObject::attach(std::unique_ptr<Component> c, bool runLifecycle) {
    Component* raw = c.get();
    raw->owner_ = this;
    components_.push_back(std::move(c));
    if (!Engine::Exists()) return raw;
    Engine::Get().OnComponentAdded(*raw);
    if (runLifecycle && activeInHierarchy_ && scene_ && scene_->isLive()) {
        // Set before Awake, so code that Awake reaches already sees the component as awoken.
        // enabled_ is read afterwards, so a component that turns itself off in Awake is not
        // enabled here.
        raw->awoken_ = true;
        if (raw->type().overrides(Hook::Awake)) raw->Awake();
        if (raw->enabled_) Engine::Get().EnableComponent(*raw);
    }
    return raw;
}

Component* GameObject::GetComponent(const ComponentType& type) const {
    for (const auto& c : components_)
        if (!c->isDestroying() && c->type().isA(type)) return c.get();
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const ComponentType* t = ComponentType::Find(typeName);
    return t ? GetComponent(*t) : nullptr;
}

void GameObject::SendMessage(std::string_view method, const Value& arg, bool requireReceiver) const {
    bool received = false;
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        const MethodInfo* m = FindMethodForm(c->type(), method, !arg.isNull());
        if (!m || c->isDestroying()) continue;
        // Counts as received even if the argument fails to convert, so one call does not report
        // both errors for it.
        received = true;
        std::string error;
        if (!Engine::Get().CallMethod(*c, *m, arg, error))
            NameErrors::Report("SendMessage", c->type().name(), method, error);
    }
    if (!received && requireReceiver)
        NameErrors::Report("SendMessage to the object", name_, method, "no component of it has this method");
}

void GameObject::BroadcastMessage(std::string_view method, const Value& arg) const {
    // Objects without a matching method are passed over silently, since a broadcast rarely suits
    // every object in the subtree.
    SendMessage(method, arg, false);
    for (Transform* t : transform_->children()) t->gameObject().BroadcastMessage(method, arg);
}

GameObject* GameObject::Create(std::string name) {
    GameObject* go = Engine::Get().CreateGameObject(std::move(name));
    return go;
}

GameObject* GameObject::Find(std::string_view nameOrPath) { return Engine::Get().Find(nameOrPath); }
GameObject* GameObject::FindWithTag(std::string_view tag) { return Engine::Get().FindWithTag(tag); }
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    Engine::Get().FindGameObjectsWithTag(tag, out);
}

}  // namespace engine
