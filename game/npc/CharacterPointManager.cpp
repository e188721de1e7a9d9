/*
 * Builds the proxies in Start by cloning the template, binds one to a character or releases it in
 * Add, and lets Update step a single slot per frame. The slot number is the character's ID and
 * indexes both arrays, which Start fills in pairs. DummyCnt is the upper end of Update's sweep and
 * stays -1 until the first registration, so Update does nothing before then.
 */
#include "game/npc/CharacterPointManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/npc/IsRenderedDummy.h"

namespace game {

KV_REGISTER_COMPONENT(CharacterPointManager);

void CharacterPointManager::Reflect(engine::Reflector<CharacterPointManager>& r) {
    r.field("Setumei", &CharacterPointManager::Setumei)
        .field("Dummy", &CharacterPointManager::Dummy)
        .field("DummyObj", &CharacterPointManager::DummyObj)
        .field("m_IsRenderedDummy", &CharacterPointManager::m_IsRenderedDummy)
        .field("DummyCnt", &CharacterPointManager::DummyCnt)
        .field("UpdateCnt", &CharacterPointManager::UpdateCnt);
}

void CharacterPointManager::Awake() {
    instance = this;
}

// Clears the shared instance only if it is still this one, so a manager that dies late does not
// wipe out its successor.
void CharacterPointManager::OnDestroy() {
    if (instance.get() == this) instance = {};
}

void CharacterPointManager::Start() {
    engine::GameObject* original = Dummy.get();
    if (!original) {
        engine::LogError("CharacterPointManager: no proxy template (Dummy) is set");
        return;
    }
    const engine::Vec3 park{0, kParkY, 0};
    for (int i = 0; i < kProxyCount; ++i) {
        engine::GameObject* copy = engine::Engine::Get().Instantiate(*original, park, engine::Quat(1, 0, 0, 0));
        // A failed copy leaves its slot empty; Add and Update check for that.
        if (!copy) continue;
        DummyObj[static_cast<size_t>(i)] = copy;
        m_IsRenderedDummy[static_cast<size_t>(i)] = copy->GetComponent<IsRenderedDummy>();
        copy->SetActive(false);
    }
    original->SetActive(false);
}

// Without a mob, the slot's proxy forgets its character and goes inactive, which also takes it out
// of Update's stepping.
engine::GameObject* CharacterPointManager::Add(engine::GameObject* mob, int gid) {
    if (!mob) {
        if (!InRange(gid)) return nullptr;
        if (IsRenderedDummy* proxy = m_IsRenderedDummy[static_cast<size_t>(gid)].get()) proxy->MobObj = {};
        if (engine::GameObject* proxyObj = DummyObj[static_cast<size_t>(gid)].get()) proxyObj->SetActive(false);
        return nullptr;
    }
    // Stored before the range check, so Update's sweep follows the latest ID even if it has no
    // slot.
    DummyCnt = gid;
    // Slots outside the pool (an ID past the last character, a negative one) register nothing.
    if (!InRange(gid)) return nullptr;
    engine::LogInfo("Dummy{} Add mobObj name{}", gid, mob->name());
    engine::GameObject* proxyObj = DummyObj[static_cast<size_t>(gid)].get();
    IsRenderedDummy* proxy = m_IsRenderedDummy[static_cast<size_t>(gid)].get();
    if (!proxyObj || !proxy) return nullptr;
    proxy->MobObj = mob;
    const engine::Vec3 at = mob->transform().position();
    proxyObj->transform().setPosition(at);
    if (mob->name() == "MobManIsya") engine::LogInfo("{} transform.pos=({}, {}, {})", mob->name(), at.x, at.y, at.z);
    proxyObj->SetActive(true);
    return proxyObj;
}

void CharacterPointManager::Update() {
    if (DummyCnt == -1) return;
    if (InRange(UpdateCnt)) {
        engine::GameObject* proxyObj = DummyObj[static_cast<size_t>(UpdateCnt)].get();
        IsRenderedDummy* proxy = m_IsRenderedDummy[static_cast<size_t>(UpdateCnt)].get();
        if (proxyObj && proxy && proxyObj->activeSelf()) proxy->PositionUpdate();
    }
    // With DummyCnt at 2 the slots run 0, 1, 2, 0; the range test wraps the sweep at the pool's
    // end when DummyCnt lies beyond it.
    ++UpdateCnt;
    if (UpdateCnt > DummyCnt || !InRange(UpdateCnt)) UpdateCnt = 0;
}

}  // namespace game
