/*
 * Drives the character maker's item lists and the highlights that mark the chosen item and colour.
 * Each avatar keeps its own item per tab and a colour per item, and TabOf gathers pointers to that
 * state so the same few helpers serve clothing, hair, glasses, accessories and eyes. The Change
 * methods move highlights and store choices, the Show methods open one list and set up camera and
 * colour windows through CharaMakeManager. That manager's CharaNum decides which avatar is meant,
 * so it has to be set before these methods run.
 */
#include "game/charamake/CharaMakeCanvasManager.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "game/charamake/CharaMakeManager.h"
#include "game/ui/AdManager.h"

namespace game {

KV_REGISTER_COMPONENT(CharaMakeCanvasManager);

namespace {

// Asks for the state in the hierarchy, so a list under a hidden parent counts as not shown, as
// does an unset one.
bool Shown(const engine::Ref<engine::GameObject>& list) {
    const engine::GameObject* go = list.get();
    return go && go->activeInHierarchy();
}

// Out-of-range indices are ignored on purpose: a stored colour of -1 means no swatch, and callers
// pass it straight in.
void SetShown(const CharaMakeCanvasManager::Highlights& list, int i, bool shown) {
    if (i < 0 || static_cast<size_t>(i) >= list.size()) return;
    if (engine::GameObject* go = list[i].get(); go && go->activeSelf() != shown) go->SetActive(shown);
}

// Cleared first so that collecting again adds no duplicates. The order found matters, because
// BUttonAdsMarkRefresh uses a mark's position as its item number.
void CollectMarks(const engine::Ref<engine::GameObject>& list, CharaMakeCanvasManager::Marks& out, bool inactiveToo) {
    out.clear();
    const engine::GameObject* go = list.get();
    if (!go) return;
    std::vector<ButtonAdsPlay*> found;
    go->GetComponentsInChildren(found, inactiveToo);
    for (ButtonAdsPlay* mark : found) out.emplace_back(mark);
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
        .field("ClothButtons", &C::ClothButtons)
        .field("HairButtons", &C::HairButtons)
        .field("Setumei_SpecialAttack", &C::Setumei_SpecialAttack)
        .field("Setumei_NoWeapons", &C::Setumei_NoWeapons)
        .field("Setumei_AttackPower", &C::Setumei_AttackPower)
        .field("Setumei_JumpPower", &C::Setumei_JumpPower)
        .field("Setumei_MoveSpeed", &C::Setumei_MoveSpeed)
        .field("Setumei_PistolUp", &C::Setumei_PistolUp)
        .field("marksClothBoy", &C::marksClothBoy)
        .field("marksClothGirl", &C::marksClothGirl)
        .field("marksHairBoy", &C::marksHairBoy)
        .field("marksHairGirl", &C::marksHairGirl)
        .field("marksGlasses", &C::marksGlasses)
        .field("marksAcce", &C::marksAcce)
        .field("CameraPosBoy", &C::CameraPosBoy)
        .field("CameraPosGirl", &C::CameraPosGirl)
        .field("CameraPosBoyFace", &C::CameraPosBoyFace)
        .field("CameraPosGirlFace", &C::CameraPosGirlFace)
        .field("ButtonSelect", &C::ButtonSelect)
        .field("ButtonIndex", &C::ButtonIndex)
        .field("ClothingSelect_Male", &C::ClothingSelect_Male)
        .field("ClothingSelect_Female", &C::ClothingSelect_Female)
        .field("ClothingSelect", &C::ClothingSelect)
        .field("ClothingIndex", &C::ClothingIndex)
        .field("ClothingColorIndex", &C::ClothingColorIndex)
        .field("HairSelect_Male", &C::HairSelect_Male)
        .field("HairSelect_Female", &C::HairSelect_Female)
        .field("HairSelect", &C::HairSelect)
        .field("HairIndex", &C::HairIndex)
        .field("HairColorIndex", &C::HairColorIndex)
        .field("GlassesSelect", &C::GlassesSelect)
        .field("GlassesIndex", &C::GlassesIndex)
        .field("GlassesColorIndex", &C::GlassesColorIndex)
        .field("AcceSelect", &C::AcceSelect)
        .field("AcceIndex", &C::AcceIndex)
        .field("AcceColorIndex", &C::AcceColorIndex)
        .field("EyeSelect", &C::EyeSelect)
        .field("EyeIndex", &C::EyeIndex)
        .field("EyeColorIndex", &C::EyeColorIndex)
        .field("ColorSelect", &C::ColorSelect)
        .field("CurrentCharacterIndex", &C::CurrentCharacterIndex)
        .field("GenderImages", &C::GenderImages)
        .method("ShowCloth", &C::ShowCloth)
        .method("ShowHair", &C::ShowHair)
        .method("ShowGlasses", &C::ShowGlasses)
        .method("ShowAcce", &C::ShowAcce)
        .method("ShowEye", &C::ShowEye)
        .method("ChangeButton", &C::ChangeButton)
        .method("ChangeClothing", &C::ChangeClothing)
        .method("ChangeHair", &C::ChangeHair)
        .method("ChangeGlasses", &C::ChangeGlasses)
        .method("ChangeAcce", &C::ChangeAcce)
        .method("ChangeEye", &C::ChangeEye)
        .method("ChangeColor", &C::ChangeColor)
        .method("ChangeGender", &C::ChangeGender);
}

void CharaMakeCanvasManager::Awake() {
    // Makes this object reachable through the static instance.
    instance = engine::Ref<CharaMakeCanvasManager>(this);
    // The clothing lists are searched with their hidden items; the others only among shown ones.
    CollectMarks(scroll_ClothBoy, marksClothBoy, true);
    CollectMarks(scroll_ClothGirl, marksClothGirl, true);
    CollectMarks(scroll_HairBoy, marksHairBoy, false);
    CollectMarks(scroll_HairGirl, marksHairGirl, false);
    CollectMarks(scroll_Glass, marksGlasses, false);
    CollectMarks(scroll_Acce, marksAcce, false);
}

void CharaMakeCanvasManager::Start() {
    // When both avatars share one list object it is not switched off here; otherwise the girl's
    // list is the one left open.
    if (engine::GameObject* boy = scroll_ClothBoy.get(); boy && scroll_ClothBoy != scroll_ClothGirl) boy->SetActive(false);
    if (engine::GameObject* girl = scroll_ClothGirl.get()) girl->SetActive(true);
    CharaMakeManager* maker = CharaMakeManager::Instance();
    if (maker) maker->LoadUnLock();
    // Comes after LoadUnLock so that the marks show the loaded lock states; 1 picks the girl's
    // list, the one just opened.
    BUttonAdsMarkRefresh("Cloth", 1);
    // Row 0 is male and row 1 female, matching the value of Avatar(), which TabOf uses as the
    // index.
    ClothingSelect = {ClothingSelect_Male, ClothingSelect_Female};
    HairSelect = {HairSelect_Male, HairSelect_Female};
    // The maker may run without the game's services (started in its own scene): no advert then.
    if (AdManager* ads = engine::Engine::Get().FindObjectOfType<AdManager>()) ads->PlayNative();
}

// Only CharaNum 0 is avatar 0; any other number, or no maker at all, gives 1. The result is
// therefore a valid index into the two-avatar tables.
int CharaMakeCanvasManager::Avatar() const {
    const CharaMakeManager* maker = CharaMakeManager::Instance();
    return maker && maker->CharaNum == 0 ? 0 : 1;
}

// The returned pointers lead into this object's own fields, so writing through them changes the
// stored choice. Clothing and hair have a highlight table per avatar, while glasses, accessories
// and eyes share one table and keep only the chosen indices per avatar. Any tab number outside 0
// to 3 is taken as eyes, so callers that accept outside numbers check them first.
CharaMakeCanvasManager::Tab CharaMakeCanvasManager::TabOf(int tab, int a) {
    switch (tab) {
        case 0:
            return {&ClothingSelect[a], &ClothingIndex[a], &ClothingColorIndex[a]};
        case 1:
            return {&HairSelect[a], &HairIndex[a], &HairColorIndex[a]};
        case 2:
            return {&GlassesSelect, &GlassesIndex[a], &GlassesColorIndex[a]};
        case 3:
            return {&AcceSelect, &AcceIndex[a], &AcceColorIndex[a]};
        default:
            return {&EyeSelect, &EyeIndex[a], &EyeColorIndex[a]};
    }
}

// Looks up the colour remembered for that item and switches its swatch. All tabs use the same
// ColorSelect table, so the swatch of the old item must go off before another comes on.
void CharaMakeCanvasManager::ShowColorOf(const Tab& t, int item, bool shown) {
    if (item < 0 || item >= kColorItems) return;
    SetShown(ColorSelect, (*t.colors)[item], shown);
}

// Takes a 0-based item number and does nothing when it is already chosen. Going from item 2 with
// colour 4 to item 5 with colour 1 turns off highlight 2 and swatch 4, stores 5, then turns on
// highlight 5 and swatch 1.
void CharaMakeCanvasManager::MoveItem(const Tab& t, int index, const char* what) {
    if (index == *t.selected) return;
    // An item past the highlight table moves no highlight (as written it reads past the table).
    if (index < 0 || static_cast<size_t>(index) >= t.highlights->size()) {
        engine::LogWarning("CharaMakeCanvasManager: {} {} has no highlight; the highlights stay", what, index);
        return;
    }
    // The old item and its swatch are hidden while selected still names them; after the assignment
    // below that index is gone.
    SetShown(*t.highlights, *t.selected, false);
    ShowColorOf(t, *t.selected, false);
    *t.selected = index;
    SetShown(*t.highlights, index, true);
    ShowColorOf(t, index, true);
}

// Colours arrive 1-based and are stored 0-based: index 3 stores 2 and lights swatch 2. Index 0
// stores -1, which lights none. The colour belongs to the chosen item, so without a valid item
// there is nowhere to keep it.
void CharaMakeCanvasManager::MoveColor(const Tab& t, int index) {
    const int k = *t.selected;
    if (k < 0 || k >= kColorItems || index == (*t.colors)[k] + 1) return;
    SetShown(ColorSelect, (*t.colors)[k], false);
    (*t.colors)[k] = index - 1;
    SetShown(ColorSelect, index - 1, true);
}

// After a switch: the other avatar's highlight goes, the current one's (its own stored value) comes.
void CharaMakeCanvasManager::MoveItemFromOther(int tab, int index) {
    // The avatar has already been switched at this point, so 1 - Avatar() is the one just left.
    const Tab other = TabOf(tab, 1 - Avatar());
    const int shift = tab == 4 ? 1 : 0;  // eyes are 1-based
    // Equal choices need no change, since both avatars use the same table here. For eyes, a stored
    // 3 on the other avatar equals an incoming 4.
    if (index == *other.selected + shift) return;
    // Only the display changes; the stored choices of both avatars stay, so switching back brings
    // the earlier one up again.
    SetShown(*other.highlights, *other.selected, false);
    SetShown(*other.highlights, index - shift, true);
}

// The colour counterpart of MoveItemFromOther: k is the other avatar's item and tells which swatch
// is still lit, while index is the current avatar's colour, 1-based. Unlike MoveColor it stores
// nothing.
void CharaMakeCanvasManager::MoveColorFromOther(int tab, int index) {
    const Tab other = TabOf(tab, 1 - Avatar());
    const int k = *other.selected;
    if (k < 0 || k >= kColorItems || index == (*other.colors)[k] + 1) return;
    SetShown(ColorSelect, (*other.colors)[k], false);
    SetShown(ColorSelect, index - 1, true);
}

// Tab numbers are the same everywhere: 0 clothing, 1 hair, 2 glasses, 3 accessories, 4 eyes.
void CharaMakeCanvasManager::ChangeClothing(int index) {
    MoveItem(TabOf(0, Avatar()), index, "clothing");
}
void CharaMakeCanvasManager::ChangeHair(int index) {
    MoveItem(TabOf(1, Avatar()), index, "hair");
}
void CharaMakeCanvasManager::ChangeGlasses(int index) {
    MoveItem(TabOf(2, Avatar()), index, "glasses");
}
void CharaMakeCanvasManager::ChangeAcce(int index) {
    MoveItem(TabOf(3, Avatar()), index, "accessory");
}

// Does the work of MoveItem for numbers that start at 1: eye 1 is highlight 0 and is stored as 0.
// The range test therefore refuses 0 and allows the table's size itself.
void CharaMakeCanvasManager::ChangeEye(int index) {
    const Tab t = TabOf(4, Avatar());
    if (index == *t.selected + 1) return;
    if (index < 1 || static_cast<size_t>(index - 1) >= t.highlights->size()) {
        engine::LogWarning("CharaMakeCanvasManager: eye colour {} has no highlight; the highlights stay", index);
        return;
    }
    SetShown(*t.highlights, *t.selected, false);
    ShowColorOf(t, *t.selected, false);
    *t.selected = index - 1;
    SetShown(*t.highlights, index - 1, true);
    ShowColorOf(t, index - 1, true);
}

void CharaMakeCanvasManager::ChangeClothingColor(int index) {
    MoveColor(TabOf(0, Avatar()), index);
}
void CharaMakeCanvasManager::ChangeHairColor(int index) {
    MoveColor(TabOf(1, Avatar()), index);
}
void CharaMakeCanvasManager::ChangeGlassesColor(int index) {
    MoveColor(TabOf(2, Avatar()), index);
}
void CharaMakeCanvasManager::ChangeAcceColor(int index) {
    MoveColor(TabOf(3, Avatar()), index);
}
void CharaMakeCanvasManager::ChangeEyeColor(int index) {
    MoveColor(TabOf(4, Avatar()), index);
}

// Applies the colour to whichever tab is open. The range test is needed because TabOf would take a
// stray ButtonIndex for the eye tab.
void CharaMakeCanvasManager::ChangeColor(int index) {
    if (ButtonIndex < 0 || ButtonIndex > 4) return;
    MoveColor(TabOf(ButtonIndex, Avatar()), index);
}

void CharaMakeCanvasManager::ChangeClothingColor_ChangeGender(int index) {
    MoveColorFromOther(0, index);
}
void CharaMakeCanvasManager::ChangeHairColor_ChangeGender(int index) {
    MoveColorFromOther(1, index);
}
void CharaMakeCanvasManager::ChangeGlasses_ChangeGender(int index) {
    MoveItemFromOther(2, index);
}
void CharaMakeCanvasManager::ChangeGlassesColor_ChangeGender(int index) {
    MoveColorFromOther(2, index);
}
void CharaMakeCanvasManager::ChangeAcce_ChangeGender(int index) {
    MoveItemFromOther(3, index);
}
void CharaMakeCanvasManager::ChangeAcceColor_ChangeGender(int index) {
    MoveColorFromOther(3, index);
}
void CharaMakeCanvasManager::ChangeEye_ChangeGender(int index) {
    MoveItemFromOther(4, index);
}
void CharaMakeCanvasManager::ChangeEyeColor_ChangeGender(int index) {
    MoveColorFromOther(4, index);
}

// Brings the open tab's highlights in line after the avatar has changed. It reads the new avatar's
// stored item and colour, then lets the helpers remove what the other avatar left lit.
void CharaMakeCanvasManager::ChangeGender() {
    const int a = Avatar();
    const Tab t = TabOf(ButtonIndex, a);
    const int k = *t.selected;
    // Turned into the 1-based form the colour methods expect. An item without a colour slot gives
    // 0, which removes the old swatch and lights no new one.
    const int color = k >= 0 && k < kColorItems ? (*t.colors)[k] + 1 : 0;
    switch (ButtonIndex) {
        case 0:
            // The new avatar's own table already has this item lit, so the call ends at the
            // equality test; only the swatch, shared by both avatars, has to move.
            ChangeClothing(k);
            ChangeClothingColor_ChangeGender(color);
            break;
        case 1:
            ChangeHair(k);
            ChangeHairColor_ChangeGender(color);
            break;
        case 2:
            ChangeGlasses_ChangeGender(k);
            ChangeGlassesColor_ChangeGender(color);
            break;
        case 3:
            ChangeAcce_ChangeGender(k);
            ChangeAcceColor_ChangeGender(color);
            break;
        default:
            // Eye numbers are 1-based, so the stored index goes up by one; the shift in
            // MoveItemFromOther takes it off again.
            ChangeEye_ChangeGender(k + 1);
            ChangeEyeColor_ChangeGender(color);
            break;
    }
    // Image 0 belongs to avatar 0 and image 1 to avatar 1; a shorter list is accepted.
    for (int n = 0; n < 2 && static_cast<size_t>(n) < GenderImages.size(); ++n)
        if (engine::Image* image = GenderImages[n].get()) image->setEnabled(n == a);
}

void CharaMakeCanvasManager::ChangeButton(int index) {
    if (index == ButtonIndex || index < 0 || index > 4) return;
    const int a = Avatar();
    const Tab before = TabOf(ButtonIndex, a);
    // The old tab's swatch has to go before the new tab's comes, or a colour common to both would
    // be lit and then hidden again.
    ShowColorOf(before, *before.selected, false);
    SetShown(ButtonSelect, ButtonIndex, false);
    ButtonIndex = index;
    SetShown(ButtonSelect, index, true);
    const Tab now = TabOf(index, a);
    ShowColorOf(now, *now.selected, true);
    const CharaMakeManager* maker = CharaMakeManager::Instance();
    // CurrentCharacterIndex remembers the avatar the highlights were last drawn for, so the switch
    // is carried out at the next change of tab. ChangeGender works on ButtonIndex and must come
    // after its update.
    if (maker && CurrentCharacterIndex != maker->CharaNum) {
        ChangeGender();
        CurrentCharacterIndex = maker->CharaNum;
    }
}

// Chooses a mark list together with the matching lock query, so one loop serves all four kinds.
// CharaNum matters only for clothing and hair. A name other than the three tested falls to
// accessories.
void CharaMakeCanvasManager::BUttonAdsMarkRefresh(const std::string& ButtonName, int CharaNum) {
    const CharaMakeManager* maker = CharaMakeManager::Instance();
    if (!maker) return;
    const bool boy = CharaNum == 0;
    const Marks* marks = &marksAcce;
    bool (CharaMakeManager::*locked)(int) const = &CharaMakeManager::GetisLockAcce;
    if (ButtonName == "Cloth") {
        marks = boy ? &marksClothBoy : &marksClothGirl;
        locked = &CharaMakeManager::GetisLockCloth;
    } else if (ButtonName == "Hair") {
        marks = boy ? &marksHairBoy : &marksHairGirl;
        locked = &CharaMakeManager::GetisLockHair;
    } else if (ButtonName == "Glasses") {
        marks = &marksGlasses;
        locked = &CharaMakeManager::GetisLockGlasses;
    }
    // Mark k gets the lock state of item k, which holds only while the collected order matches the
    // item numbers.
    for (size_t k = 0; k < marks->size(); ++k)
        if (ButtonAdsPlay* mark = (*marks)[k].get()) mark->SetPlayMark((maker->*locked)(static_cast<int>(k)));
}

// Restores which entries of a clothing or hair list are visible; a name other than "Cloth" means
// hair.
void CharaMakeCanvasManager::ButtonRefresh(const std::string& ButtonName, int CharaNum) {
    const bool boy = CharaNum == 0;
    const engine::Ref<engine::GameObject>& list =
        ButtonName == "Cloth" ? (boy ? scroll_ClothBoy : scroll_ClothGirl) : (boy ? scroll_HairBoy : scroll_HairGirl);
    const engine::GameObject* go = list.get();
    if (!go) return;
    for (engine::Transform* child : go->transform().children()) {
        engine::GameObject& item = child->gameObject();
        // Only direct children with a button are items; other objects in the list keep their
        // state.
        if (!item.GetComponent<engine::Button>()) continue;
        const bool skip = item.name().find("Skip") != std::string::npos;
        // Equality means the state is wrong, either visible though to be skipped or hidden though
        // wanted. An item named with "Skip" that is active gets switched off, and one already off
        // is left alone.
        if (item.activeSelf() == skip) item.SetActive(!skip);
    }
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

// Leaves the wanted list untouched in the loop, so a list that is already open is not closed and
// reopened. An empty reference matches no list and closes all seven.
void CharaMakeCanvasManager::ShowOnly(const engine::Ref<engine::GameObject>& list) {
    for (const auto* other : {&scroll_ClothBoy, &scroll_ClothGirl, &scroll_HairBoy, &scroll_HairGirl, &scroll_Glass,
                              &scroll_Acce, &scroll_Eye}) {
        if (engine::GameObject* go = other->get(); go && *other != list) go->SetActive(false);
    }
    if (engine::GameObject* go = list.get()) go->SetActive(true);
}

void CharaMakeCanvasManager::ShowCloth() {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    // Without a maker the girl's list opens and nothing more is set up.
    ShowOnly(maker && maker->CharaNum == 0 ? scroll_ClothBoy : scroll_ClothGirl);
    if (!maker) return;
    maker->CameraTargetToBody();
    maker->ShowColor(false);
    maker->ShowEyeMate(false);
    ButtonRefresh("Cloth", maker->CharaNum);
    BUttonAdsMarkRefresh("Cloth", maker->CharaNum);
    maker->ClothColorWindowRedraw();
}

void CharaMakeCanvasManager::ShowHair() {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    ShowOnly(maker && maker->CharaNum == 0 ? scroll_HairBoy : scroll_HairGirl);
    if (!maker) return;
    // Hair opens with the colour window, whereas clothing, glasses and accessories start with it
    // closed.
    maker->ShowColor(true);
    maker->EditingMaterialSetHair(true);
    maker->CameraTargetToFace();
    maker->ShowEyeMate(false);
    ButtonRefresh("Hair", maker->CharaNum);
    BUttonAdsMarkRefresh("Hair", maker->CharaNum);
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
    // The mark name is told from the list itself, so the two callers pass only their list and
    // their colour check.
    BUttonAdsMarkRefresh(list == scroll_Glass ? "Glasses" : "Acce", maker->CharaNum);
    // The colour check comes last because ShowColor(false) above would otherwise undo what it
    // decides.
    maker->AbilitySetumeiReset();
    (maker->*checkColours)();
}

void CharaMakeCanvasManager::ShowGlasses() {
    ShowPartList(scroll_Glass, &CharaMakeManager::CheckGlassesMate);
}

void CharaMakeCanvasManager::ShowAcce() {
    ShowPartList(scroll_Acce, &CharaMakeManager::CheckAcceMate);
}

// Eyes are chosen through the maker's eye window instead of a scroll list, so the empty reference
// closes every list, scroll_Eye included.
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
