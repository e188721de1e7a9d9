/*
 * Reads, writes and calls into live objects by text: an object path, a component name and a field
 * path. GetField and SetField share one route: find the object, split the field into a head and
 * steps, find the component, follow references to other components, then walk the remaining steps
 * inside a Value. Writing therefore reads the whole field, changes one part and writes the whole
 * back. DumpAll turns the live scenes into one Value, and SameValue compares two Values with a
 * tolerance for numbers.
 */
#include "app/Inspect.h"

#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneBuilder.h"

namespace app {
using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Value;

// Splits at the first colon only: "A:B/C" looks for "B/C" in the live scene named "A", and no
// other scene is tried. The error is written only when the result is null, so callers test the
// pointer and not the text.
GameObject* FindObject(const std::string& path, std::string& error) {
    Engine& e = Engine::Get();
    GameObject* go = nullptr;
    size_t colon = path.find(':');
    if (colon != std::string::npos) {
        std::string sceneName = path.substr(0, colon);
        std::vector<engine::Scene*> scenes;
        e.scenes().LiveScenes(scenes);
        for (engine::Scene* s : scenes)
            if (s->name() == sceneName) go = s->FindPath(path.substr(colon + 1));
    } else {
        go = e.scenes().active().FindPath(path);
        if (!go) go = e.FindPath(path);
    }
    if (!go) error = "no object at \"" + path + "\"";
    return go;
}

namespace {

// The number after '#' counts from 0: "Door" and "Door#0" both give the first match, "Door#1" the
// second. The pointer stays owned by the object's component list.
Component* FindComponent(GameObject& go, const std::string& wanted, std::string& error) {
    std::string typeName = wanted;
    size_t index = 0;
    size_t hash = wanted.find('#');
    if (hash != std::string::npos) {
        typeName = wanted.substr(0, hash);
        index = static_cast<size_t>(std::strtoul(wanted.c_str() + hash + 1, nullptr, 10));
    }
    const engine::ComponentType* type = engine::ComponentType::Find(typeName);
    if (!type) {
        error = "unknown component type '" + typeName + "'";
        return nullptr;
    }
    size_t seen = 0;
    for (const auto& c : go.components()) {
        // isA lets the name of a base type find components of derived types. Skipped components do
        // not advance the count, so one that is being destroyed never takes up an index.
        if (!c->type().isA(*type) || c->isDestroying()) continue;
        if (seen++ == index) return c.get();
    }
    error = fmt::format("'{}' has no {}", go.path(), wanted);
    return nullptr;
}

// The found flag is needed because the returned Value alone cannot tell an unknown field from one
// that is empty.
Value ObjectField(GameObject& go, const std::string& field, bool& found) {
    found = true;
    if (field == "name") return Value(go.name());
    if (field == "tag") return Value(go.tag());
    if (field == "layer") return Value(go.layer());
    if (field == "active" || field == "activeSelf") return Value(go.activeSelf());
    if (field == "activeInHierarchy") return Value(go.activeInHierarchy());
    if (field == "path") return Value(go.path());
    if (field == "childCount") return Value(static_cast<int64_t>(go.transform().childCount()));
    found = false;
    return Value();
}

// Takes fewer fields than ObjectField reads: activeInHierarchy, path and childCount end in the
// error, as does a value of the wrong type. The comma after each setter makes the return yield
// true.
bool SetObjectField(GameObject& go, const std::string& field, const Value& v, std::string& error) {
    if (field == "name" && v.isString()) return go.setName(v.asString()), true;
    if (field == "tag" && v.isString()) return go.setTag(v.asString()), true;
    if (field == "layer" && v.isInt()) return go.setLayer(static_cast<int>(v.asInt())), true;
    if ((field == "active" || field == "activeSelf") && v.isBool()) return go.SetActive(v.asBool()), true;
    error = "GameObject field '" + field + "' cannot be set to " + v.toJson();
    return false;
}

// "a.b[2].c" -> steps into a value.
struct Step {
    std::string key;
    // Stays -1 for a step by member name; from 0 up it is a list index and the key is not used.
    long index = -1;
};

// Cuts "a.b[2].c" into the head "a" and the steps "b", 2 and "c". The head is kept apart because
// it is looked up as a reflected field, while the steps work inside that field's value.
bool SplitFieldPath(const std::string& path, std::string& head, std::vector<Step>& steps, std::string& error) {
    size_t i = 0;
    while (i < path.size() && path[i] != '.' && path[i] != '[') ++i;
    head = path.substr(0, i);
    while (i < path.size()) {
        if (path[i] == '.') {
            size_t j = i + 1;
            while (j < path.size() && path[j] != '.' && path[j] != '[') ++j;
            steps.push_back({path.substr(i + 1, j - i - 1), -1});
            i = j;
        } else if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string::npos) {
                error = "missing ']' in field \"" + path + "\"";
                return false;
            }
            steps.push_back({"", std::strtol(path.c_str() + i + 1, nullptr, 10)});
            i = close + 1;
        } else {
            // Passes over characters between a ']' and the next '.' or '['. Without it the loop
            // would never end on such text.
            ++i;
        }
    }
    return true;
}

