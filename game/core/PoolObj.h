#pragma once
// A static pool of sleeping scene objects of one component type, reused last in, first out. New
// members are copies of a template object. T is the deriving component type itself; it supplies
// Init (on every take) and Sleep (on every return), and declares KV_COMPONENT(T, engine::Component).
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace game {

template <typename T>
class PoolObj : public engine::Component {
public:
    virtual void Init() = 0;
    virtual void Sleep() = 0;

    static void SetOriginal(engine::GameObject* origin) { mOriginal = engine::Ref<engine::GameObject>(origin); }

    // A member ready for use: the last one returned, else (the pool empty, or its members destroyed
    // while they slept) a new copy of the template; null without a template.
    static T* Create() {
        T* member = Pop();
        if (!member) member = CloneOriginal();
        if (!member) return nullptr;
        member->Init();
        return member;
    }

    // The member on top of the pool; members destroyed while they slept are skipped.
    static T* Pop() {
        while (!mObjPool.empty()) {
            T* member = mObjPool.back().get();
            mObjPool.pop_back();
            if (member) return member;
        }
        return nullptr;
    }

    static void Pool(T* obj) {
        if (!obj) return;
        obj->Sleep();
        mObjPool.push_back(engine::Ref<T>(obj));
    }

    // Forgets the sleeping members; they are not destroyed.
    static void Clear() { mObjPool.clear(); }
    static size_t PooledCount() { return mObjPool.size(); }

private:
    static T* CloneOriginal() {
        engine::GameObject* origin = mOriginal.get();
        if (!origin) {
            engine::LogError("{}: the pool has no template object", T::StaticType().name());
            return nullptr;
        }
        engine::GameObject* copy = engine::Instantiate(*origin);
        T* member = copy ? copy->GetComponent<T>() : nullptr;
        if (!member)
            engine::LogError("{}: the pool's template carries no {}", T::StaticType().name(), T::StaticType().name());
        return member;
    }

    static inline engine::Ref<engine::GameObject> mOriginal;
    static inline std::vector<engine::Ref<T>> mObjPool;
};

}  // namespace game
