/*
 * Gives components their state flags, hooks and calls by name, and builds the type record the
 * engine works from. KV_REGISTER_COMPONENT makes that record during static initialisation: Create
 * copies the base's entries, works out which hooks T overrides, then lets T::Reflect add its own.
 * Later a typed Invoke turns a member pointer into a registered name, and Reflector::Call turns
 * the stored bytes back into a member pointer and calls it. Engine reads and writes the private
 * flags to move a component through Awake, OnEnable and Start.
 */
#pragma once
// A component is a piece of behaviour or data on a GameObject. The engine calls only the hooks
// a type overrides; hooks run on the main thread in the fixed order of the frame.
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;

namespace detail {
// Declared ahead because the friend declaration in KV_COMPONENT uses a qualified name, which must
// already be known.
template <typename T>
constexpr uint32_t OverriddenHooks();
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    // Supplied by KV_COMPONENT. A class that leaves the macro out either stays abstract or reports
    // the type of its base.
    virtual const ComponentType& type() const = 0;

    // Dereferences owner_ without a test, so it may be called only once the component is attached.
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;
    // Used while building scenes and copies: no hooks run.
    void setEnabledForBuild(bool on) { enabled_ = on; }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent() const;

    // Calls by name on this component, on scaled time (the real-time flavour counts unscaled time).
    void Invoke(std::string_view method, float delay);
    void InvokeRealtime(std::string_view method, float delay);
    void InvokeRepeating(std::string_view method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(std::string_view method);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view method) const;
    // Typed forms, so the compiler checks the name: Invoke(&Type::Method, delay). The method must
    // be registered for calls by name (its Reflect lists it).
    template <typename C>
    void Invoke(void (C::*method)(), float delay) {
        // The pointer is looked up first and the call then goes through the form by name, so both
        // forms share one queue and can cancel each other's calls. An unregistered method is
        // reported and nothing is queued.
        if (const MethodInfo* m = registeredMethod(method)) Invoke(m->name, delay);
    }
    template <typename C>
    void InvokeRealtime(void (C::*method)(), float delay) {
        if (const MethodInfo* m = registeredMethod(method)) InvokeRealtime(m->name, delay);
    }
    template <typename C>
    void InvokeRepeating(void (C::*method)(), float delay, float rate) {
        if (const MethodInfo* m = registeredMethod(method)) InvokeRepeating(m->name, delay, rate);
    }
    template <typename C>
    void CancelInvoke(void (C::*method)()) {
        if (const MethodInfo* m = registeredMethod(method)) CancelInvoke(m->name);
    }
    template <typename C>
    bool IsInvoking(void (C::*method)()) const {
        const MethodInfo* m = registeredMethod(method);
        // An unregistered method counts as not pending, after its report.
        return m && IsInvoking(m->name);
    }
    // Calls the named method on every component of this object that has it.
    void SendMessage(std::string_view method, const Value& arg = {}) const;

    // Routines run the first step now and then once per frame (or as they wait) until they end,
    // their object is deactivated or this component is destroyed.
    RoutineId StartCoroutine(Routine routine);
    // Returns an empty id when the name is unknown, the method returns no routine or the argument
    // does not convert.
    RoutineId StartCoroutine(std::string_view method, const Value& arg = {});
    void StopCoroutine(RoutineId id);
    void StopCoroutine(std::string_view method);
    void StopAllCoroutines();

    // Lifecycle hooks.
    virtual void Awake() {}
    // Runs at each activation, in a pair with OnDisable: onEnableCalled_ prevents two in a row of
    // either.
    virtual void OnEnable() {}
    // Runs once in the component's life, before it is first listed for the frame hooks.
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    // Skipped for a component whose Awake stage was never reached.
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnGUI() {}

private:
    template <typename C>
    const MethodInfo* registeredMethod(void (C::*method)()) const {
        static_assert(std::is_base_of_v<Component, C>, "a typed call names a member of a component");
        // Compares the bytes of the member pointer with those kept at registration, so it finds
        // the method whatever name it was registered under.
        const MethodInfo* m = type().findMethod(method);
        if (!m) reportUnregistered();
        return m;
    }
    void reportUnregistered() const;

    friend class Engine;
    friend class GameObject;
    // Not owned: the GameObject holds its components and deletes them.
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    // Set just before Awake would run, even for a type that does not override it.
    bool awoken_ = false;
    bool started_ = false;
    // A handle to this component waits in the start queue, so enabling it again must not add a
    // second one.
    bool startQueued_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran and OnDisable has not
    // One bit per phase, 1 << phase. A bit has to be cleared when the component leaves that list,
    // or it could not be listed again.
    uint32_t listedPhases_ = 0;   // phase lists this component sits in
};

// In a component class: KV_COMPONENT(Type, BaseType). In its source: KV_REGISTER_COMPONENT(Type).
#define KV_COMPONENT(T, B)                                                \
    friend class ::engine::ComponentType;                                 \
    template <typename>                                                   \
    friend constexpr uint32_t(::engine::detail::OverriddenHooks)();       \
                                                                          \
