/*
 * Builds object trees from JSON values, copies them and writes them back out. Building creates the
 * objects and components first and fills component fields afterwards, because a field may name an
 * object that comes later in the file; activation is the last step. Clone() works in the same two
 * passes, with a table from source to copy in place of paths. Codecs turn references into values
 * and back: PathRefCodec for files, CloneCodec for copies.
 */
#include "engine/core/SceneBuilder.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "engine/core/Resources.h"

namespace engine {

// ---- References by path ----------------------------------------------------------------------

namespace {
// A component leads to its game object. Null, or an object of another kind, gives null.
GameObject* OwnerOf(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<Component*>(o)) return &c->gameObject();
    return nullptr;
}

std::string TemplatePath(const GameObject& go);
}  // namespace

Value PathRefCodec::Encode(const RefBase& ref, const TypeInfo&) const {
    GameObject* go = OwnerOf(ref.resolve());
    // A reference that is empty or whose target is gone is written as an empty Value.
    if (!go) return Value();
    // Objects of the template scene are written as {"resource": path}, live ones as a plain path
    // string. The component type is not written, since Decode() takes it from the type of the
    // field.
    if (go->scene() && !go->scene()->isLive()) {
        Value v = Value::MakeObject();
        v.set("resource", TemplatePath(*go));
        return v;
    }
    return Value(go->path());
}

// Writes out on success only; otherwise error tells what could not be found.
bool PathRefCodec::Decode(const Value& v, const TypeInfo& refType, RefBase& out, std::string& error) const {
    GameObject* go = nullptr;
    if (v.isObject() && v.has("resource")) {
        go = Resources::Load(v.get("resource").asString());
        if (!go) {
            error = "no template \"" + v.get("resource").asString() + "\"";
            return false;
        }
    } else if (v.isString()) {
        // The preferred scene comes first, so an equal path in another scene does not win. The
        // engine-wide search is the fallback.
        if (preferred_) go = preferred_->FindPath(v.asString());
        if (!go && Engine::Exists()) go = Engine::Get().FindPath(v.asString());
        if (!go) {
            error = "no object at path \"" + v.asString() + "\"";
            return false;
        }
    } else {
        error = "expected an object path, got " + v.toJson();
        return false;
    }
    // A field that refers to the object itself is done here; otherwise the object must carry a
    // component of the field's target type.
    if (refType.refToObject) {
        out = go->handle();
        return true;
    }
    const ComponentType* want = refType.refTarget ? refType.refTarget() : nullptr;
    Component* c = want ? go->GetComponent(*want) : nullptr;
    if (!c) {
        error = "object \"" + go->path() + "\" has no " + (want ? want->name() : std::string("component"));
        return false;
    }
    out = c->handle();
    return true;
}

// ---- Building from files ---------------------------------------------------------------------

