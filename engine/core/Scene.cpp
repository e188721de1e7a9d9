/*
 * Keeps a scene's root objects in the order they were added and looks objects up by slash path:
 * the first part picks a root by name, and the rest goes to that root's Transform::Find().
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

void Scene::addRoot(GameObject* go) { roots_.push_back(go); }

void Scene::removeRoot(GameObject* go) { std::erase(roots_, go); }

GameObject* Scene::FindPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots_) {
        if (root->name() != first || root->isDestroying()) continue;
        if (slash == std::string_view::npos) return root;
        // Roots may share a name: for "A/B", a first "A" without a "B" is passed over and the next
        // "A" tried.
        if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

}  // namespace engine
