#pragma once
// The character's event hub: events raised and handled by name on one object (or globally), with
// zero to three arguments. A handler runs only when its argument types match the raised ones; one
// that takes other arguments is a fault, reported once per listener type and event name.
//
// Handlers of one object and name run in the order they were registered, synchronously inside
// ExecuteEvent. The respawn relies on this order (the controller wakes before input, camera, death
// ability and health hear "OnRespawn"), so never sort or reorder the lists.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game::PlayerRig {

class EventHandler : public engine::EngineSystem {
public:
    int order() const override { return engine::kOrderEventHub; }
    // Identifies a registration: the listening component and its method, or a token for a free function.
    struct Key {
        uint64_t listener = 0;
        bool token = false;
        unsigned char method[16] = {};
        bool operator==(const Key& o) const;
    };

    // A member of a component: unregistered with the same component and method.
    template <typename C, typename... A>
    static void RegisterEvent(engine::GameObject* obj, std::string_view name, C* listener, void (C::*fn)(A...)) {
        if (!listener) return;
        engine::Ref<C> ref(listener);
        auto call = [ref, fn](const std::decay_t<A>&... args) {
            if (C* self = ref.get()) (self->*fn)(args...);
        };
        Add(obj, name, MakeKey(listener, fn), typeid(void (*)(std::decay_t<A>...)),
            std::function<void(const std::decay_t<A>&...)>(call), engine::Ref<engine::Component>(listener));
    }
    template <typename C, typename... A>
    static void UnregisterEvent(engine::GameObject* obj, std::string_view name, C* listener, void (C::*fn)(A...)) {
        if (listener) Remove(obj, name, MakeKey(listener, fn));
    }
    // A free function; the returned token unregisters it.
    template <typename... A>
    static uint64_t RegisterEvent(engine::GameObject* obj, std::string_view name, std::function<void(const A&...)> fn) {
        Key key;
        key.listener = NextToken();
        key.token = true;
        Add(obj, name, key, typeid(void (*)(A...)), std::move(fn), {});
        return key.listener;
    }
    static void UnregisterEvent(engine::GameObject* obj, std::string_view name, uint64_t token);

    // Calls the handlers registered under the name on the object (a null object: the global ones).
    template <typename... A>
    static void ExecuteEvent(engine::GameObject* obj, std::string_view name, const A&... args) {
        using Fn = std::function<void(const std::decay_t<A>&...)>;
        List* list = Find(obj, name);
        if (!list) return;
        const std::type_index sig = typeid(void (*)(std::decay_t<A>...));
        Run(*list, sig, [&](const Handler& h) { (*static_cast<const Fn*>(h.fn.get()))(args...); });
    }

    // Forgets every handler on the object (its owner is going away).
    static void ClearObject(engine::GameObject* obj);
    // Handlers registered on the object under the name (tests and the runner's checks).
    static int HandlerCount(engine::GameObject* obj, std::string_view name);

private:
    struct Handler {
        Key key;
        std::type_index sig = typeid(void);
        std::shared_ptr<const void> fn;
        engine::Ref<engine::Component> owner;  // null for free functions
        bool hasOwner = false;
        bool removed = false;
    };
    struct List {
        std::string name;
        std::vector<std::unique_ptr<Handler>> handlers;
        int running = 0;
        bool dirty = false;
    };
    struct ObjectEvents {
        std::vector<std::unique_ptr<List>> lists;
    };

    template <typename C, typename F>
    static Key MakeKey(C* listener, F fn) {
        static_assert(sizeof(F) <= sizeof(Key::method));
        Key k;
        k.listener = listener->instanceId();
        std::memcpy(k.method, &fn, sizeof(F));
        return k;
    }
    template <typename F>
    static void Add(engine::GameObject* obj, std::string_view name, const Key& key, std::type_index sig,
                    std::function<F> fn, engine::Ref<engine::Component> owner) {
        auto h = std::make_unique<Handler>();
        h->key = key;
        h->sig = sig;
        h->fn = std::make_shared<const std::function<F>>(std::move(fn));
        h->hasOwner = owner != nullptr;
        h->owner = owner;
        AddHandler(obj, name, std::move(h));
    }
    template <typename Call>
    static void Run(List& list, std::type_index sig, Call&& call) {
        ++list.running;
        // By index: handlers registered while running join the end of this very call.
        for (size_t i = 0; i < list.handlers.size(); ++i) {
            const Handler& h = *list.handlers[i];
            if (h.removed) continue;
            if (h.hasOwner && !h.owner) continue;
            if (h.sig != sig) {
                ReportMismatch(list, h);
                continue;
            }
            call(h);
        }
        EndRun(list);
    }

    static void ReportMismatch(const List& list, const Handler& h);
    static EventHandler* Hub();
    static uint64_t NextToken();
    static void AddHandler(engine::GameObject* obj, std::string_view name, std::unique_ptr<Handler> h);
    static void Remove(engine::GameObject* obj, std::string_view name, const Key& key);
    static List* Find(engine::GameObject* obj, std::string_view name);
    static void EndRun(List& list);
    static void DropList(engine::GameObject* obj, List* list);

    std::unordered_map<uint64_t, ObjectEvents> objects_;
    uint64_t nextToken_ = 1;
};

}  // namespace game::PlayerRig
