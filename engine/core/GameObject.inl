#pragma once
// Template members of GameObject and Component (included by GameObject.h).
#include "engine/core/Transform.h"

namespace engine {

template <typename T>
T* GameObject::AddComponent() {
    static_assert(!std::is_abstract_v<T>);
    return static_cast<T*>(AddComponent(T::StaticType()));
}

template <typename T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_same_v<T, Transform>) {
        return transform_;
    } else {
        const ComponentType& want = T::StaticType();
        for (const auto& c : components_)
            if (!c->isDestroying() && c->type().isA(want)) return static_cast<T*>(c.get());
        return nullptr;
    }
}

template <typename T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    const ComponentType& want = T::StaticType();
    for (const auto& c : components_)
        if (!c->isDestroying() && c->type().isA(want)) out.push_back(static_cast<T*>(c.get()));
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* c = GetComponent<T>()) return c;
    for (Transform* child : transform_->children())
        if (T* c = child->gameObject().GetComponentInChildren<T>(includeInactive)) return c;
    return nullptr;
}

template <typename T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <typename T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent() const {
    return owner_->GetComponentInParent<T>();
}

}  // namespace engine