// Returns a pointer into v, not a copy, so v must outlive it and assigning through it changes v.
// With no steps the result is v itself, which is how a whole field is read or replaced.
Value* Descend(Value& v, const std::vector<Step>& steps, std::string& error) {
    Value* cur = &v;
    for (const auto& s : steps) {
        if (s.index >= 0) {
            if (!cur->isArray() || static_cast<size_t>(s.index) >= cur->size()) {
                error = "index " + std::to_string(s.index) + " is out of range";
                return nullptr;
            }
            cur = &cur->items()[static_cast<size_t>(s.index)];
        } else {
            Value* next = nullptr;
            for (auto& [k, m] : cur->members())
                if (k == s.key) next = &m;
            if (!next) {
                error = "no member '" + s.key + "'";
                return nullptr;
            }
            cur = next;
        }
    }
    return cur;
}

// A field path that steps through a reference to a component ("items[0].value": the item the list
// entry names) goes on in that component: c, head and steps move to it. False with a message when a
// reference on the way is null.
bool FollowRefs(Component*& c, std::string& head, std::vector<Step>& steps, std::string& error) {
    // Each round that goes on removes one or two steps, so the loop ends. For "items[0].value" the
    // first round resolves entry 0, makes "value" the head and leaves no steps.
    while (!steps.empty()) {
        const engine::FieldInfo* f = c->type().findField(head);
        // An unknown head is no error here: the callers handle "enabled" themselves and report the
        // rest with the component's name.
        if (!f || f->isProperty()) return true;
        const engine::TypeInfo* t = f->type;
        void* addr = f->address(static_cast<void*>(c));
        size_t used = 0;
        if (t->kind == engine::TypeKind::Array && steps[0].index >= 0 && t->element &&
            t->element->kind == engine::TypeKind::Ref && !t->element->refToObject) {
            const size_t i = static_cast<size_t>(steps[0].index);
            if (i >= t->arraySize(addr)) return true;  // the index error is reported as for any list
            addr = t->arrayAt(addr, i);
            t = t->element;
            used = 1;
        }
        // A reference that is the last thing named is not followed, so the reference itself can be
        // read or set. One followed by an index is left for Descend to judge.
        if (t->kind != engine::TypeKind::Ref || t->refToObject || used >= steps.size() || steps[used].index >= 0)
            return true;
        engine::Object* target = static_cast<const engine::RefBase*>(addr)->resolve();
        auto* next = dynamic_cast<Component*>(target);
        if (!next) {
            error = "'" + head + "' names nothing (the reference is null)";
            return false;
        }
        c = next;
        head = steps[used].key;
        // The key is copied to head before this, because erasing destroys the step it came from.
        // It removes one step for a plain reference and two for a list entry.
        steps.erase(steps.begin(), steps.begin() + static_cast<long>(used + 1));
    }
    return true;
}

}  // namespace

// Writes out only after the last step has succeeded, so a failed read leaves the caller's value as
// it was.
bool GetField(const std::string& path, const std::string& component, const std::string& field, Value& out,
              std::string& error) {
    GameObject* go = FindObject(path, error);
    if (!go) return false;
    std::string head;
    std::vector<Step> steps;
    if (!SplitFieldPath(field, head, steps, error)) return false;
    Value whole;
    if (component == "GameObject") {
        bool found;
        whole = ObjectField(*go, head, found);
        if (!found) {
            error = "GameObject has no field '" + head + "'";
            return false;
        }
    } else {
        Component* c = FindComponent(*go, component, error);
        if (!c || !FollowRefs(c, head, steps, error)) return false;
        if (head == "enabled") {
            whole = Value(c->enabled());
        } else {
            const engine::FieldInfo* f = c->type().findField(head);
            if (!f) {
                error = component + " has no field '" + head + "'";
                return false;
            }
            // Uses the scene of the component reached by FollowRefs, which need not be the object
            // the path named.
            engine::PathRefCodec codec(c->gameObject().scene());
            whole = engine::ReadField(*f, c, &codec);
        }
    }
    Value* part = Descend(whole, steps, error);
    if (!part) return false;
    out = *part;
    return true;
}

