#pragma once
// An animator controller asset: layers of named states (length, loop, speed, tag, events) and the
// parameters the game sets. Loaded by name from assets/anim/<name>.json and cached for the process;
// animators share the immutable asset and keep their own playback state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

struct AnimationEventDef {
    float time = 0;  // normalized time within one pass of the state, 0..1
    std::string method;
    Value argument;  // null when the event passes no argument
};

struct AnimatorStateDef {
    std::string name;
    int32_t nameHash = 0;
    int32_t fullPathHash = 0;  // hash of "<layer>.<state>"
    float length = 1;          // seconds at speed 1
    bool loop = false;
    float speed = 1;
    std::string tag;
    int32_t tagHash = 0;
    std::vector<AnimationEventDef> events;  // sorted by time
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameterDef {
    std::string name;
    int32_t nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorLayerDef {
    std::string name;
    int defaultState = -1;  // -1 for a layer without states
    std::vector<AnimatorStateDef> states;
};

class AnimatorController {
public:
    // The cached asset of that name; null (with one logged error) when it is missing or unreadable.
    static std::shared_ptr<const AnimatorController> Load(std::string_view name);
    // Builds a controller from JSON text. Structural faults fail with a message; bad entries are
    // logged, repaired or skipped so the rest still loads.
    static std::shared_ptr<const AnimatorController> FromJson(std::string_view name, std::string_view text,
                                                              std::string& error);
    // Makes an asset known under a name without a file (tests, generated content).
    static void AddToCache(std::string_view name, std::shared_ptr<const AnimatorController> controller);
    static void ClearCache();

    // The stable 32-bit hash used for state, tag and parameter names.
    static int32_t StringToHash(std::string_view text);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorLayerDef>& layers() const { return layers_; }
    const std::vector<AnimatorParameterDef>& parameters() const { return parameters_; }

    int FindLayer(std::string_view layerName) const;
    // A state by its name or by "<layer>.<state>"; -1 when the layer has none.
    int FindState(int layer, std::string_view stateName) const;
    int FindStateByHash(int layer, int32_t hash) const;
    int FindParameter(std::string_view parameterName) const;
    int FindParameterByHash(int32_t hash) const;

private:
    bool readParameters(const Value& root, std::string& error);
    bool readLayers(const Value& root, std::string& error);
    void readState(const Value& v, AnimatorLayerDef& layer, size_t index);
    void readEvents(const Value& v, AnimatorStateDef& state);

    std::string name_;
    std::vector<AnimatorLayerDef> layers_;
    std::vector<AnimatorParameterDef> parameters_;
};

}  // namespace engine
