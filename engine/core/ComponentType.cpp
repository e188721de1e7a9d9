/*
 * Keeps the list of component types and answers lookups by name. Types add themselves through
 * Register during static initialisation, and the rest of the program then reads the records.
 */
#include "engine/core/ComponentType.h"

#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Registry {
    std::vector<const ComponentType*> all;
    std::unordered_map<std::string, const ComponentType*> byName;
};
// Built on first use, because types register from several source files whose initialisation order
// is not fixed.
Registry& TheRegistry() {
    static Registry r;
    return r;
}
}  // namespace

void ComponentType::Register(ComponentType* t) {
    Registry& r = TheRegistry();
    // The id is the type's position in the list: the first type gets 0, the next 1.
    t->id_ = static_cast<uint32_t>(r.all.size());
    if (r.byName.count(t->name_)) LogError("component type '{}' registered twice", t->name_);
    // For a duplicate name the later type wins the lookup, while both stay in the full list.
    r.byName[t->name_] = t;
    r.all.push_back(t);
}

const ComponentType* ComponentType::Find(std::string_view name) {
    auto& m = TheRegistry().byName;
    auto it = m.find(std::string(name));
    return it == m.end() ? nullptr : it->second;
}

const std::vector<const ComponentType*>& ComponentType::All() { return TheRegistry().all; }

void ComponentType::rebuildIndex() {
    // Holds positions, not pointers, as methods_ may move when it grows.
    methodIndex_.clear();
    // A later registration of a name (a subclass's) wins over the base's.
    for (size_t i = 0; i < methods_.size(); ++i) methodIndex_[methods_[i].name] = i;
}

const FieldInfo* ComponentType::findField(std::string_view n) const {
    for (const auto& f : fields_)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ComponentType::findMethod(std::string_view n) const {
    auto it = methodIndex_.find(n);
    return it == methodIndex_.end() ? nullptr : &methods_[it->second];
}

bool ComponentType::isA(const ComponentType& other) const {
    // Starts at this type, so a type counts as its own kind.
    for (const ComponentType* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

std::unique_ptr<Component> ComponentType::create() const {
    if (!create_) return nullptr;
    return std::unique_ptr<Component>(create_());
}

}  // namespace engine
