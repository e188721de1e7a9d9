// Area visibility: trigger volumes set static flags, and the per-frame step applies each flag to its
// objects once, on the frame after it changed (the mirrors remember what was applied). The same step
// moves the doors that are opening or closing.
#include <array>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/SystemManager.h"
#include "game/npc/DeskObjManager.h"
#include "game/world/DoorOpen.h"
#include "game/world/SusiyaManager.h"

namespace game {

namespace {

// Two per-frame passes share one class: VisibleFlagsApply turns static flags into SetActive calls,
// and DoorAnimeStep walks a packed list of moving doors. VisibleArea only stores a bool looked up
// by name, so a volume can fire repeatedly in a frame and the last value written is the one
// applied. Each apply helper compares a flag with its mirror, switches the objects and then
// updates the mirror, so a steady flag costs a comparison. Shop goods are the exception: they are
// worked through over many frames by a cursor held in a static. ResetAreaStatics returns the flags
// and cursors to their starting values but leaves the mirrors alone.
struct AreaFlag {
    std::string_view name;
    // Points at a static member, so one table serves without a SystemManager instance.
    bool* flag;
};

// The size must match the number of rows. With fewer rows the tail would hold empty names and null
// pointers, and ResetAreaStatics dereferences every entry. The key need not equal the member name:
// BeachWaveUnvisible writes Flag_BeachFar.
const std::array<AreaFlag, 16> kAreaFlags{{
    {"SusiyaNaka", &SystemManager::Visible_SusiyaNaka},
    {"YuenchiShowNaka", &SystemManager::Visible_YuenchiShowNaka},
    {"SchlTukueIsuSet3_2", &SystemManager::Visible_SchlTukueIsuSet3_2},
    {"SchlTukueIsuSet3_1", &SystemManager::Visible_SchlTukueIsuSet3_1},
    {"SchlTukueIsuSet2_2", &SystemManager::Visible_SchlTukueIsuSet2_2},
    {"SchlTukueIsuSet2_1", &SystemManager::Visible_SchlTukueIsuSet2_1},
    {"SchlTukueIsuSet1_2", &SystemManager::Visible_SchlTukueIsuSet1_2},
    {"SchlTukueIsuSet1_1", &SystemManager::Visible_SchlTukueIsuSet1_1},
    {"SchlTukueIsuSetLOD1", &SystemManager::Visible_SchlTukueIsuSetLOD1},
    {"YuenchiAtt", &SystemManager::Visible_YuenchiAtt},
    {"HomeAoiKagu", &SystemManager::Visible_HomeAoiKagu},
    {"HomeBokuKagu", &SystemManager::Visible_HomeBokuKagu},
    {"HomeChildrenKagu", &SystemManager::Visible_HomeChildrenKagu},
    {"YakuzaBiruKagu", &SystemManager::Visible_YakuzaBiruKagu},
    {"BeachWaveUnvisible", &SystemManager::Flag_BeachFar},
    {"SchlPoolCaustic", &SystemManager::Visible_SchlPoolCaustic},
}};

// A shop keeper stays in sight while the player is this close (squared metres).
constexpr float kKeeperNearSq = 800;

// An empty reference is skipped silently. Callers still update their mirror afterwards, so the
// object is not tried again until its flag next changes.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (engine::GameObject* go = obj.get()) go->SetActive(on);
}

// Stays squared to avoid a square root, so limits must be squared too: 800 is a radius of about
// 28.3 metres. A missing object gives 0, which callers read as near.
float DistanceSq(const engine::Vec3& a, const engine::Ref<engine::GameObject>& obj) {
    const engine::GameObject* go = obj.get();
    if (!go) return 0;
    const engine::Vec3 d = go->transform().position() - a;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Applies `flag` to `obj` when it differs from the mirror; true when it changed.
bool ApplyOnChange(bool flag, bool& mirror, const engine::Ref<engine::GameObject>& obj) {
    // While flag and mirror agree the object is left alone, so an active state set by other code
    // lasts until the flag next changes.
    if (flag == mirror) return false;
    SetActive(obj, flag);
    mirror = flag;
    return true;
}

// One goods object per frame gains or loses its rigid body, following the store's interior flag.
void StepGoods(const std::vector<engine::Ref<engine::GameObject>>& goods, int& cursor, bool interiorOn) {
    // The cursor counts the goods at the front of the list already passed for removal. With three
    // goods and the interior off, three calls handle 0, 1 and 2 and leave the cursor at 3;
    // switching on then restores 2, 1 and 0. A flip halfway, at cursor 2, restores only 1 and 0.
    const int count = static_cast<int>(goods.size());
    // The cursor outlives the call while the list may differ in length, so it is clamped before it
    // is used as an index.
    if (cursor > count) cursor = count;
    if (cursor < 0) cursor = 0;
    if (interiorOn && cursor > 0) {
        cursor -= 1;
        engine::GameObject* go = goods[static_cast<size_t>(cursor)].get();
        // The check for an existing body keeps a second one from being added. An empty entry still
        // uses up its frame, because the cursor has already moved.
        if (go && !go->GetComponent<engine::Rigidbody>()) go->AddComponent<engine::Rigidbody>();
        return;
    }
    if (!interiorOn && cursor < count) {
        engine::GameObject* go = goods[static_cast<size_t>(cursor)].get();
        if (engine::Rigidbody* body = go ? go->GetComponent<engine::Rigidbody>() : nullptr)
            engine::Engine::Get().Destroy(body);
        cursor += 1;
    }
}

// Either of the two store flags is enough to show the moths; both must be off to hide them.
void ApplyMoths(SystemManager& sm) {
    const bool wanted = sm.Visible_ConvenienceSyohinCollHit1 || sm.Visible_ConvenienceSyohinCollHit2;
    if (sm.GaVisible == wanted) return;
    engine::GameObject* moths = sm.GaParentObj.get();
    if (!moths) {
        // Recording the wanted state without an object lets the early return above take over on
        // later frames.
        sm.GaVisible = wanted;
        return;
    }
    if (moths->activeSelf() != wanted) moths->SetActive(wanted);
    // The mirror is read back from the object, so it holds the state the object really has.
    sm.GaVisible = moths->activeSelf();
}

// The keeper is always switched on with the interior, but switched off only if beyond the near
// limit and HumanConveniRunaway is false. That choice is made once, on the call that sees the
// change, since the mirror then matches.
void ApplyStoreInterior(SystemManager& sm) {
    const bool on = sm.Visible_ConvenienceSyohinCollHit2;
    if (on == sm.Mesh_ConvenienceTennai_isActive) return;
    SetActive(sm.Mesh_ConvenienceTennai, on);
    sm.Mesh_ConvenienceTennai_isActive = on;
    if (on)
        SetActive(sm.Human_Conveni1, true);
    else if (DistanceSq(sm.cPos, sm.Human_Conveni1) > kKeeperNearSq && !sm.HumanConveniRunaway)
        SetActive(sm.Human_Conveni1, false);
    SetActive(sm.ConvenienceOdenYuge, on);
}

// The room meshes follow the flag directly, while the cook has conditions of his own.
void ApplySushiBar(SystemManager& sm) {
    const bool on = sm.Visible_SusiyaNaka;
    if (on == sm.Mesh_SusiyaNaka_isActive) return;
    const SusiyaManager* bar = SusiyaManager::Instance();
    const bool open = bar && bar->Open;
    // Past the early return the mirror is the opposite of the flag. Switching on therefore leaves
    // just the open test, so a closed or absent bar shows its room without activating the cook.
    // Switching off always starts as true, and the distance test below may cancel it.
    bool switchCook = sm.Mesh_SusiyaNaka_isActive || !on || open;
    if (!on && DistanceSq(sm.cPos, sm.Human_Susiya1) < kKeeperNearSq) switchCook = false;
    if (switchCook) SetActive(sm.Human_Susiya1, on);
    SetActive(sm.Mesh_SusiyaNaka, on);
    SetActive(sm.Mesh_SusiSet, on);
    sm.Mesh_SusiyaNaka_isActive = on;
}

void ApplyPark(SystemManager& sm) {
    // The three ride flags are overwritten from Visible_YuenchiAtt on every call, so setting one
    // directly has no lasting effect.
    sm.Visible_JetCoaster = sm.Visible_FreeFallCage = sm.Visible_CoffeeCupDodai = sm.Visible_YuenchiAtt;
    // The staff have no mirrors and ride on the coaster's change; likewise the boarding platform
    // object below follows the cage.
    if (ApplyOnChange(sm.Visible_JetCoaster, sm.Mesh_JetCoaster_isActive, sm.Mesh_JetCoaster))
        for (const auto& staff : sm.Human_YuenchiStaff) SetActive(staff, sm.Visible_JetCoaster);
    if (ApplyOnChange(sm.Visible_FreeFallCage, sm.Mesh_FreeFallCage_isActive, sm.Mesh_FreeFallCage))
        SetActive(sm.Mesh_FreeFallNoriba, sm.Visible_FreeFallCage);
    ApplyOnChange(sm.Visible_CoffeeCupDodai, sm.Mesh_CoffeeCupDodai_isActive, sm.Mesh_CoffeeCupDodai);
}

}  // namespace

// Names must match exactly, including case, and an unknown name is ignored. Nothing is switched
// here; the new value waits for VisibleFlagsApply.
void SystemManager::VisibleArea(const std::string& AreaName, int /*num*/, bool bl) {
    for (const AreaFlag& area : kAreaFlags) {
        if (area.name != AreaName) continue;
        *area.flag = bl;
        return;
    }
}

// The flags are statics, so each is bound through StaticValue at compile time. The strings are the
// names seen through reflection and must stay in step with whatever looks them up.
void SystemManager::ReflectAreas(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.property("Visible_SchlTukueIsuSet1_1", &S::StaticValue<&S::Visible_SchlTukueIsuSet1_1>)
        .property("Visible_SchlTukueIsuSet1_2", &S::StaticValue<&S::Visible_SchlTukueIsuSet1_2>)
        .property("Visible_SchlTukueIsuSet2_1", &S::StaticValue<&S::Visible_SchlTukueIsuSet2_1>)
        .property("Visible_SchlTukueIsuSet2_2", &S::StaticValue<&S::Visible_SchlTukueIsuSet2_2>)
        .property("Visible_SchlTukueIsuSet3_1", &S::StaticValue<&S::Visible_SchlTukueIsuSet3_1>)
        .property("Visible_SchlTukueIsuSet3_2", &S::StaticValue<&S::Visible_SchlTukueIsuSet3_2>)
        .property("Visible_SchlTukueIsuSetLOD1", &S::StaticValue<&S::Visible_SchlTukueIsuSetLOD1>)
        .property("Visible_SchlTukueIsuSetLOD0Moto", &S::StaticValue<&S::Visible_SchlTukueIsuSetLOD0Moto>)
        .property("Visible_GymDoor", &S::StaticValue<&S::Visible_GymDoor>)
        .property("Visible_SchlPoolCaustic", &S::StaticValue<&S::Visible_SchlPoolCaustic>)
        .property("Visible_ConvenienceSyohinCollHit1", &S::StaticValue<&S::Visible_ConvenienceSyohinCollHit1>)
        .property("Visible_ConvenienceSyohinCollHit2", &S::StaticValue<&S::Visible_ConvenienceSyohinCollHit2>)
        .property("Visible_HomeAoiKagu", &S::StaticValue<&S::Visible_HomeAoiKagu>)
        .property("Visible_HomeBokuKagu", &S::StaticValue<&S::Visible_HomeBokuKagu>)
        .property("Visible_HomeChildrenKagu", &S::StaticValue<&S::Visible_HomeChildrenKagu>)
        .property("Visible_SusiyaNaka", &S::StaticValue<&S::Visible_SusiyaNaka>)
        .property("Visible_YuenchiAtt", &S::StaticValue<&S::Visible_YuenchiAtt>)
        .property("Visible_JetCoaster", &S::StaticValue<&S::Visible_JetCoaster>)
        .property("Visible_FreeFallCage", &S::StaticValue<&S::Visible_FreeFallCage>)
        .property("Visible_CoffeeCupDodai", &S::StaticValue<&S::Visible_CoffeeCupDodai>)
        .property("Visible_Seitokai3F", &S::StaticValue<&S::Visible_Seitokai3F>)
        .property("Visible_Bijutu3F", &S::StaticValue<&S::Visible_Bijutu3F>)
        .property("Visible_Ongaku3F", &S::StaticValue<&S::Visible_Ongaku3F>)
        .property("Visible_Kateika2F", &S::StaticValue<&S::Visible_Kateika2F>)
        .property("Visible_Rika2F", &S::StaticValue<&S::Visible_Rika2F>)
        .property("Visible_PC2F", &S::StaticValue<&S::Visible_PC2F>)
        .property("Visible_Tosyo2F", &S::StaticValue<&S::Visible_Tosyo2F>)
        .property("Visible_Housou1F", &S::StaticValue<&S::Visible_Housou1F>)
        .property("Visible_Koutyou1F", &S::StaticValue<&S::Visible_Koutyou1F>)
        .property("Visible_Syokuin1F", &S::StaticValue<&S::Visible_Syokuin1F>)
        .property("Visible_Hoken1F", &S::StaticValue<&S::Visible_Hoken1F>)
        .property("Visible_GymNaka", &S::StaticValue<&S::Visible_GymNaka>)
        .property("Visible_SchlToire1F", &S::StaticValue<&S::Visible_SchlToire1F>)
        .property("Visible_SchlToire2F", &S::StaticValue<&S::Visible_SchlToire2F>)
        .property("Visible_SchlToire3F", &S::StaticValue<&S::Visible_SchlToire3F>)
        .property("Visible_SchlTyurinCollHits", &S::StaticValue<&S::Visible_SchlTyurinCollHits>)
        .property("Visible_YuenchiShowNaka", &S::StaticValue<&S::Visible_YuenchiShowNaka>)
        .property("Visible_YakuzaBiruKagu", &S::StaticValue<&S::Visible_YakuzaBiruKagu>)
        .property("Flag_BeachFar", &S::StaticValue<&S::Flag_BeachFar>)
        .property("FrameUnvisibleCntKonbiniA", &S::StaticValue<&S::FrameUnvisibleCntKonbiniA>)
        .property("FrameUnvisibleCntKonbiniB", &S::StaticValue<&S::FrameUnvisibleCntKonbiniB>)
        .field("DoorAnimeObj", &S::DoorAnimeObj);
}

// The table covers the flags that VisibleArea can set; the others are listed by hand, so a new
// flag outside the table needs its own line here. Because mirrors keep their values, the next
// VisibleFlagsApply sees the difference and switches off what was on.
void SystemManager::ResetAreaStatics() {
    for (const AreaFlag& area : kAreaFlags) *area.flag = false;
    Visible_SchlTukueIsuSetLOD0Moto = false;
    Visible_GymDoor = false;
    Visible_ConvenienceSyohinCollHit1 = false;
    Visible_ConvenienceSyohinCollHit2 = false;
    Visible_JetCoaster = Visible_FreeFallCage = Visible_CoffeeCupDodai = false;
    Visible_Seitokai3F = Visible_Bijutu3F = Visible_Ongaku3F = false;
    Visible_Kateika2F = Visible_Rika2F = Visible_PC2F = Visible_Tosyo2F = false;
    Visible_Housou1F = Visible_Koutyou1F = Visible_Syokuin1F = Visible_Hoken1F = false;
    Visible_GymNaka = Visible_SchlToire1F = Visible_SchlToire2F = Visible_SchlToire3F = false;
    Visible_SchlTyurinCollHits = {};
    // Zero means that no goods have been passed for removal yet.
    FrameUnvisibleCntKonbiniA = 0;
    FrameUnvisibleCntKonbiniB = 0;
}

void SystemManager::VisibleFlagsApply() {
    // Desk sets, from the third floor down; a set switched on marks the full sets as used.
    struct DeskSet {
        // The flag is a copy taken when the array is built, while the mirror is a reference so
        // that ApplyOnChange updates the real member.
        bool flag;
        bool& mirror;
        const engine::Ref<engine::GameObject>& mesh;
    };
    const std::array<DeskSet, 6> desks{{
        {Visible_SchlTukueIsuSet3_2, Mesh_SchlTukueIsuSet3_2_isActive, Mesh_SchlTukueIsuSet3_2},
        {Visible_SchlTukueIsuSet3_1, Mesh_SchlTukueIsuSet3_1_isActive, Mesh_SchlTukueIsuSet3_1},
        {Visible_SchlTukueIsuSet2_2, Mesh_SchlTukueIsuSet2_2_isActive, Mesh_SchlTukueIsuSet2_2},
        {Visible_SchlTukueIsuSet2_1, Mesh_SchlTukueIsuSet2_1_isActive, Mesh_SchlTukueIsuSet2_1},
        {Visible_SchlTukueIsuSet1_2, Mesh_SchlTukueIsuSet1_2_isActive, Mesh_SchlTukueIsuSet1_2},
        {Visible_SchlTukueIsuSet1_1, Mesh_SchlTukueIsuSet1_1_isActive, Mesh_SchlTukueIsuSet1_1},
    }};
    // ApplyOnChange must come first in the condition, since it does the switching in both
    // directions. The mark is set only on a change to on, and switching a set off does not clear
    // it; ResetAreaStatics does.
    for (const DeskSet& set : desks)
        if (ApplyOnChange(set.flag, set.mirror, set.mesh) && set.flag) Visible_SchlTukueIsuSetLOD0Moto = true;
    ApplyOnChange(Visible_SchlTukueIsuSetLOD1, Mesh_SchlTukueIsuSetLOD1_isActive, Mesh_SchlTukueIsuSetLOD1);

    // The second object has no mirror and relies on the door's change to be switched along with
    // it.
    if (ApplyOnChange(Visible_GymDoor, Mesh_GymDoor_isActive, Mesh_GymDoor))
        SetActive(Mesh_GymNaka1FKaguSyomei, Visible_GymDoor);
    ApplyOnChange(Visible_SchlPoolCaustic, Mesh_SchlPoolCaustic_isActive, SchlPoolCaustic);

    // Both goods lists follow the same flag with separate cursors, so up to two objects change per
    // frame, one from each list.
    StepGoods(Obj_ConSyohinsA, FrameUnvisibleCntKonbiniA, Visible_ConvenienceSyohinCollHit2);
    ApplyMoths(*this);
    StepGoods(Obj_ConSyohinsB, FrameUnvisibleCntKonbiniB, Visible_ConvenienceSyohinCollHit2);
    ApplyStoreInterior(*this);

    ApplyOnChange(Visible_HomeAoiKagu, Mesh_HomeAoiKagu_isActive, Mesh_HomeAoiKagu);
    // The warp runs after the furniture has been switched, on showing as well as on hiding.
    if (ApplyOnChange(Visible_HomeBokuKagu, Mesh_HomeBokuKagu_isActive, Mesh_HomeBokuKagu)) {
        if (DeskObjManager* desks = DeskObjManager::Instance()) desks->WarpDanbelBoku();
    }
    ApplyOnChange(Visible_HomeChildrenKagu, Mesh_HomeChildrenKagu_isActive, Mesh_HomeChildrenKagu);

    ApplySushiBar(*this);
    ApplyPark(*this);
}

// Registering a door twice is harmless while the list is packed: the scan meets the existing entry
// before the first empty slot. If no slot is free, the door is not added.
void SystemManager::DoorAnimeObjSet(DoorOpen* door) {
    if (!door) return;
    const engine::Ref<DoorOpen> ref(door);
    for (auto& slot : DoorAnimeObj) {
        if (slot == ref) return;
        if (!slot) {
            slot = ref;
            return;
        }
    }
}

void SystemManager::DoorAnimeObjDestory(DoorOpen* door) {
    if (!door) return;
    const engine::Ref<DoorOpen> ref(door);
    for (size_t i = 0; i < DoorAnimeObj.size(); ++i) {
        if (!(DoorAnimeObj[i] == ref)) continue;
        // Later doors move down one place so that order is kept and no gap forms: A, B, C, empty
        // becomes A, C, empty, empty when B leaves. The last slot is then cleared, as the shift
        // would otherwise leave a full list's final door in it twice.
        for (size_t j = i; j + 1 < DoorAnimeObj.size(); ++j) DoorAnimeObj[j] = DoorAnimeObj[j + 1];
        DoorAnimeObj.back() = nullptr;
        return;
    }
}

// Packs the live doors to the front in their existing order: A, empty, C becomes A, C, empty. The
// kept index never passes i, so no unread slot is overwritten.
void SystemManager::DoorAnimeObjNullCheck() {
    size_t kept = 0;
    for (size_t i = 0; i < DoorAnimeObj.size(); ++i) {
        if (!DoorAnimeObj[i]) continue;
        if (kept != i) DoorAnimeObj[kept] = DoorAnimeObj[i];
        ++kept;
    }
    // Slots past the kept ones may still hold doors that were copied forward, and would be
    // duplicates if left.
    for (size_t i = kept; i < DoorAnimeObj.size(); ++i) DoorAnimeObj[i] = nullptr;
}

void SystemManager::DoorAnimeStep() {
    // A door destroyed while listed would end the list early; drop such slots first.
    DoorAnimeObjNullCheck();
    size_t i = 0;
    while (i < DoorAnimeObj.size()) {
        DoorOpen* door = DoorAnimeObj[i].get();
        // The list is packed, so the first empty slot marks its end.
        if (!door) return;
        door->DoorAnime();
        // A door that removed itself has let the next one move up into its slot: step that one too.
        if (DoorAnimeObj[i].get() == door) ++i;
    }
}

}  // namespace game