namespace {

// Fields to be filled once the tree exists. The pointer leads into the JSON content, which must
// outlive the BuildState.
struct PendingFields {
    Component* component;
    const Value* fields;
    std::string where;
};

struct BuildState {
    Scene& scene;
    const std::string& file;
    std::vector<PendingFields> pending;
    // Top-level objects with a "parent" key and the path it holds, also pointing into the content.
    std::vector<std::pair<GameObject*, const Value*>> parents;
};

bool ReadVec3(const Value& v, Vec3& out) {
    if (!v.isArray() || v.size() != 3) return false;
    // All three are checked before out is written, so a bad value leaves it unchanged.
    for (size_t i = 0; i < 3; ++i)
        if (!v[i].isNumber()) return false;
    out = {static_cast<float>(v[0].asDouble()), static_cast<float>(v[1].asDouble()),
           static_cast<float>(v[2].asDouble())};
    return true;
}

// A key that is absent leaves that part of the transform as it was. A bad one is logged and the
// others still apply.
void ApplyTransform(GameObject& go, const Value& obj, const std::string& where) {
    Transform& t = go.transform();
    Vec3 v;
    if (const Value* p = obj.find("position")) {
        if (ReadVec3(*p, v))
            t.setLocalPosition(v);
        else
            LogError("{}: 'position' must be three numbers", where);
    }
    if (const Value* r = obj.find("rotation")) {
        Quat q;
        std::string error;
        // No codec is passed, as a rotation holds no references.
        if (WriteValue(TypeOf<Quat>(), &q, *r, nullptr, error))
            t.setLocalRotation(q);
        else
            LogError("{}: 'rotation': {}", where, error);
    }
    if (const Value* s = obj.find("scale")) {
        if (ReadVec3(*s, v))
            t.setLocalScale(v);
        else
            LogError("{}: 'scale' must be three numbers", where);
    }
}

GameObject* BuildTree(BuildState& st, const Value& obj, Transform* parent);

void BuildComponents(BuildState& st, GameObject& go, const Value& list, const std::string& where) {
    if (list.isNull()) return;
    if (!list.isArray()) {
        LogError("{}: 'components' must be an array", where);
        return;
    }
    for (const Value& entry : list.items()) {
        const std::string& typeName = entry.get("type").asString();
        const ComponentType* type = ComponentType::Find(typeName);
        if (!type) {
            // One bad entry costs that component alone; the rest of the list is still built.
            NameErrors::Report(where, "component", typeName, "no such component type");
            continue;
        }
        if (type->isAbstract()) {
            LogError("{}: component '{}' is abstract", where, typeName);
            continue;
        }
        // An object already has its transform, so a listed Transform entry sets up that one
        // instead of adding a second.
        Component* c = type == &Transform::StaticType() ? &go.transform() : go.AddComponentForBuild(*type);
        if (const Value* en = entry.find("enabled")) c->setEnabledForBuild(en->asBool());
        // The fields wait here because the objects they name may not have been created yet.
        st.pending.push_back({c, &entry, where + ": " + typeName});
    }
}

GameObject* BuildTree(BuildState& st, const Value& obj, Transform* parent) {
    if (!obj.isObject()) {
        LogError("{}: an object entry must be a JSON object", st.file);
        return nullptr;
    }
    std::string name = obj.has("name") ? obj.get("name").asString() : std::string("GameObject");
    // Goes into the scene without a parent at first; a nested object is moved below its parent two
    // steps further on.
    GameObject* go = Engine::Get().CreateGameObject(name, &st.scene);
    std::string where = st.file + ": object '" + (parent ? parent->gameObject().path() + "/" : "") + name + "'";
    if (parent) go->transform().SetParent(parent, false);
    if (const Value* tag = obj.find("tag")) go->setTag(tag->asString());
    if (const Value* layer = obj.find("layer")) go->setLayer(static_cast<int>(layer->asInt()));
    if (const Value* active = obj.find("active")) go->setActiveForBuild(active->asBool());
    ApplyTransform(*go, obj, where);
    BuildComponents(st, *go, obj.get("components"), where);
    // "parent" counts for top-level entries only, since a nested one already has its place. It is
    // resolved later because the named object may come further down in the file.
    if (obj.has("parent") && !parent) st.parents.emplace_back(go, obj.find("parent"));
    const Value& kids = obj.get("children");
    if (kids.isArray())
        for (const Value& k : kids.items()) BuildTree(st, k, &go->transform());
    return go;
}

// Fills the fields noted by BuildComponents(). For {"type": "X", "enabled": false, "speed": 3} the
// first two keys were used up there, so only "speed" is looked up as a field.
void ApplyFields(BuildState& st) {
    PathRefCodec codec(&st.scene);
    for (const auto& p : st.pending) {
        const ComponentType& type = p.component->type();
        for (const auto& [key, value] : p.fields->members()) {
            if (key == "type" || key == "enabled") continue;
            const FieldInfo* f = type.findField(key);
            if (!f) {
                NameErrors::Report(p.where, type.name(), key, "no such field");
                continue;
            }
            if (f->isProperty() && !f->setProp) continue;  // computed state written by dumps
            std::string error;
            // A value that does not fit is logged, and the remaining fields are still applied.
            if (!WriteField(*f, p.component, value, &codec, error)) LogError("{}: field '{}': {}", p.where, key, error);
        }
    }
}

void ApplyParents(BuildState& st) {
    for (auto& [go, parentPath] : st.parents) {
        // Searched in this scene only. Entries are handled in file order, so a later path is
        // looked up in a tree that earlier entries have already changed.
        GameObject* parent = st.scene.FindPath(parentPath->asString());
        if (!parent) {
            LogError("{}: object '{}': no parent at \"{}\"", st.file, go->name(), parentPath->asString());
            continue;
        }
        go->transform().SetParent(&parent->transform(), false);
    }
}

}  // namespace

