#include "game/world/ParticleManager.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/ParticleSystem.h"
#include "game/character/CharacterStatus.h"
#include "game/core/SettingManager.h"
#include "game/world/EffectAnime.h"
#include "game/world/ParticleRemoverOnActiveFalse.h"

namespace game {

KV_ENUM(game::ParticleManager::Ptype, "Heart", "Anger", "Fun", "ArrowUp", "ArrowDown", "FaceSmile", "FaceAngry", "ZZZ",
        "Fire", "Blush", "Yuge", "Charm", "AttackSpark", "Sphere1", "SparkSmoke1");

KV_REGISTER_COMPONENT(ParticleManager);

namespace {

constexpr float kSphereLift = 1.0f / 3.0f;

bool Has(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

bool HasAny(std::string_view name, std::initializer_list<std::string_view> words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return Has(name, w); });
}

bool Begins(std::string_view name, std::string_view word) {
    return name.substr(0, word.size()) == word;
}

void Restart(engine::GameObject& effect) {
    if (auto* ps = effect.GetComponent<engine::ParticleSystem>()) {
        ps->Stop();
        ps->Play();
    }
}

}  // namespace

void ParticleManager::Reflect(engine::Reflector<ParticleManager>& r) {
    using P = ParticleManager;
    r.field("Heart", &P::Heart)
        .field("Anger", &P::Anger)
        .field("Fun", &P::Fun)
        .field("ArrowUp", &P::ArrowUp)
        .field("ArrowDown", &P::ArrowDown)
        .field("MarkFaceSmile", &P::MarkFaceSmile)
        .field("MarkFaceAngry", &P::MarkFaceAngry)
        .field("ZZZ", &P::ZZZ)
        .field("Fire", &P::Fire)
        .field("Blush", &P::Blush)
        .field("Yuge", &P::Yuge)
        .field("Shower", &P::Shower)
        .field("AttackSpark", &P::AttackSpark)
        .field("SparkSmoke1", &P::SparkSmoke1)
        .field("EffectCharm", &P::EffectCharm)
        .field("SphereEffect", &P::SphereEffect)
        .field("Pool_ZZZ", &P::Pool_ZZZ)
        .field("Pool_Fun", &P::Pool_Fun)
        .field("Pool_Yuge", &P::Pool_Yuge)
        .field("Pool_Blush", &P::Pool_Blush)
        .field("Pool_SparkSmoke1", &P::Pool_SparkSmoke1)
        .field("Max", &P::Max)
        .field("MaxBlush", &P::MaxBlush)
        .field("MaxSparkSmoke1", &P::MaxSparkSmoke1)
        .field("cntZZZ", &P::cntZZZ)
        .field("cntFun", &P::cntFun)
        .field("cntYuge", &P::cntYuge)
        .field("cntBlush", &P::cntBlush)
        .field("cntSparkSmoke1", &P::cntSparkSmoke1)
        .field("SphereEffectObj", &P::SphereEffectObj)
        .field("CharmShown", &P::CharmShown)
        .field("SparksShown", &P::SparksShown)
        .field("LastSpark", &P::LastSpark)
        .field("LastMark", &P::LastMark);
}

void ParticleManager::Awake() {
    instance = engine::Ref<ParticleManager>(this);
    const SettingManager* settings = SettingManager::Instance();
    if (settings && settings->MemorySave) MaxSparkSmoke1 = kMemorySaveSparkSmoke;
    ReservePools();
}

void ParticleManager::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

// A request on a full pool then moves an entry and allocates nothing.
void ParticleManager::ReservePools() {
    for (auto* pool : {&Pool_ZZZ, &Pool_Fun, &Pool_Yuge}) pool->reserve(static_cast<size_t>(std::max(Max, 0)));
    Pool_Blush.reserve(static_cast<size_t>(std::max(MaxBlush, 0)));
    Pool_SparkSmoke1.reserve(static_cast<size_t>(std::max(MaxSparkSmoke1, 0)));
    attackSparks_.reserve(static_cast<size_t>(std::max(Max, 0)));
}

// ---- Pools ----