public:                                                                   \
    using Base = B;                                                       \
    static ::engine::ComponentType& StaticType();                         \
    const ::engine::ComponentType& type() const override { return StaticType(); } \
                                                                          \
private:

// The function-local static registers the type on first use, so a base is registered before its
// subclass whatever the order of the source files. The constant at the end forces that first use
// during static initialisation, even if nothing else names the type.
#define KV_REGISTER_COMPONENT(T)                                                    \
    ::engine::ComponentType& T::StaticType() {                                      \
        static ::engine::ComponentType& t = ::engine::ComponentType::Create<T>(#T); \
        return t;                                                                   \
    }                                                                               \
    [[maybe_unused]] static const bool kv_component_registered_##T = (T::StaticType(), true)

namespace detail {

// The type of &T::Hook names the class that declares the member, so it equals the Component form
// only if neither T nor a base in between overrides the hook. A class that overrides just Start
// (4) and Update (8) gets the mask 12. A hook must keep its exact signature, since another one
// would also count as different.
template <typename T>
constexpr uint32_t OverriddenHooks() {
    uint32_t h = 0;
    auto add = [&h](bool overridden, Hook hook) {
        if (overridden) h |= static_cast<uint32_t>(hook);
    };
    add(!std::is_same_v<decltype(&T::Awake), void (Component::*)()>, Hook::Awake);
    add(!std::is_same_v<decltype(&T::OnEnable), void (Component::*)()>, Hook::OnEnable);
    add(!std::is_same_v<decltype(&T::Start), void (Component::*)()>, Hook::Start);
    add(!std::is_same_v<decltype(&T::Update), void (Component::*)()>, Hook::Update);
    add(!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>, Hook::FixedUpdate);
    add(!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>, Hook::LateUpdate);
    add(!std::is_same_v<decltype(&T::OnDisable), void (Component::*)()>, Hook::OnDisable);
    add(!std::is_same_v<decltype(&T::OnDestroy), void (Component::*)()>, Hook::OnDestroy);
    add(!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>, Hook::OnTriggerEnter);
    add(!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>, Hook::OnTriggerStay);
    add(!std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>, Hook::OnTriggerExit);
    add(!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(const Collision&)>,
        Hook::OnCollisionEnter);
    add(!std::is_same_v<decltype(&T::OnCollisionStay), void (Component::*)(const Collision&)>,
        Hook::OnCollisionStay);
    add(!std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(const Collision&)>,
        Hook::OnCollisionExit);
    add(!std::is_same_v<decltype(&T::OnBecameVisible), void (Component::*)()>, Hook::OnBecameVisible);
    add(!std::is_same_v<decltype(&T::OnBecameInvisible), void (Component::*)()>, Hook::OnBecameInvisible);
    add(!std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>, Hook::OnGUI);
    return h;
}

template <typename T>
const ComponentType* RefTargetOf() {
    return &T::StaticType();
}

}  // namespace detail

template <typename T>
ComponentType& ComponentType::Create(const char* name) {
    auto* t = new ComponentType();  // lives for the whole program, like the type itself
    t->name_ = name;
    // The base's entries are copied before T adds its own, so the order of execution is inherited
    // unless Reflect sets another. A direct child of Component starts empty.
    if constexpr (!std::is_same_v<typename T::Base, Component>) {
        const ComponentType& base = T::Base::StaticType();
        t->base_ = &base;
        t->fields_ = base.fields_;
        t->methods_ = base.methods_;
        t->order_ = base.order_;
    }
    t->hooks_ = detail::OverriddenHooks<T>();
    // An abstract type keeps a null factory, which isAbstract tests and for which create returns
    // null.
    if constexpr (!std::is_abstract_v<T>) t->create_ = []() -> Component* { return new T(); };
    // Indexes the inherited methods now, because Reflect may add none and the index would then
    // stay empty.
    t->rebuildIndex();
    Reflector<T> r(*t);
    T::Reflect(r);
    Register(t);
    return *t;
}

// R, B and A are fixed when the method is registered, so one plain function pointer type can serve
// methods of different signatures.
template <typename T>
template <typename R, typename B, typename... A>
bool Reflector<T>::Call(Component* self, const unsigned char* raw, const Value& arg, Routine* started,
                        std::string& error) {
    R (B::*fn)(A...);
    // The bytes were copied from a pointer of this same type in Reflector::method, so copying them
    // back restores it.
    std::memcpy(&fn, raw, sizeof(fn));
    B* obj = static_cast<B*>(self);
    if constexpr (sizeof...(A) == 0) {
        (void)arg;
        (void)error;
        if constexpr (std::is_same_v<R, Routine>) {
            Routine r = (obj->*fn)();
            // Without a place to put it, the routine is dropped and not started.
            if (started) *started = std::move(r);
        } else {
            (obj->*fn)();
        }
    } else {
        using Arg = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
        Arg value{};
        // Conversion comes before the call, so a bad argument leaves the component untouched.
        if (!detail::ConvertArg(arg, value, error)) return false;
        if constexpr (std::is_same_v<R, Routine>) {
            Routine r = (obj->*fn)(value);
            if (started) *started = std::move(r);
        } else {
            (obj->*fn)(value);
        }
    }
    return true;
}

}  // namespace engine