void SceneBuilder::Build(Scene& scene, const Value& content, const std::string& file) {
    BuildState st{scene, file, {}, {}};
    const Value& objects = content.get("objects");
    if (!objects.isArray()) {
        LogError("{}: the scene has no 'objects' array", file);
        return;
    }
    // The scene may hold roots from before; those ahead of this index are not activated again.
    size_t firstRoot = scene.rootObjects().size();
    for (const Value& obj : objects.items()) BuildTree(st, obj, nullptr);
    // Parents come before fields, so that paths in fields are looked up in the finished tree:
    // "A/B" also finds a B that reaches A through its "parent" key.
    ApplyParents(st);
    ApplyFields(st);
    // Objects in a template scene are complete at this point and are never activated.
    if (!scene.isLive()) return;
    Engine::Get().NotifySceneBuilt(scene);
    std::vector<RefBase> roots;
    // Handles instead of pointers: activating one root may destroy another, which then resolves to
    // null and is skipped. Roots added in the meantime are not in this list.
    for (size_t i = firstRoot; i < scene.rootObjects().size(); ++i) roots.push_back(scene.rootObjects()[i]->handle());
    for (RefBase r : roots) {
        auto* go = static_cast<GameObject*>(r.resolve());
        if (!go) continue;
        // The active state of the hierarchy must be worked out before ActivateHierarchy() is
        // called on it.
        go->refreshActiveInHierarchy(true);
        Engine::Get().ActivateHierarchy(*go);
    }
}

GameObject* SceneBuilder::BuildObject(Scene& scene, const Value& object, const std::string& file) {
    BuildState st{scene, file, {}, {}};
    GameObject* go = BuildTree(st, object, nullptr);
    // If the entry was not a JSON object, nothing is pending, so this does nothing and null is
    // returned below.
    ApplyFields(st);
    if (!go) return nullptr;
    // In a template scene the root is treated as if below an inactive parent, so the tree stays
    // inactive whatever its "active" key says.
    go->refreshActiveInHierarchy(scene.isLive());
    if (scene.isLive()) Engine::Get().ActivateHierarchy(*go);
    return go;
}

// ---- Copies ----------------------------------------------------------------------------------

namespace {

// References into the copied tree are moved to the copy; others stay as they are.
class CloneCodec : public RefCodec {
public:
    // Slot of a source object or component to the handle of its copy; filled by CopyTree() before
    // any field is decoded.
    std::unordered_map<uint32_t, RefBase> map;
    // A reference travels as [slot, generation]; both are 32-bit and fit the 64-bit integers of a
    // Value unchanged.
    Value Encode(const RefBase& ref, const TypeInfo&) const override {
        Value v = Value::MakeArray();
        v.push(Value(static_cast<int64_t>(ref.slot)));
        v.push(Value(static_cast<int64_t>(ref.generation)));
        return v;
    }
    bool Decode(const Value& v, const TypeInfo&, RefBase& out, std::string&) const override {
        RefBase src{static_cast<uint32_t>(v[0].asInt()), static_cast<uint32_t>(v[1].asInt())};
        auto it = map.find(src.slot);
        // The table knows slots only, so the source must still resolve: a stale handle to slot 7
        // is not sent to the copy of whatever object uses slot 7 now.
        out = (it != map.end() && src.resolve()) ? it->second : src;
        return true;
    }
};

// Source and copy of one component, whose fields are copied after the whole tree exists.
struct ClonePair {
    const Component* from;
    Component* to;
};

GameObject* CopyTree(const GameObject& src, Scene& scene, Transform* parent, CloneCodec& codec,
                     std::vector<ClonePair>& pairs, bool isRoot) {
    // Only the root's name gets the suffix: "Tank" becomes "Tank(Clone)", while its child "Turret"
    // keeps its name, so paths below the root stay the same.
    GameObject* go = Engine::Get().CreateGameObject(isRoot ? src.name() + "(Clone)" : src.name(), &scene);
    if (parent) go->transform().SetParent(parent, false);
    go->setTag(src.tag());
    go->setLayer(src.layer());
    go->setActiveForBuild(src.activeSelf());
    const Transform& st = src.transform();
    go->transform().setLocalPosition(st.localPosition());
    go->transform().setLocalRotation(st.localRotation());
    go->transform().setLocalScale(st.localScale());
    // Object and transform have separate slots, and a field may refer to either, so both are
    // entered.
    codec.map[src.handle().slot] = go->handle();
    codec.map[st.handle().slot] = go->transform().handle();
    for (const auto& c : src.components()) {
        // The transform was copied above through its local values. A component being destroyed
        // gets no copy, so references to it are not redirected.
        if (c.get() == &st || c->isDestroying()) continue;
        Component* copy = go->AddComponentForBuild(c->type());
        copy->setEnabledForBuild(c->enabled());
        codec.map[c->handle().slot] = copy->handle();
        pairs.push_back({c.get(), copy});
    }
    for (Transform* child : st.children()) CopyTree(child->gameObject(), scene, &go->transform(), codec, pairs, false);
    return go;
}

}  // namespace