ParticleManager::PoolRef ParticleManager::PoolOf(Ptype type) {
    switch (type) {
        case Ptype::ZZZ:
            return {Pool_ZZZ, cntZZZ, Max, Max, ZZZ, type};
        case Ptype::Fun:
            return {Pool_Fun, cntFun, Max, Max, Fun, type};
        case Ptype::Yuge:
            // The steam cycles over all entries but the last, which stays where it was first put.
            return {Pool_Yuge, cntYuge, Max, Max - 1, Yuge, type};
        case Ptype::Blush:
            return {Pool_Blush, cntBlush, MaxBlush, MaxBlush, Blush, type};
        case Ptype::AttackSpark:
            return {attackSparks_, cntAttackSpark_, Max, Max, AttackSpark, type};
        default:
            return {Pool_SparkSmoke1, cntSparkSmoke1, MaxSparkSmoke1, MaxSparkSmoke1, SparkSmoke1, Ptype::SparkSmoke1};
    }
}

const engine::GameObject* ParticleManager::Template(const engine::Ref<engine::GameObject>& source, Ptype type) {
    const engine::GameObject* original = source.get();
    if (original) return original;
    const auto bit = static_cast<size_t>(type);
    if (!warned_.test(bit)) {
        warned_.set(bit);
        const char* name = engine::TypeOf<Ptype>().enumName(static_cast<int64_t>(type));
        engine::LogWarning("ParticleManager: no effect template for {}; its requests show nothing", name ? name : "?");
    }
    return nullptr;
}

engine::GameObject* ParticleManager::Take(const PoolRef& pool, engine::Transform* parent) {
    const engine::GameObject* original = Template(pool.source, pool.type);
    if (!original || pool.limit < 1) return nullptr;
    engine::GameObject* parentObject = parent ? &parent->gameObject() : nullptr;
    if (static_cast<int>(pool.entries.size()) < pool.limit) {
        engine::GameObject* made = engine::Instantiate(*original, parentObject);
        pool.entries.emplace_back(made);
        return made;
    }
    if (pool.cursor < 0 || pool.cursor >= static_cast<int>(pool.entries.size())) pool.cursor = 0;
    engine::Ref<engine::GameObject>& entry = pool.entries[static_cast<size_t>(pool.cursor)];
    const int next = pool.cursor + 1;
    pool.cursor = next >= pool.wrapAt ? 0 : next;
    if (pool.type == Ptype::SparkSmoke1) engine::LogInfo("cntSparkSmoke1 {}", pool.cursor);
    engine::GameObject* effect = entry.get();
    if (!effect) {
        // Its carrier took it along when it was removed: this turn makes it anew.
        effect = engine::Instantiate(*original, parentObject);
        entry = engine::Ref<engine::GameObject>(effect);
        return effect;
    }
    effect->transform().SetParent(parent, false);
    return effect;
}

// ---- Requests ----

void ParticleManager::MakeParticle(engine::GameObject* chara, Ptype type, bool RemoverFlag) {
    if (!chara) return;
    if (chara->GetComponent<CharacterStatus>()) {
        OnCharacter(*chara, type, RemoverFlag);
    } else {
        OnObject(*chara, type, RemoverFlag);
    }
}

void ParticleManager::OnCharacter(engine::GameObject& chara, Ptype type, bool RemoverFlag) {
    switch (type) {
        case Ptype::Charm:
            ShowCharm(chara);
            return;
        case Ptype::Blush:
            ShowBlush(chara);
            return;
        case Ptype::ZZZ: {
            const CharacterStatus* status = chara.GetComponent<CharacterStatus>();
            engine::Transform* head = status->Headtrm ? status->Headtrm.get() : &chara.transform();
            if (engine::GameObject* mark = Take(PoolOf(type), head)) Place(*mark, type, RemoverFlag);
            return;
        }
        default:
            return;
    }
}

void ParticleManager::OnObject(engine::GameObject& chara, Ptype type, bool RemoverFlag) {
    switch (type) {
        case Ptype::Fun:
        case Ptype::ZZZ:
        case Ptype::Yuge:
            if (engine::GameObject* mark = Take(PoolOf(type), &chara.transform())) Place(*mark, type, RemoverFlag);
            return;
        case Ptype::Sphere1:
            ShowSphere(chara);
            return;
        default:
            return;
    }
}

void ParticleManager::Place(engine::GameObject& effect, Ptype type, bool RemoverFlag) {
    effect.transform().setLocalPosition(engine::Vec3(0, 0, 0));
    effect.transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    if (type == Ptype::ZZZ && !RemoverFlag)
        if (auto* remover = effect.GetComponent<ParticleRemoverOnActiveFalse>()) engine::Destroy(remover);
    effect.SetActive(true);
    LastMark = engine::Ref<engine::GameObject>(&effect);
}

