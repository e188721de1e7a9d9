#pragma once
// The runner's view into objects: get, set and call by object path, component and field.
#include <string>

#include "engine/core/Value.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

namespace app {

// An object by its path from its scene's root (the active scene first, then the others and the
// persistent one); "Scene:Path" names the scene.
engine::GameObject* FindObject(const std::string& path, std::string& error);
// The component by type name ("GameObject" stands for the object itself); "Type#N" takes the Nth.
bool GetField(const std::string& path, const std::string& component, const std::string& field, engine::Value& out,
              std::string& error);
bool SetField(const std::string& path, const std::string& component, const std::string& field,
              const engine::Value& value, std::string& error);
bool CallMethod(const std::string& path, const std::string& component, const std::string& method,
                const engine::Value& arg, std::string& error);
// Every scene, object, component and reflected field.
engine::Value DumpAll();
// Equal as the runner's expect sees it: numbers within a small tolerance.
bool SameValue(const engine::Value& a, const engine::Value& b);

}  // namespace app