GameObject* SceneBuilder::Clone(const GameObject& original, Scene& scene, Transform* parent) {
    CloneCodec codec;
    std::vector<ClonePair> pairs;
    GameObject* root = CopyTree(original, scene, parent, codec, pairs, true);
    // Runs after CopyTree() has filled the table: a field of the root may refer to a child that
    // was copied later.
    for (const auto& p : pairs) {
        for (const auto& f : p.from->type().fields()) {
            // Stored fields are copied; properties are neither read nor set on the copy.
            if (f.isProperty()) continue;
            Value v = ReadField(f, p.from, &codec);
            std::string error;
            if (!WriteField(f, p.to, v, &codec, error))
                LogError("copy of '{}': field '{}': {}", original.name(), f.name, error);
        }
    }
    // Without a parent the copy counts as active in a live scene and inactive in the template
    // scene.
    bool parentActive = parent ? parent->gameObject().activeInHierarchy() : scene.isLive();
    root->refreshActiveInHierarchy(parentActive);
    if (scene.isLive()) Engine::Get().ActivateHierarchy(*root);
    return root;
}

// ---- Writing ---------------------------------------------------------------------------------

Value SceneBuilder::Write(const GameObject& go, bool withProperties) {
    PathRefCodec codec(go.scene());
    Value o = Value::MakeObject();
    o.set("name", go.name());
    // Tag, layer, active state and scale are left out when they hold the usual value, which keeps
    // files short; position and rotation are always written.
    if (go.tag() != "Untagged") o.set("tag", go.tag());
    if (go.layer() != 0) o.set("layer", go.layer());
    if (!go.activeSelf()) o.set("active", false);
    const Transform& t = go.transform();
    Vec3 position = t.localPosition();
    o.set("position", ReadValue(TypeOf<Vec3>(), &position, nullptr));
    Vec3 euler = t.localEulerAngles();
    o.set("rotation", ReadValue(TypeOf<Vec3>(), &euler, nullptr));
    Vec3 scale = t.localScale();
    if (scale != Vec3(1, 1, 1)) o.set("scale", ReadValue(TypeOf<Vec3>(), &scale, nullptr));
    Value comps = Value::MakeArray();
    for (const auto& c : go.components()) {
        // Its values are already in the object's own keys, so the transform gets no component
        // entry.
        if (c.get() == &t) continue;
        Value cv = Value::MakeObject();
        cv.set("type", c->type().name());
        if (!c->enabled()) cv.set("enabled", false);
        for (const auto& f : c->type().fields()) {
            // Properties appear only on request. Reading such a dump back skips those that have no
            // setter.
            if (f.isProperty() && !withProperties) continue;
            cv.set(f.name, ReadField(f, c.get(), &codec));
        }
        comps.push(std::move(cv));
    }
    if (comps.size() > 0) o.set("components", std::move(comps));
    if (t.childCount() > 0) {
        Value kids = Value::MakeArray();
        // Children are written nested inside their parent, so no "parent" key is needed.
        for (Transform* child : t.children()) kids.push(Write(child->gameObject(), withProperties));
        o.set("children", std::move(kids));
    }
    return o;
}

Value SceneBuilder::WriteScene(const Scene& scene, bool withProperties) {
    Value s = Value::MakeObject();
    s.set("name", scene.name());
    // The sections go back to the top level beside "name" and "objects", where they stood in the
    // scene file.
    for (const auto& [k, v] : scene.sections().members()) s.set(k, v);
    Value objects = Value::MakeArray();
    for (GameObject* go : scene.rootObjects()) objects.push(Write(*go, withProperties));
    s.set("objects", std::move(objects));
    return s;
}

namespace {
std::string TemplatePath(const GameObject& go) {
    const GameObject& root = go.transform().root()->gameObject();
    // Relies on go.path() beginning with the root's name. For "Tank/Turret" below a root "Tank",
    // dropping 4 characters leaves "/Turret"; if the root was loaded as "Units/Tank", the result
    // is "Units/Tank/Turret".
    std::string rel = &root == &go ? std::string() : go.path().substr(root.name().size());
    return Resources::PathOf(root) + rel;
}
}  // namespace

}  // namespace engine
