#pragma once
// Plays the states of an animator controller, per layer, and keeps their normalized time. Nothing
// is drawn: the state machine advances with time (in AnimSystem) and fires the controller's
// animation events by name on this object. Humanoid bones come from an authored bone map.
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class AnimSystem;
class Renderer;

enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };

// One entry of the bone map: a humanoid bone and the path of its transform below the animator.
struct HumanBoneBinding {
    HumanBodyBones bone = HumanBodyBones::Hips;
    std::string path;
    static void Reflect(RecordReflector<HumanBoneBinding>& r);
};

class Animator final : public Component {
    KV_COMPONENT(Animator, Component)
public:
    static void Reflect(Reflector<Animator>& r);
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    // Authored.
    std::string controller;  // asset name under assets/anim/
    float speed = 1;
    AnimatorCullingMode cullingMode = AnimatorCullingMode::AlwaysAnimate;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    std::vector<HumanBoneBinding> bones;

    // Called when a layer leaves a state of the hook's name (another state starts, or a transition
    // away from it ends), with the layer's index; a state behaviour's exit step.
    using StateExitHook = std::function<void(Animator&, int layer)>;
    // Returns the hook's id for RemoveStateExitHook.
    int AddStateExitHook(std::string_view state, StateExitHook hook);
    void RemoveStateExitHook(int id);

    // Starts a state at once. Layer -1 takes the first layer that has it. Without a time, a state
    // that is already playing keeps going and another one starts at 0. Ends a transition.
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int32_t stateHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into a state over a duration given as a fraction of the current state's length (or in
    // seconds for the fixed-time form). While it lasts IsInTransition is true and the next state
    // is reported; both states advance and fire events.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1, float normalizedTime = kKeepTime);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    int layerCount() const;
    int GetLayerIndex(std::string_view layerName) const;
    bool HasState(int layer, int32_t stateHash) const;

    // Parameters by name or by hash (AnimatorController::StringToHash). Unknown names and
    // type mismatches are logged and leave everything as it was; reads of them give 0 / false.
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    void SetFloat(int32_t hash, float value);
    void SetFloat(int32_t hash, float value, float dampTime, float deltaTime);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int32_t hash, int value);
    void SetBool(std::string_view name, bool value);
    void SetBool(int32_t hash, bool value);
    void SetTrigger(std::string_view name);
    void SetTrigger(int32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int32_t hash);
    float GetFloat(std::string_view name) const;
    float GetFloat(int32_t hash) const;
    int GetInteger(std::string_view name) const;
    int GetInteger(int32_t hash) const;
    bool GetBool(std::string_view name) const;
    bool GetBool(int32_t hash) const;

    // The bone's transform from the bone map; null for an unmapped or missing bone.
    Transform* GetBoneTransform(HumanBodyBones bone);

    // Advances every layer by this many seconds (scaled by `speed`) and fires the events passed
    // (from inside an event handler they join the events being fired). AnimSystem advances the
    // animators itself each frame; this is for code that steps one by hand.
    void Evaluate(float deltaSeconds);

    // Seen by a camera: any renderer below the animator is visible. Without renderers it counts
    // as seen unless its own object was told it became invisible.
    bool isVisible() const;
    // Whether culling lets this animator advance now (CullCompletely stops it while unseen).
    bool advancesNow() const;
    const AnimatorController* runtimeController() const { return controller_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameVisible() override { visible_ = true; }
    void OnBecameInvisible() override { visible_ = false; }

private:
    struct StatePlayback {
        int state = -1;
        double time = 0;     // normalized; double so long-running loops keep their precision
        bool fresh = false;  // events exactly at the start time fire on the first advance
    };
    struct LayerPlayback {
        StatePlayback current;
        StatePlayback next;  // state >= 0 during a transition
        float transitionSeconds = 0;
        float transitionElapsed = 0;
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
        float dampVelocity = 0;
    };

    friend class AnimSystem;
    void advance(float deltaSeconds);
    void bindController() const;
    bool ensureBound() const;
    int findStateLayer(std::string_view state, int layer, int& stateIndex) const;
    int findStateLayer(int32_t hash, int layer, int& stateIndex) const;
    template <typename Key>
    int resolveState(const Key& state, int layer, int& stateIndex, const char* action) const;
    void playOnLayer(int layer, int state, float normalizedTime);
    void startTransition(int layer, int state, float seconds, float normalizedTime);
    void advanceState(const AnimatorStateDef& def, StatePlayback& playback, float deltaSeconds);
    void queueEvents(const AnimatorStateDef& def, double from, double to, bool includeFrom);
    AnimatorStateInfo infoFor(int layer, const StatePlayback& playback) const;
    int parameterIndex(std::string_view name, AnimatorParameterType type, const char* op) const;
    int parameterIndex(int32_t hash, AnimatorParameterType type, const char* op) const;
    int checkParameter(int index, AnimatorParameterType type, const char* op) const;
    void setFloatAt(int index, float value, float dampTime, float deltaTime);

    // Read-only views for the runner's get and dump.
    std::string currentStateName() const;
    float currentNormalizedTime() const;
    bool inTransition() const { return IsInTransition(0); }
    void playByName(const std::string& state) { Play(state); }
    void setTriggerByName(const std::string& name) { SetTrigger(name); }

    // Bound lazily, on the first use after `controller` names another asset (reads bind too).
    mutable std::shared_ptr<const AnimatorController> controller_;
    mutable std::string boundName_;
    mutable bool bound_ = false;
    mutable std::vector<LayerPlayback> layers_;
    mutable std::vector<ParameterValue> parameters_;
    struct ExitHook {
        int id = 0;
        std::string state;
        StateExitHook hook;
    };
    std::vector<ExitHook> exitHooks_;
    int nextExitHookId_ = 1;
    void leftState(int layer, int oldState, int newState);
    mutable std::array<Ref<Transform>, kHumanBoneCount> boneCache_{};
    // Renderers below the animator, gathered when culling first asks (and again when one is gone).
    mutable std::vector<Ref<Renderer>> renderers_;
    mutable bool renderersGathered_ = false;
    bool visible_ = true;
};

}  // namespace engine
