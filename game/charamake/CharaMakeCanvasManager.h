#pragma once
// The character maker's screens: which list is open and the notes on a costume's abilities. The maker
// asks it which list is open and shows the notes through it; without it (a scene with no maker screens)
// the maker's operations still change the avatar and record nothing.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharaMakeManager;

class CharaMakeCanvasManager : public engine::Component {
    KV_COMPONENT(CharaMakeCanvasManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CharaMakeCanvasManager>& r);
    static CharaMakeCanvasManager* Instance() { return instance.get(); }

    void Awake() override { instance = engine::Ref<CharaMakeCanvasManager>(this); }
    // The stored item locks are read when the screens start, a stored avatar or not.
    void Start() override;

    // Either avatar's clothing (hair) list is shown.
    bool isActiveCanvasCloth() const;
    bool isActiveCanvasHair() const;
    bool isActiveCanvasGlasses() const;
    bool isActiveCanvasAcce() const;
    // Open one list (the current avatar's for clothing and hair) and hide the others.
    void ShowCloth();
    void ShowHair();
    void ShowGlasses();
    void ShowAcce();
    void ShowEye();

    engine::Ref<engine::GameObject> scroll_ClothBoy;
    engine::Ref<engine::GameObject> scroll_ClothGirl;
    engine::Ref<engine::GameObject> scroll_HairBoy;
    engine::Ref<engine::GameObject> scroll_HairGirl;
    engine::Ref<engine::GameObject> scroll_Glass;
    engine::Ref<engine::GameObject> scroll_Acce;
    engine::Ref<engine::GameObject> scroll_Eye;
    engine::Ref<engine::GameObject> Setumei_SpecialAttack;
    engine::Ref<engine::GameObject> Setumei_NoWeapons;
    engine::Ref<engine::GameObject> Setumei_AttackPower;
    engine::Ref<engine::GameObject> Setumei_JumpPower;
    engine::Ref<engine::GameObject> Setumei_MoveSpeed;
    engine::Ref<engine::GameObject> Setumei_PistolUp;

private:
    void ShowOnly(const engine::Ref<engine::GameObject>& list);
    void ShowPartList(const engine::Ref<engine::GameObject>& list, void (CharaMakeManager::*checkColours)());

    static inline engine::Ref<CharaMakeCanvasManager> instance;
};

}  // namespace game
