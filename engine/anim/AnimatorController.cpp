/*
 * Loads animator controllers from JSON assets, checks them and answers lookups by name or hash.
 * Load serves a shared cache and otherwise reads the file and calls FromJson, which reads the
 * parameters and then the layers with their states and events. A broken overall shape fails the
 * whole load, while a bad single entry is logged and skipped or given a usable value. Lookups
 * return positions in the lists, or -1.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

// One millisecond. The limit keeps the division by length in Animator::advanceState harmless: a
// 0.016 s step at speed 1 makes 16 passes through the shortest state.
constexpr float kMinStateLength = 0.001f;

// std::less<> lets Load search with a string_view without building a string first.
struct ControllerCache {
    // Failed names stay cached as null so a broken file is reported once, not every frame.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};

// Built on first use, so it is ready even when a controller is requested during static
// initialization.
ControllerCache& Cache() {
    static ControllerCache cache;
    return cache;
}

// Controller names are asset names, never paths: letters, digits, blanks, '_', '-', '.' and '/'
// between folder names, with no empty, "." or ".." parts.
bool IsSafeAssetName(std::string_view name) {
    // A leading or trailing slash would mean an empty part, so it is refused before the characters
    // are looked at.
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    for (char c : name) {
        // The cast matters: isalnum is undefined for negative char values, which bytes above 127
        // can be.
        bool ok =
            std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ' || c == '/';
        if (!ok) return false;
    }
    size_t start = 0;
    // Checks each part between slashes: "a/../b" passes the character test but fails here on its
    // second part. For the last part end is the name's size, so start becomes size + 1 and the
    // loop stops.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

// A missing key and a value of another type both give the fallback, without a message; range
// checks are left to the callers.
float ReadFloat(const Value& v, std::string_view key, float fallback) {
    const Value* f = v.find(key);
    return f && f->isNumber() ? static_cast<float>(f->asDouble()) : fallback;
}

std::string ReadString(const Value& v, std::string_view key) {
    const Value* f = v.find(key);
    return f && f->isString() ? f->asString() : std::string();
}

// Matches exact lower-case words. On false, out is untouched and readParameters skips the entry.
bool ParseParameterType(std::string_view text, AnimatorParameterType& out) {
    if (text == "float")
        out = AnimatorParameterType::Float;
    else if (text == "int")
        out = AnimatorParameterType::Int;
    else if (text == "bool")
        out = AnimatorParameterType::Bool;
    else if (text == "trigger")
        out = AnimatorParameterType::Trigger;
    else
        return false;
    return true;
}

}  // namespace

// The cast to unsigned char keeps bytes above 127 from being sign-extended into the upper bits.
// The arithmetic is unsigned so that overflow wraps, and only the result becomes signed. Upper and
// lower case give different hashes.
int32_t AnimatorController::StringToHash(std::string_view text) {
    uint32_t h = 2166136261u;  // FNV-1a
    for (char c : text) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

// The cache is asked before the name is checked or the disk touched. Whatever comes out is stored,
// null included, so a corrected file is only read again after ClearCache.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view name) {
    ControllerCache& cache = Cache();
    if (auto it = cache.byName.find(name); it != cache.byName.end()) return it->second;
    std::shared_ptr<const AnimatorController> loaded;
    if (!IsSafeAssetName(name)) {
        LogError("animator controller: \"{}\" is not a valid controller name", name);
    } else {
        std::string path = "anim/" + std::string(name) + ".json";
        std::string text, error;
        if (!Resources::ReadAssetFile(path, text)) {
            LogError("animator controller \"{}\": cannot read {}", name, path);
        } else {
            loaded = FromJson(name, text, error);
            if (!loaded) LogError("animator controller \"{}\" ({}): {}", name, path, error);
        }
    }
    cache.byName.emplace(std::string(name), loaded);
    return loaded;
}

// Replaces an entry of the same name, unlike the emplace in Load. The name is not checked here,
// and animators already bound keep the controller they hold.
void AnimatorController::AddToCache(std::string_view name, std::shared_ptr<const AnimatorController> controller) {
    Cache().byName.insert_or_assign(std::string(name), std::move(controller));
}

// Also forgets failed names. Controllers still held by animators live on through their shared
// pointers; only later Load calls read the files anew.
void AnimatorController::ClearCache() {
    Cache().byName.clear();
}

// Returns null with error set when the text does not parse or the overall shape is wrong. The name
// is stored before reading starts because the log messages of the readers use it.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view name, std::string_view text,
                                                                       std::string& error) {
    Value root;
    if (!Value::Parse(text, root, error)) return nullptr;
    if (!root.isObject()) {
        error = "the file must hold an object with \"layers\"";
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    controller->name_ = std::string(name);
    if (!controller->readParameters(root, error)) return nullptr;
    if (!controller->readLayers(root, error)) return nullptr;
    return controller;
}

bool AnimatorController::readParameters(const Value& root, std::string& error) {
    const Value* list = root.find("parameters");
    // Parameters are optional, but a value that is not an array fails the load.
    if (!list) return true;
    if (!list->isArray()) {
        error = "\"parameters\" must be an array";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Value& p = (*list)[i];
        AnimatorParameterDef def;
        def.name = ReadString(p, "name");
        if (def.name.empty() || !ParseParameterType(ReadString(p, "type"), def.type)) {
            LogError(
                "animator controller \"{}\": parameter {} needs a name and a type (float, int, bool, trigger); "
                "skipped",
                name_, i);
            continue;
        }
        // Searches the parameters accepted so far. Skipped entries leave no gap, so an index
        // counts the kept parameters, not the places in the file.
        if (FindParameter(def.name) >= 0) {
            LogError("animator controller \"{}\": parameter \"{}\" is listed twice; the first one is kept", name_,
                     def.name);
            continue;
        }
        const Value& d = p.get("default");
        // Each default is filled from the one JSON value whatever the declared type, and a value
        // of an unsuitable kind gives 0 or false.
        def.defaultFloat = d.isNumber() ? static_cast<float>(d.asDouble()) : 0.0f;
        def.defaultInt = d.isNumber() ? static_cast<int>(d.asInt()) : 0;
        def.defaultBool = d.isBool() || d.isNumber() ? d.asBool() : false;
        def.nameHash = StringToHash(def.name);
        parameters_.push_back(std::move(def));
    }
    return true;
}

bool AnimatorController::readLayers(const Value& root, std::string& error) {
    const Value* list = root.find("layers");
    if (!list || !list->isArray() || list->size() == 0) {
        error = "\"layers\" must be a non-empty array";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Value& l = (*list)[i];
        AnimatorLayerDef layer;
        layer.name = ReadString(l, "name");
        // An unnamed first layer becomes "Base Layer", an unnamed third one "Layer 2". The name
        // must be settled before the states are read, because readState builds their full path
        // hash from it.
        if (layer.name.empty()) layer.name = i == 0 ? "Base Layer" : "Layer " + std::to_string(i);
        const Value& states = l.get("states");
        for (size_t s = 0; s < states.size(); ++s) readState(states[s], layer, s);
        std::string defaultName = ReadString(l, "defaultState");
        // The first accepted state is the default unless a named one is found. A layer without
        // usable states is kept all the same, so layer indices match the file.
        if (!layer.states.empty()) layer.defaultState = 0;
        if (!defaultName.empty()) {
            // Searches the kept states rather than the JSON list, as skipped entries shift the
            // positions.
            int found = -1;
            for (size_t s = 0; s < layer.states.size(); ++s)
                if (layer.states[s].name == defaultName) found = static_cast<int>(s);
            if (found < 0)
                LogError("animator controller \"{}\": layer \"{}\" has no state \"{}\" to start in; using its first",
                         name_, layer.name, defaultName);
            else
                layer.defaultState = found;
        }
        layers_.push_back(std::move(layer));
    }
    return true;
}

// Appends one checked state to the layer. A state without a name or with a name already taken is
// left out; bad numbers are replaced and the state is kept.
void AnimatorController::readState(const Value& v, AnimatorLayerDef& layer, size_t index) {
    AnimatorStateDef state;
    state.name = ReadString(v, "name");
    if (state.name.empty()) {
        LogError("animator controller \"{}\": layer \"{}\" state {} has no name; skipped", name_, layer.name, index);
        return;
    }
    for (const auto& other : layer.states) {
        if (other.name != state.name) continue;
        LogError("animator controller \"{}\": layer \"{}\" lists state \"{}\" twice; the first one is kept", name_,
                 layer.name, state.name);
        return;
    }
    state.length = ReadFloat(v, "length", 1.0f);
    // The negated comparison also catches NaN, which fails every comparison. Infinity needs the
    // second test, since it is above the minimum.
    if (!(state.length >= kMinStateLength) || !std::isfinite(state.length)) {
        LogError("animator controller \"{}\": state \"{}\" has length {}; using 1 s", name_, state.name, state.length);
        state.length = 1.0f;
    }
    state.speed = ReadFloat(v, "speed", 1.0f);
    // Zero and negative speeds are allowed: they hold the state still or play it backward.
    if (!std::isfinite(state.speed)) state.speed = 1.0f;
    const Value& loop = v.get("loop");
    // Only a JSON true makes a state loop; a number such as 1 does not.
    state.loop = loop.isBool() && loop.asBool();
    state.tag = ReadString(v, "tag");
    state.nameHash = StringToHash(state.name);
    state.fullPathHash = StringToHash(layer.name + "." + state.name);
    state.tagHash = StringToHash(state.tag);
    readEvents(v.get("events"), state);
    layer.states.push_back(std::move(state));
}

// Collects the events sorted by time, which is the order in which Animator::queueEvents goes
// through them within a pass.
void AnimatorController::readEvents(const Value& list, AnimatorStateDef& state) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Value& e = list[i];
        AnimationEventDef def;
        def.method = ReadString(e, "method");
        if (def.method.empty()) {
            LogError("animator controller \"{}\": state \"{}\" event {} has no method; skipped", name_, state.name, i);
            continue;
        }
        def.time = ReadFloat(e, "time", 0.0f);
        if (!(def.time >= 0.0f && def.time <= 1.0f)) {
            LogError("animator controller \"{}\": state \"{}\" event \"{}\" time {} is outside 0..1; clamped", name_,
                     state.name, def.method, def.time);
            // A time of 1.5 becomes 1. NaN and infinity become 0, since clamp cannot give NaN a
            // place in the range.
            def.time = std::isfinite(def.time) ? std::clamp(def.time, 0.0f, 1.0f) : 0.0f;
        }
        if (const Value* arg = e.find("argument")) def.argument = *arg;
        state.events.push_back(std::move(def));
    }
    // A stable sort, so events at the same time keep the order in which the file lists them.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == layerName) return static_cast<int>(i);
    return -1;
}

// Tries the plain name first, so a state whose own name contains the layer prefix wins. Otherwise
// "Base Layer.Run" on layer "Base Layer" is looked up again as "Run"; the name gets shorter each
// time, so the recursion ends.
int AnimatorController::FindState(int layer, std::string_view stateName) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const AnimatorLayerDef& l = layers_[layer];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].name == stateName) return static_cast<int>(i);
    // "<layer>.<state>" names the same state.
    if (stateName.size() > l.name.size() + 1 && stateName.starts_with(l.name) && stateName[l.name.size()] == '.')
        return FindState(layer, stateName.substr(l.name.size() + 1));
    return -1;
}

// Accepts the hash of the plain name or of "layer.state". If two states share a hash, the earlier
// one is returned.
int AnimatorController::FindStateByHash(int layer, int32_t hash) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    const AnimatorLayerDef& l = layers_[layer];
    for (size_t i = 0; i < l.states.size(); ++i)
        if (l.states[i].nameHash == hash || l.states[i].fullPathHash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameterByHash(int32_t hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].nameHash == hash) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