// Runs the same lookup as GetField but ends in a write. Unlike there, parts are refused for
// "GameObject", whose fields are set whole by SetObjectField.
bool SetField(const std::string& path, const std::string& component, const std::string& field, const Value& value,
              std::string& error) {
    GameObject* go = FindObject(path, error);
    if (!go) return false;
    std::string head;
    std::vector<Step> steps;
    if (!SplitFieldPath(field, head, steps, error)) return false;
    if (component == "GameObject") {
        if (!steps.empty()) {
            error = "GameObject fields have no parts";
            return false;
        }
        return SetObjectField(*go, head, value, error);
    }
    Component* c = FindComponent(*go, component, error);
    if (!c || !FollowRefs(c, head, steps, error)) return false;
    if (head == "enabled") {
        if (!value.isBool()) {
            error = "enabled takes true or false";
            return false;
        }
        c->setEnabled(value.asBool());
        return true;
    }
    const engine::FieldInfo* f = c->type().findField(head);
    if (!f) {
        error = component + " has no field '" + head + "'";
        return false;
    }
    engine::PathRefCodec codec(c->gameObject().scene());
    // WriteField gets a complete value, so the parts not named must be read first: setting "pos.x"
    // keeps the other members of "pos". Descend adds nothing, so only members and list entries
    // that exist can be set; a longer list has to be given whole.
    Value whole = engine::ReadField(*f, c, &codec);
    Value* part = Descend(whole, steps, error);
    if (!part) return false;
    *part = value;
    return engine::WriteField(*f, c, whole, &codec, error);
}

// Calls on the named component itself; unlike the field functions it follows no references.
bool CallMethod(const std::string& path, const std::string& component, const std::string& method, const Value& arg,
                std::string& error) {
    GameObject* go = FindObject(path, error);
    if (!go) return false;
    Component* c = FindComponent(*go, component, error);
    if (!c) return false;
    const engine::MethodInfo* m = c->type().findMethod(method);
    if (!m) {
        error = component + " has no method '" + method + "'";
        return false;
    }
    // A text parameter takes the word as written, even when it reads as a number.
    const bool asText = m->argType && m->argType->kind == engine::TypeKind::String && !arg.isNull() && !arg.isString();
    std::string callError;
    // For a text parameter the number 42 is passed as "42", while null goes through unchanged. The
    // separate callError lets the message be prefixed with component and method.
    if (Engine::Get().CallMethod(*c, *m, asText ? Value(arg.toJson()) : arg, callError)) return true;
    error = component + "." + method + ": " + callError;
    return false;
}

Value DumpAll() {
    Engine& e = Engine::Get();
    Value root = Value::MakeObject();
    root.set("frame", Value(static_cast<int64_t>(engine::Time::frameCount())));
    root.set("activeScene", Value(e.scenes().active().name()));
    Value scenes = Value::MakeArray();
    std::vector<engine::Scene*> live;
    e.scenes().LiveScenes(live);
    for (engine::Scene* s : live) scenes.push(engine::SceneBuilder::WriteScene(*s, true));
    root.set("scenes", std::move(scenes));
    return root;
}

// The tolerance is relative with a floor: 1e-4 times the larger magnitude, but at least 1e-4. So
// 1000 and 1000.05 are equal (limit about 0.1), and 1 and 1.001 are not.
bool SameValue(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) {
        double x = a.asDouble(), y = b.asDouble();
        return std::fabs(x - y) <= 1e-4 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
    }
    if (a.isArray() && b.isArray()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    // Members are matched by key, so their order does not matter, whereas lists are compared
    // position by position. The size test catches keys that only b has.
    if (a.isObject() && b.isObject()) {
        if (a.size() != b.size()) return false;
        for (const auto& [k, v] : a.members()) {
            const Value* other = b.find(k);
            if (!other || !SameValue(v, *other)) return false;
        }
        return true;
    }
    // Texts, booleans, nulls and pairs of different kinds get no tolerance.
    return a == b;
}

}  // namespace app