void ParticleManager::ShowCharm(engine::GameObject& chara) {
    ++CharmShown;
    const engine::GameObject* original = Template(EffectCharm, Ptype::Charm);
    if (!original) return;
    engine::GameObject* effect = engine::Instantiate(*original, nullptr);
    effect->SetActive(true);
    if (auto* rise = effect->GetComponent<EffectAnime>()) rise->StartAnime(&chara.transform());
}

void ParticleManager::ShowBlush(engine::GameObject& chara) {
    const CharacterStatus* status = chara.GetComponent<CharacterStatus>();
    engine::Transform* head = status->Headtrm ? status->Headtrm.get() : &chara.transform();
    engine::Transform* face = head->Find("face");
    engine::GameObject* blush = Take(PoolOf(Ptype::Blush), face ? face : head);
    if (!blush) return;
    engine::Transform& t = blush->transform();
    t.setLocalPosition(GetBlushPos(chara.name()));
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    t.setLocalScale(GetBlushScale(chara.name()));
    blush->SetActive(true);
    LastMark = engine::Ref<engine::GameObject>(blush);
}

void ParticleManager::ShowSphere(const engine::GameObject& chara) {
    if (!SphereEffectObj) {
        const engine::GameObject* original = Template(SphereEffect, Ptype::Sphere1);
        if (!original) return;
        SphereEffectObj = engine::Ref<engine::GameObject>(engine::Instantiate(*original, nullptr));
    }
    engine::GameObject* sphere = SphereEffectObj.get();
    sphere->transform().setPosition(chara.transform().position() + engine::Vec3(0, kSphereLift, 0));
    sphere->SetActive(true);
    Restart(*sphere);
}

void ParticleManager::MakeParticle(Ptype type, const engine::Vec3& position, const engine::Quat& rotation) {
    ++SparksShown;
    // Every kind but the swings' hit spark is shown as the shots' spark smoke.
    engine::GameObject* effect = Take(PoolOf(type == Ptype::AttackSpark ? type : Ptype::SparkSmoke1), nullptr);
    if (!effect) return;
    LastSpark = engine::Ref<engine::GameObject>(effect);
    effect->transform().setPosition(position);
    effect->transform().setRotation(rotation);
    // Shown again from its start.
    effect->SetActive(false);
    effect->SetActive(true);
    if (auto* ps = effect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

// ---- Blush placement ----

engine::Vec3 ParticleManager::GetBlushPos(const std::string& cname) {
    const std::string_view n(cname);
    if (Has(n, "OstrelVina")) return {0, 0.036f, -0.0131f};
    if (Has(n, "MobGirl")) return {0, 0.036f, -0.0185f};
    if (Has(n, "cafe_tenin")) return {0, 0.0274f, -0.0133f};
    if (HasAny(n, {"AMI", "YUMI", "EMI", "MAMI"})) return {0, 0.059f, -0.005f};
    if (Has(n, "Player") && HasAny(n, {"2_", "Girl", "sorane"})) return {0, 0.0095f, 0};
    if (Begins(n, "MobManIsya")) return {0, 0.012f, 0.0235f};
    if (Has(n, "TeskelChild")) return {0, -0.009f, -0.024f};
    if (Has(n, "GirlChild")) return {0, -0.0174f, -0.0325f};
    if (Has(n, "nekoS")) return {0, -0.0085f, 0.067f};
    if (HasAny(n, {"KeikanMan", "TemoBrasken"})) return {0, 0.0073f, 0.0227f};
    if (Has(n, "Teddy")) return {0, 0.052f, -0.011f};
    if (Has(n, "taiiku_otoko")) return {0, 0.0019f, 0.021f};
    if (HasAny(n, {"Ikemen", "Player"})) return {0, 0.0219f, -0.0005f};
    if (Begins(n, "Man_") || Begins(n, "MobBoy")) return {0, 0.0019f, 0.0163f};
    if (Has(n, "sorane")) return {0, 0.0561f, 0};
    return {0, 0.0073f, 0.0227f};
}

engine::Vec3 ParticleManager::GetBlushScale(const std::string& cname) {
    return Has(cname, "Teddy") ? engine::Vec3(3, 2, 2) : engine::Vec3(0.9f, 0.9f, 0.9f);
}

}  // namespace game
