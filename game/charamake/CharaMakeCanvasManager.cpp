#include "game/charamake/CharaMakeCanvasManager.h"

#include "game/charamake/CharaMakeManager.h"

namespace game {

KV_REGISTER_COMPONENT(CharaMakeCanvasManager);

namespace {

bool Shown(const engine::Ref<engine::GameObject>& list) {
    const engine::GameObject* go = list.get();
    return go && go->activeInHierarchy();
}

}  // namespace

void CharaMakeCanvasManager::Reflect(engine::Reflector<CharaMakeCanvasManager>& r) {
    using C = CharaMakeCanvasManager;
    r.field("scroll_ClothBoy", &C::scroll_ClothBoy)
        .field("scroll_ClothGirl", &C::scroll_ClothGirl)
        .field("scroll_HairBoy", &C::scroll_HairBoy)
        .field("scroll_HairGirl", &C::scroll_HairGirl)
        .field("scroll_Glass", &C::scroll_Glass)
        .field("scroll_Acce", &C::scroll_Acce)
        .field("scroll_Eye", &C::scroll_Eye)
        .field("Setumei_SpecialAttack", &C::Setumei_SpecialAttack)
        .field("Setumei_NoWeapons", &C::Setumei_NoWeapons)
        .field("Setumei_AttackPower", &C::Setumei_AttackPower)
        .field("Setumei_JumpPower", &C::Setumei_JumpPower)
        .field("Setumei_MoveSpeed", &C::Setumei_MoveSpeed)
        .field("Setumei_PistolUp", &C::Setumei_PistolUp)
        .method("ShowCloth", &C::ShowCloth)
        .method("ShowHair", &C::ShowHair)
        .method("ShowGlasses", &C::ShowGlasses)
        .method("ShowAcce", &C::ShowAcce)
        .method("ShowEye", &C::ShowEye);
}

void CharaMakeCanvasManager::Start() {
    if (CharaMakeManager* maker = CharaMakeManager::Instance()) maker->LoadUnLock();
}

bool CharaMakeCanvasManager::isActiveCanvasCloth() const {
    return Shown(scroll_ClothBoy) || Shown(scroll_ClothGirl);
}

bool CharaMakeCanvasManager::isActiveCanvasHair() const {
    return Shown(scroll_HairBoy) || Shown(scroll_HairGirl);
}

bool CharaMakeCanvasManager::isActiveCanvasGlasses() const {
    return Shown(scroll_Glass);
}

bool CharaMakeCanvasManager::isActiveCanvasAcce() const {
    return Shown(scroll_Acce);
}

void CharaMakeCanvasManager::ShowOnly(const engine::Ref<engine::GameObject>& list) {
    for (const auto* other : {&scroll_ClothBoy, &scroll_ClothGirl, &scroll_HairBoy, &scroll_HairGirl, &scroll_Glass,
                              &scroll_Acce, &scroll_Eye}) {
        if (engine::GameObject* go = other->get(); go && *other != list) go->SetActive(false);
    }
    if (engine::GameObject* go = list.get()) go->SetActive(true);
}

void CharaMakeCanvasManager::ShowCloth() {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    ShowOnly(maker && maker->CharaNum == 0 ? scroll_ClothBoy : scroll_ClothGirl);
    if (!maker) return;
    maker->CameraTargetToBody();
    maker->ShowColor(false);
    maker->ShowEyeMate(false);
    maker->ClothColorWindowRedraw();
}

void CharaMakeCanvasManager::ShowHair() {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    ShowOnly(maker && maker->CharaNum == 0 ? scroll_HairBoy : scroll_HairGirl);
    if (!maker) return;
    maker->ShowColor(true);
    maker->EditingMaterialSetHair(true);
    maker->CameraTargetToFace();
    maker->ShowEyeMate(false);
    maker->AbilitySetumeiReset();
}

// Glasses and accessories: one list for both avatars, the colour list as the worn part allows.
void CharaMakeCanvasManager::ShowPartList(const engine::Ref<engine::GameObject>& list,
                                          void (CharaMakeManager::*checkColours)()) {
    ShowOnly(list);
    CharaMakeManager* maker = CharaMakeManager::Instance();
    if (!maker) return;
    maker->CameraTargetToFace();
    maker->ShowColor(false);
    maker->ShowEyeMate(false);
    maker->AbilitySetumeiReset();
    (maker->*checkColours)();
}

void CharaMakeCanvasManager::ShowGlasses() {
    ShowPartList(scroll_Glass, &CharaMakeManager::CheckGlassesMate);
}

void CharaMakeCanvasManager::ShowAcce() {
    ShowPartList(scroll_Acce, &CharaMakeManager::CheckAcceMate);
}

void CharaMakeCanvasManager::ShowEye() {
    ShowOnly({});
    CharaMakeManager* maker = CharaMakeManager::Instance();
    if (!maker) return;
    maker->CameraTargetToFace();
    maker->EditingMaterialSetEye();
    maker->ShowEyeMate(true);
    maker->ShowColor(false);
    maker->AbilitySetumeiReset();
}

}  // namespace game
