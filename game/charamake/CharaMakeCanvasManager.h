#pragma once
// The character maker's screens: which list is open, the tab bar, the selection highlights of the items
// and their colours per avatar, the lock marks of items a reward video unlocks, the notes on a costume's
// abilities and the gender images. The maker asks it which list is open; without it (a scene with no
// maker screens) the maker's operations still change the avatar and record nothing.
//
// Tabs: 0 clothing, 1 hair, 2 glasses, 3 hair accessory, 4 eyes. Items are 0-based, except eyes (1-based);
// colours are 1-based (colour button c keeps index c - 1).
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ui/ButtonAdsPlay.h"

namespace game {

class CharaMakeManager;

class CharaMakeCanvasManager : public engine::Component {
    KV_COMPONENT(CharaMakeCanvasManager, engine::Component)
public:
    static constexpr int kColorItems = 20;  // items per avatar and tab that keep a colour choice
    using Highlights = std::vector<engine::Ref<engine::GameObject>>;
    using Marks = std::vector<engine::Ref<ButtonAdsPlay>>;
    using ColorIndex = std::array<std::array<int, kColorItems>, 2>;

    static void Reflect(engine::Reflector<CharaMakeCanvasManager>& r);
    static CharaMakeCanvasManager* Instance() { return instance.get(); }

    // Sets the instance and collects the lock marks of the lists.
    void Awake() override;
    // Opens on the girl's clothing, reads the stored locks and lays the highlights out.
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
    // The lock marks of a list ("Cloth", "Hair", "Glasses", anything else: accessories) for an avatar.
    void BUttonAdsMarkRefresh(const std::string& ButtonName, int CharaNum);
    // In the avatar's clothing ("Cloth") or hair list: buttons named with "Skip" hidden, the others shown.
    void ButtonRefresh(const std::string& ButtonName, int CharaNum);

    void ChangeButton(int index);
    void ChangeClothing(int index);
    void ChangeHair(int index);
    void ChangeGlasses(int index);
    void ChangeAcce(int index);
    void ChangeEye(int index);
    void ChangeClothingColor(int index);
    void ChangeHairColor(int index);
    void ChangeGlassesColor(int index);
    void ChangeAcceColor(int index);
    void ChangeEyeColor(int index);
    void ChangeColor(int index);
    // Lays the highlights out for the avatar that has just become current.
    void ChangeGender();
    void ChangeClothingColor_ChangeGender(int index);
    void ChangeHairColor_ChangeGender(int index);
    void ChangeGlasses_ChangeGender(int index);
    void ChangeGlassesColor_ChangeGender(int index);
    void ChangeAcce_ChangeGender(int index);
    void ChangeAcceColor_ChangeGender(int index);
    void ChangeEye_ChangeGender(int index);
    void ChangeEyeColor_ChangeGender(int index);

    engine::Ref<engine::GameObject> scroll_ClothBoy;
    engine::Ref<engine::GameObject> scroll_ClothGirl;
    engine::Ref<engine::GameObject> scroll_HairBoy;
    engine::Ref<engine::GameObject> scroll_HairGirl;
    engine::Ref<engine::GameObject> scroll_Glass;
    engine::Ref<engine::GameObject> scroll_Acce;
    engine::Ref<engine::GameObject> scroll_Eye;
    Highlights ClothButtons;
    Highlights HairButtons;
    engine::Ref<engine::GameObject> Setumei_SpecialAttack;
    engine::Ref<engine::GameObject> Setumei_NoWeapons;
    engine::Ref<engine::GameObject> Setumei_AttackPower;
    engine::Ref<engine::GameObject> Setumei_JumpPower;
    engine::Ref<engine::GameObject> Setumei_MoveSpeed;
    engine::Ref<engine::GameObject> Setumei_PistolUp;
    Marks marksClothBoy, marksClothGirl, marksHairBoy, marksHairGirl, marksGlasses, marksAcce;
    engine::Ref<engine::Transform> CameraPosBoy, CameraPosGirl, CameraPosBoyFace, CameraPosGirlFace;
    Highlights ButtonSelect;
    int ButtonIndex = 0;
    Highlights ClothingSelect_Male, ClothingSelect_Female;
    std::array<Highlights, 2> ClothingSelect{};
    std::array<int, 2> ClothingIndex{};
    ColorIndex ClothingColorIndex{};
    Highlights HairSelect_Male, HairSelect_Female;
    std::array<Highlights, 2> HairSelect{};
    std::array<int, 2> HairIndex{};
    ColorIndex HairColorIndex{};
    Highlights GlassesSelect;
    std::array<int, 2> GlassesIndex{};
    ColorIndex GlassesColorIndex{};
    Highlights AcceSelect;
    std::array<int, 2> AcceIndex{};
    ColorIndex AcceColorIndex{};
    Highlights EyeSelect;
    std::array<int, 2> EyeIndex{};
    ColorIndex EyeColorIndex{};
    Highlights ColorSelect;
    int CurrentCharacterIndex = 1;
    std::vector<engine::Ref<engine::Image>> GenderImages;

private:
    // One tab's selection: its highlights for an avatar, the selected item and the colour table.
    struct Tab {
        const Highlights* highlights;
        int* selected;
        std::array<int, kColorItems>* colors;
    };
    Tab TabOf(int tab, int avatar);
    int Avatar() const;
    // The colour highlight of an item's stored colour (nothing for an item past the colour table).
    void ShowColorOf(const Tab& t, int item, bool shown);
    void MoveItem(const Tab& t, int index, const char* what);
    void MoveColor(const Tab& t, int index);
    void MoveItemFromOther(int tab, int index);
    void MoveColorFromOther(int tab, int index);
    void ShowOnly(const engine::Ref<engine::GameObject>& list);
    void ShowPartList(const engine::Ref<engine::GameObject>& list, void (CharaMakeManager::*checkColours)());

    static inline engine::Ref<CharaMakeCanvasManager> instance;
};

}  // namespace game
