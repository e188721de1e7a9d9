/*
 * Builds and dresses the avatars, records the chosen parts, colours, patterns, names and locks,
 * and moves them to and from the store. CharaNum picks the avatar that part changes and placements
 * work on, and instantiated models stay in per-avatar grids for reuse. Awake prepares paths and
 * lock defaults; Start creates the colour tables, builds the base body and only then loads the
 * record onto it. A part change caches the new model, parents it to head or face, places it and
 * records its number. For the hand-over to the world, MakeRig_Ready detaches the faces before
 * MakeRig attaches them to playable bodies.
 */
#include "game/charamake/CharaMakeManager.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/host/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/store/SaveStore.h"
#include "game/character/CharacterStatus.h"
#include "game/charamake/CharaMakeCanvasManager.h"
#include "game/charamake/CharaMakeRigManager.h"
#include "game/charamake/InputManager.h"
#include "game/core/Localize.h"
#include "game/charamake/CharaMakePlacement.h"
#include "game/charamake/MaterialChangeColorInfo.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/ui/CanvasSystemMassageManager.h"
#include "game/world/CameraLookAtTargetFreeze.h"

KV_ENUM(game::CharaMakeManager::Type, "None", "Cloth", "Face", "Hair", "Glasses", "HairAcce");

namespace game {

KV_REGISTER_COMPONENT(CharaMakeManager);

void CharaMakeManager::ValueList::Reflect(engine::RecordReflector<ValueList>& r) {
    r.field("List", &ValueList::List);
}

// The registered strings are the names callers use, and some differ from the member behind them,
// such as "ChangeClothing" for ChangeClothingByNum. The cast on "Save" picks the overload that
// writes a record to the store; the one without arguments only copies numbers to the game
// settings.
void CharaMakeManager::Reflect(engine::Reflector<CharaMakeManager>& r) {
    using M = CharaMakeManager;
    // The two-dimensional tables are exposed through functions that return copies as rows, so
    // changing a returned value does not change the maker's table.
    r.field("CharaNum", &M::CharaNum)
        .field("Cname", &M::Cname)
        .field("CnameChange", &M::CnameChange)
        .field("Slot", &M::Slot)
        .field("ClothNum", &M::ClothNum)
        .field("FaceNum", &M::FaceNum)
        .field("HairNum", &M::HairNum)
        .field("GlassesNum", &M::GlassesNum)
        .field("HairAcceNum", &M::HairAcceNum)
        .field("HairColor", &M::HairColor)
        .field("AcceNum", &M::AcceNum)
        .field("EyeColorNum", &M::EyeColorNum)
        .property("ClothMateColorBoy", &M::ClothMateColorBoyRows)
        .property("ClothMateColorGirl", &M::ClothMateColorGirlRows)
        .property("HairMateColorBoy", &M::HairMateColorBoyRows)
        .property("HairMateColorGirl", &M::HairMateColorGirlRows)
        .property("GlassMateColor", &M::GlassMateColorRows)
        .property("AcceMateColor", &M::AcceMateColorRows)
        .property("MateUVOffsetNum", &M::MateUVOffsetNumRows)
        .field("LockHairBoy", &M::LockHairBoy)
        .field("LockHairGirl", &M::LockHairGirl)
        .field("LockClothingBoy", &M::LockClothingBoy)
        .field("LockClothingGirl", &M::LockClothingGirl)
        .field("LockGlasses", &M::LockGlasses)
        .field("LockHairAcce", &M::LockHairAcce)
        .field("CanvasPlayMovieUnlock", &M::CanvasPlayMovieUnlock)
        .field("ClothStrBoy", &M::ClothStrBoy)
        .field("ClothStrGirl", &M::ClothStrGirl)
        .field("Face", &M::Face)
        .field("Hair", &M::Hair)
        .field("Glasses", &M::Glasses)
        .field("HairAcce", &M::HairAcce)
        .field("HeadPos", &M::HeadPos)
        .field("CameraTargetBody", &M::CameraTargetBody)
        .field("CameraTargetFace", &M::CameraTargetFace)
        .field("ScrollViewColor", &M::ScrollViewColor)
        .field("ScrollViewEyeMate", &M::ScrollViewEyeMate)
        .field("ButtonUVOffset", &M::ButtonUVOffset)
        .field("ButtonMate1", &M::ButtonMate1)
        .field("ButtonMate2", &M::ButtonMate2)
        .field("Eye", &M::Eye)
        .field("ClothOption", &M::ClothOption)
        .field("StartCharaNum", &M::StartCharaNum)
        .field("FaceRig", &M::FaceRig)
        .field("MakeRigDestroyCnt", &M::MakeRigDestroyCnt)
        .field("MakeRigDestroyMax", &M::MakeRigDestroyMax)
        .property("EditingMate", &M::EditingMateName);
    // What the screens, the title chain and a script call by name.
    r.method("Save", static_cast<void (M::*)(int)>(&M::Save))
        .method("Load", &M::Load)
        .method("SaveUnlock", &M::SaveUnlock)
        .method("LoadUnLock", &M::LoadUnLock)
        .method("SetName", &M::SetName)
        .method("UnlockHair", &M::UnlockHair)
        .method("UnlockCloth", &M::UnlockCloth)
        .method("UnlockGlasses", &M::UnlockGlasses)
        .method("UnlockAcce", &M::UnlockAcce)
        .method("ChangeGender", &M::ChangeGender)
        .method("MakeRig_Ready", &M::MakeRig_Ready)
        .method("MakeRig", &M::MakeRig)
        .method("LoadUnshownAvatars", &M::LoadUnshownAvatars)
        .method("CameraTargetToBody", &M::CameraTargetToBody)
        .method("CameraTargetToFace", &M::CameraTargetToFace)
        .method("ChangeClothing", &M::ChangeClothingByNum)
        .method("ChangeFace", &M::ChangeFace)
        .method("ChangeHair", &M::ChangeHairByNum)
        .method("ChangeGlasses", &M::ChangeGlasses)
        .method("ChangeHairAcce", &M::ChangeHairAcce)
        .method("ChangeEyeMate", &M::ChangeEyeMateByNum)
        .method("ChangeColor", &M::ChangeColorByCode)
        .method("ChangeEditingMaterial", &M::ChangeEditingMaterial)
        .method("ChangeMaterialUVOffset", &M::ChangeMaterialUVOffset)
        .method("ShowColor", &M::ShowColor)
        .method("ShowEyeMate", &M::ShowEyeMate)
        .method("EditingMaterialSetHair", &M::EditingMaterialSetHair)
        .method("EditingMaterialSetEye", &M::EditingMaterialSetEye)
        .method("CheckGlassesMate", &M::CheckGlassesMate)
        .method("CheckAcceMate", &M::CheckAcceMate)
        .method("ClothColorWindowRedraw", &M::ClothColorWindowRedraw)
        .method("AbilitySetumeiReset", &M::AbilitySetumeiReset);
}

namespace {

// The stored lock tables, global: no avatar prefix, no slot. SaveUnlock writes them in this order.
constexpr const char* kLockKeys[] = {"LockClothingBoy", "LockClothingGirl", "LockHairBoy",
                                     "LockHairGirl",    "LockGlasses",      "LockHairAcce"};

bool Contains(std::string_view name, std::string_view word) {
    return name.find(word) != std::string_view::npos;
}

// Compares with the object's own active flag and skips the call when nothing would change. A null
// object is ignored, so callers can pass optional parts directly.
void SetShown(engine::GameObject* go, bool shown) {
    if (go && go->activeSelf() != shown) go->SetActive(shown);
}

void SetShown(const engine::Ref<engine::GameObject>& ref, bool shown) {
    SetShown(ref.get(), shown);
}

// Resets a part to its parent's origin before it is placed.
void ResetLocal(engine::Transform& t) {
    t.setLocalPosition(engine::Vec3(0, 0, 0));
    t.setLocalRotation(engine::Quat(1, 0, 0, 0));
    t.setLocalScale(engine::Vec3(1, 1, 1));
}

// The part is detached and hidden but not destroyed. It stays in its grid, so wearing it again
// reuses the same instance.
void Unwear(engine::GameObject* go) {
    if (!go) return;
    go->transform().SetParent(nullptr, false);
    SetShown(go, false);
}

std::vector<std::vector<int>> Rows(const engine::Array2D<int>& table) {
    std::vector<std::vector<int>> out(table.rows());
    for (size_t r = 0; r < table.rows(); ++r) {
        out[r].resize(table.cols());
        for (size_t c = 0; c < table.cols(); ++c) out[r][c] = table(r, c);
    }
    return out;
}

// A null table or a number outside it counts as unlocked: number 20 against a table of 20 entries
// gives false.
bool IsLocked(const std::vector<uint8_t>* locks, int num) {
    return locks && num >= 0 && static_cast<size_t>(num) < locks->size() && (*locks)[num] != 0;
}

// Returns false and changes nothing for a null table or a number outside it. The Unlock methods
// below do not look at the result; they refresh the marks and store the tables either way.
bool Unlock(std::vector<uint8_t>* locks, int num) {
    if (!locks || num < 0 || static_cast<size_t>(num) >= locks->size()) return false;
    (*locks)[num] = 0;
    return true;
}

// An array read from the store: entry n where the stored array has one.
bool Entry(const std::vector<int>& stored, int n, int& out) {
    // The output stays untouched when the entry is missing, so the caller's starting value serves
    // as the default. With {4, 7} stored, entry 1 gives 7 and entry 2 leaves the output alone.
    if (n < 0 || static_cast<size_t>(n) >= stored.size()) return false;
    out = stored[n];
    return true;
}

// The record's field `field` under `prefix`. A missing key reads as Missing without a word; one of another
// type or damaged is reported by the store.
template <typename T>
bool Read(const engine::StoreGroup& stored, std::string_view prefix, std::string_view field, T& out) {
    static std::string key;  // one buffer for every key the maker reads (on the main thread)
    key.assign(prefix).append(field);
    // Only Ok counts as success, so a damaged value and a missing key both look to the caller like
    // a field that is not there.
    return stored.Load(key, out) == engine::StoreStatus::Ok;
}

template <typename T>
void Write(engine::SaveStore& store, const std::string& key, const T& value) {
    // A failed write is logged and the caller goes on, so the remaining fields of a record are
    // still attempted.
    if (store.Save(key, value) != engine::StoreStatus::Ok)
        engine::LogError("CharaMakeManager: \"{}\" could not be stored", key);
}

}  // namespace

// ---- Lifecycle ----------------------------------------------------------------------------------

void CharaMakeManager::Awake() {
    instance = engine::Ref<CharaMakeManager>(this);
    engine::Time::setTimeScale(1);
    for (int c = 0; c < kAvatars; ++c) {
        // The authored lists are copied into a table of fixed size: paths past kClothRows are
        // dropped, and a shorter list leaves the remaining cells as they were. An empty path later
        // means that the avatar has no such costume.
        const std::vector<std::string>& paths = c == 0 ? ClothStrBoy : ClothStrGirl;
        for (size_t n = 0; n < paths.size() && n < static_cast<size_t>(kClothRows); ++n) ClothStrs[c][n] = paths[n];
    }
    // The defaults must exist before LoadUnLock runs, because it copies the stored entries over
    // them and relies on their size.
    MakeLockDefaults();
    // Pattern numbers start at 0, the first pattern, unlike the colour tables, where -1 stands for
    // a colour not yet recorded.
    MateUVOffsetNum.assign(kUVRows, kClothRows, 0);
    Init();
}

void CharaMakeManager::Start() {
    engine::Engine::Get().DontDestroyOnLoad(gameObject());
    // The tables come before the build and the load: RestoreTables compares a stored table's size
    // with these and ignores one that differs, and the part changes index their rows.
    CreateColorTables();
    if (CharaNum < 0 || CharaNum >= kAvatars) {
        engine::LogWarning("CharaMakeManager: no avatar {} to edit; the girl is edited", CharaNum);
        CharaNum = 1;
    }
    // The base body is built first because Load swaps parts on a body that is already there. If
    // Load finds no record it returns false, and the start colours of the base hair are recorded
    // instead.
    MakeBaseChara();
    if (!Load(CharaNum)) HairSetBeginColor();
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->ShowCloth();
    ShowName();
    CanvasGameSettingManager::CharaNum = CharaNum;
}

void CharaMakeManager::ShowName() {
    InputManager* input = InputManager::Instance();
    engine::InputField* field = input ? input->inputField.get() : nullptr;
    if (!field || !EditedAvatar("ShowName")) return;
    // The maker may run without the text service (started in its own scene): the name is shown as is.
    const Localize* texts = engine::Engine::Get().FindObjectOfType<Localize>();
    field->setText(texts ? texts->FindName(Cname[CharaNum]) : Cname[CharaNum]);
}

void CharaMakeManager::Update() {
    // Cell 0 of the edited avatar's costumes serves as the sign that a body exists; until it is
    // filled, dragging turns nothing.
    if (CharaNum < 0 || CharaNum >= kAvatars || !ClothingI[CharaNum][0]) return;
    const engine::Vec2 pointer = engine::Input::mousePosition();
    // A touch that lies on the interface must not turn the body as well. The test is made only
    // while there are touches.
    if (engine::Input::touchCount() > 0 && engine::EventSystem::IsPointerOverGameObject(pointer)) return;
    float dx = engine::TouchInput::GetAxisRaw("Mouse X");
    // Only the left 62.5 percent of the screen turns the body. On a screen 1600 wide, a pointer
    // beyond x = 1000 is ignored.
    if (pointer.x > static_cast<float>(engine::Screen::width()) / 1.6f) return;
    // The limit keeps one frame's turn within 10 degrees. A movement of 25 becomes 10, and a body
    // at 90 degrees goes to 80, since the movement is subtracted.
    dx = std::clamp(dx, -10.0f, 10.0f);
    if (dx == 0 || !engine::Input::GetMouseButton(0)) return;
    engine::GameObject* body = WornCloth();
    if (!body) return;
    const engine::Vec3 angles = body->transform().eulerAngles();
    body->transform().setEulerAngles(engine::Vec3(angles.x, angles.y - dx, angles.z));
}

// The value -1 means that no colour is recorded yet. ApplyCode leaves a material alone for it, and
// ChangeClothing and HairSetBeginColor take it in column 0 as the signal to fill in the model's
// start colours. Code 0 would not do here, as the palette turns it into black.
void CharaMakeManager::CreateColorTables() {
    for (auto* table : {&ClothMateColorBoy, &ClothMateColorGirl, &HairMateColorBoy, &HairMateColorGirl})
        table->assign(kClothRows, kColumns, -1);
    GlassMateColor.assign(kItemRows, kColumns, -1);
    AcceMateColor.assign(kItemRows, kColumns, -1);
}

void CharaMakeManager::MakeLockDefaults() {
    // 0 is free everywhere; 1 frees hair and clothing but locks glasses and accessories; 2 to 19 are
    // locked; clothing 20 to 29 stays free.
    for (auto* table : {&LockHairBoy, &LockHairGirl, &LockGlasses, &LockHairAcce}) table->assign(kItemRows, 1);
    for (auto* table : {&LockClothingBoy, &LockClothingGirl}) {
        table->assign(kClothRows, 0);
        std::fill(table->begin(), table->begin() + kItemRows, 1);
    }
    for (auto* table : {&LockHairBoy, &LockHairGirl, &LockClothingBoy, &LockClothingGirl}) {
        (*table)[0] = 0;
        (*table)[1] = 0;
    }
    LockGlasses[0] = 0;
    LockHairAcce[0] = 0;
}

// Reads the first avatar's record only, because each record holds the face and costume numbers of
// all avatars as whole arrays. The numbers go straight to the game settings; no model is touched
// here.
void CharaMakeManager::Init() {
    const std::string prefix = GetKeyOption(0);
    std::vector<int> faces, clothes;
    // The zeros are written first so that a missing record, or an array that is too short, leaves
    // a defined number for both avatars.
    CanvasGameSettingManager::CharaFaceNum[0] = CanvasGameSettingManager::CharaFaceNum[1] = 0;
    CanvasGameSettingManager::CharaClothNum[0] = CanvasGameSettingManager::CharaClothNum[1] = 0;
    const engine::StoreGroup& stored = Stored();
    if (!Read(stored, prefix, "FaceNum", faces)) return;
    // The result needs no check: Entry copies only the entries that the array really has.
    Read(stored, prefix, "ClothNum", clothes);
    for (int n = 0; n < kAvatars; ++n) {
        Entry(faces, n, CanvasGameSettingManager::CharaFaceNum[n]);
        Entry(clothes, n, CanvasGameSettingManager::CharaClothNum[n]);
    }
}

// The common guard of the operations on the edited avatar. It logs the operation's name and
// returns false, and the callers then leave before indexing an array with CharaNum.
bool CharaMakeManager::EditedAvatar(const char* operation) const {
    if (CharaNum >= 0 && CharaNum < kAvatars) return true;
    engine::LogError("CharaMakeManager.{}: no avatar {} is edited", operation, CharaNum);
    return false;
}

// ---- Storage ------------------------------------------------------------------------------------

std::string CharaMakeManager::GetKeyOption(int Cnum, int slot) {
    // Avatar 1 in slot 0 gives "_Chara1_Slot0", to which a field name such as "FaceNum" is
    // appended. The beginning "_Chara" has to match the group that Stored asks for, or the records
    // would no longer be found in it.
    return "_Chara" + std::to_string(Cnum) + "_Slot" + std::to_string(slot);
}

void CharaMakeManager::Save(int cnum) {
    // Records may have numbers past the two avatars. Such a record gets no clothing or hair
    // colours, which exist per avatar only, and stores an empty name and a false change flag.
    if (cnum < 0 || cnum >= kRecordSlots) {
        engine::LogError("CharaMakeManager.Save: no avatar {}", cnum);
        return;
    }
    engine::SaveStore& store = engine::SaveStore::Main();
    const std::string prefix = GetKeyOption(cnum);
    // The whole arrays are written, not just this avatar's entry. Load later picks entry cnum out
    // of them, and on its first run takes the hair and eye colours of the other avatars as well.
    Write(store, prefix + "FaceNum", FaceNum);
    Write(store, prefix + "ClothNum", ClothNum);
    Write(store, prefix + "HairNum", HairNum);
    Write(store, prefix + "HairColor", HairColor);
    Write(store, prefix + "GlassesNum", GlassesNum);
    Write(store, prefix + "HairAcceNum", HairAcceNum);
    Write(store, prefix + "AcceNum", AcceNum);
    Write(store, prefix + "EyeColorNum", EyeColorNum);
    if (cnum < kAvatars) Write(store, prefix + "ClothMateColor", *ClothTable(cnum));
    Write(store, prefix + "AcceMateColor", AcceMateColor);
    Write(store, prefix + "GlassMateColor", GlassMateColor);
    if (cnum < kAvatars) Write(store, prefix + "HairMateColor", *HairTable(cnum));
    Write(store, prefix + "MateUVOffsetNum", MateUVOffsetNum);
    Write(store, prefix + "Cname", cnum < kAvatars ? Cname[cnum] : std::string());
    Write(store, prefix + "CnameChange", cnum < kAvatars && CnameChange[cnum]);
    // The lock tables belong to no avatar, yet they are written with each record, so saving any
    // avatar also keeps the unlocks.
    SaveUnlock();
}

// The caller decides what is valid and this only picks the result: the stored number, or 0 with a
// warning. A stored hair 17 without a model behind it becomes hair 0, so the load goes on instead
// of failing.
int CharaMakeManager::CheckedPart(const char* field, int num, bool valid) const {
    if (valid) return num;
    engine::LogWarning("CharaMakeManager.Load: the stored {} {} has no model; {} 0 is worn", field, num, field);
    return 0;
}

void CharaMakeManager::RestoreTables(const engine::StoreGroup& store, int cnum, const std::string& prefix, bool shared) {
    // A table of another size than the maker's is ignored: reading it would run past its rows.
    auto restore = [&](const char* field, engine::Array2D<int>& table) {
        // The table is read into a local first, so a size that does not fit leaves the one in
        // memory as it was.
        engine::Array2D<int> stored;
        if (!Read(store, prefix, field, stored)) return;
        if (stored.rows() != table.rows() || stored.cols() != table.cols()) {
            engine::LogWarning("CharaMakeManager.Load: the stored {} of avatar {} is {}x{}, not {}x{}; it is ignored",
                               field, cnum, stored.rows(), stored.cols(), table.rows(), table.cols());
            return;
        }
        table = std::move(stored);
    };
    if (cnum < kAvatars) {
        restore("ClothMateColor", *ClothTable(cnum));
        restore("HairMateColor", *HairTable(cnum));
    }
    // One pattern table covers all avatars and each record stores a copy of it. Only the copy in
    // record 1 is read back, so loading record 0 leaves the patterns in memory alone.
    if (cnum == 1) restore("MateUVOffsetNum", MateUVOffsetNum);
    // The glasses and accessory colours are shared by both avatars. They are taken only with the
    // first record, since a later load would overwrite colours chosen in the meantime.
    if (shared) {
        restore("AcceMateColor", AcceMateColor);
        restore("GlassMateColor", GlassMateColor);
    }
}

bool CharaMakeManager::Load(int cnum) {
    if (cnum < 0 || cnum >= kRecordSlots) {
        engine::LogError("CharaMakeManager.Load: no avatar {}", cnum);
        return false;
    }
    const std::string prefix = GetKeyOption(cnum);
    const engine::StoreGroup& store = Stored();
    std::vector<int> faces, clothes, hairs, glasses, acces, hairColors, eyeColors;
    int face = 0;
    // The face number decides whether a record exists at all. Without it, or without an entry for
    // this avatar, nothing in memory has been changed yet and the caller falls back to the start
    // colours.
    if (!Read(store, prefix, "FaceNum", faces) || !Entry(faces, cnum, face)) return false;
    int cloth = 0, hair = 0, glass = 0, acce = 0;
    // Each flag needs both the stored array and an entry for this avatar. A costume or hair
    // without one stays as the base build left it, while glasses and accessory are taken off.
    const bool hasCloth = Read(store, prefix, "ClothNum", clothes) && Entry(clothes, cnum, cloth);
    const bool hasHair = Read(store, prefix, "HairNum", hairs) && Entry(hairs, cnum, hair);
    const bool hasGlasses = Read(store, prefix, "GlassesNum", glasses) && Entry(glasses, cnum, glass);
    const bool hasAcce = Read(store, prefix, "HairAcceNum", acces) && Entry(acces, cnum, acce);
    // The first record read in a visit brings both avatars' colour numbers and the shared tables; a
    // later one only its own entries, so the first avatar's new choices are kept.
    const bool first = !loadedOnce_;
    if (Read(store, prefix, "HairColor", hairColors)) {
        // If the girl's record is read first, both entries are taken. When the boy's record
        // follows, only entry 0 is replaced and the girl's new choice in entry 1 stays.
        for (size_t n = 0; n < hairColors.size() && n < HairColor.size(); ++n)
            if (first || static_cast<int>(n) == cnum) HairColor[n] = hairColors[n];
    }
    if (Read(store, prefix, "EyeColorNum", eyeColors)) {
        for (size_t n = 0; n < eyeColors.size() && n < EyeColorNum.size(); ++n) {
            if (!first && static_cast<int>(n) != cnum) continue;
            int eye = eyeColors[n];
            // Values 1 to kEyeColors select a tint, and 0 means that none is applied. Anything
            // else is turned into 0 before it reaches the array.
            if (eye < 0 || eye > kEyeColors) {
                engine::LogWarning("CharaMakeManager.Load: the stored eye colour {} is not 0 to {}; 0 is used", eye,
                                   kEyeColors);
                eye = 0;
            }
            EyeColorNum[n] = eye;
        }
    }
    // The tables must be restored before the parts are put on, because the colours applied below
    // are read from them.
    RestoreTables(store, cnum, prefix, first);
    if (cnum < kAvatars) {
        Read(store, prefix, "Cname", Cname[cnum]);
        Read(store, prefix, "CnameChange", CnameChange[cnum]);
    }
    // Set before the early return, so a load that only fills data counts as the first one too and
    // later loads no longer replace the shared tables.
    loadedOnce_ = true;
    // For a record that is not the edited avatar's, the colours, tables and name are now in
    // memory, but no model may change. Only the locks are still read before leaving.
    if (cnum >= kAvatars || cnum != CharaNum) {
        // The part changes dress the edited avatar only.
        if (cnum < kAvatars) engine::LogWarning("CharaMakeManager.Load({}) while avatar {} is edited", cnum, CharaNum);
        LoadUnLock();
        return true;
    }

    const int c = cnum;
    if (hasHair) {
        // The template lookup is the test for a usable number. The call with true returns at once
        // when this hair is already worn, as with hair 0 after the base build.
        hair = CheckedPart("hair", hair, Template(Hair, c, hair) != nullptr);
        ChangeHair(hair, true);
    }
    // Makes the worn hair's materials the edited ones without opening the colour list, which
    // should not appear during a load.
    EditingMaterialSetHair(false);
    if (hasHair) ApplyStoredColors(c);

    // Cleared so that a material found after ChangeGlasses can only come from the glasses. Without
    // this, the hair's material would still be selected and would take the glasses' colour when
    // the new part offers none.
    EditingMate.reset();
    if (hasGlasses) {
        glass = CheckedPart("glasses", glass, glass >= 0 && glass < kItemRows && (glass == 0 || Template(Glasses, glass)));
        ChangeGlasses(glass);
        if (EditingMate && glass > 0) ApplyCode(EditingMate, GlassMateColor.at(glass, 0));
    } else {
        ChangeGlasses(0);
    }
    // The same precaution as above: the glasses' material must not receive the accessory's colour.
    EditingMate.reset();
    if (hasAcce) {
        acce = CheckedPart("hair accessory", acce, acce >= 0 && acce < kItemRows && (acce == 0 || Template(HairAcce, acce)));
        ChangeHairAcce(acce);
        if (EditingMate && acce > 0) ApplyCode(EditingMate, AcceMateColor.at(acce, 0));
    } else {
        ChangeHairAcce(0);
    }

    // With true, the pupil's material becomes the edited one before the tint is set; otherwise the
    // tint would go to the part selected last.
    ChangeEyeMate(EyeColorNum[c], true);
    if (face != FaceNum[c]) ChangeFace(CheckedPart("face", face, Template(Face, c, face) != nullptr));
    if (hasCloth) {
        cloth = CheckedPart("costume", cloth, cloth >= 0 && cloth < kClothRows && !ClothPath(c, cloth).empty());
        ChangeClothing(cloth, false);
        // ChangeClothing returns at once when the stored costume is already worn, costume 0 on a
        // fresh body for example. The ability notes and the pattern are therefore applied here in
        // any case.
        CheckClothAbility(cloth);
        ClothUVOffsetApply(c, ClothingI[c][ClothNum[c]].get());
    }
    LoadUnLock();
    return true;
}

// Each column of the worn hair's row goes to its own material.
void CharaMakeManager::ApplyStoredColors(int c) {
    MaterialChangeColorInfo* info = ColorInfoOf(WornHair());
    const engine::Array2D<int>* table = HairTable(c);
    if (!info || !table) return;
    // Material k takes column k, and materials past the last column keep their colour. A row of 14
    // and -1 paints the first material pure red and leaves the second as it is.
    const auto& mats = info->Materials();
    for (size_t k = 0; k < mats.size() && k < static_cast<size_t>(kColumns); ++k)
        ApplyCode(mats[k], table->at(HairNum[c], k));
}

// Publishes the costume and face numbers to the game settings in memory. Nothing goes to the
// store, which is the work of the overload with a number.
void CharaMakeManager::Save() {
    for (int n = 0; n < kAvatars; ++n) {
        CanvasGameSettingManager::CharaClothNum[n] = ClothNum[n];
        CanvasGameSettingManager::CharaFaceNum[n] = FaceNum[n];
    }
}

void CharaMakeManager::SaveUnlock() {
    engine::SaveStore& store = engine::SaveStore::Main();
    // The order must match kLockKeys entry by entry, because the loop pairs table i with key i.
    // Swapping two entries in one list alone would store one table under the other's name.
    const std::vector<uint8_t>* tables[] = {&LockClothingBoy, &LockClothingGirl, &LockHairBoy,
                                            &LockHairGirl,    &LockGlasses,      &LockHairAcce};
    for (size_t i = 0; i < std::size(kLockKeys); ++i)
        Write(store, kLockKeys[i], std::vector<bool>(tables[i]->begin(), tables[i]->end()));
}

const engine::StoreGroup& CharaMakeManager::Stored() {
    // Every avatar record's keys start with "_Chara" and every lock table's with "Lock": all come in one
    // look-up, kept while the store does not change (the launch reads the boy's numbers on waking, the
    // girl's record and the locks at the start, then the boy's record and the locks on the switch).
    engine::SaveStore::Main().LoadGroup("_Chara", "Lock", stored_);
    // The result refers to a member, so a later call can refresh the group under a caller that
    // still holds the reference.
    return stored_;
}

void CharaMakeManager::LoadUnLock() {
    const engine::StoreGroup& group = Stored();
    struct Table {
        const char* key;
        std::vector<uint8_t>* locks;
    };
    // A stored table replaces the one in memory; one shorter than the defaults keeps the defaults past
    // its entries (items added since stay as authored).
    for (const Table& t : {Table{"LockHairGirl", &LockHairGirl}, Table{"LockHairBoy", &LockHairBoy},
                           Table{"LockClothingBoy", &LockClothingBoy}, Table{"LockClothingGirl", &LockClothingGirl},
                           Table{"LockHairAcce", &LockHairAcce}, Table{"LockGlasses", &LockGlasses}}) {
        engine::BoolList stored;  // each entry 0 or 1, as the tables keep them
        if (!Read(group, "", t.key, stored)) continue;
        // With 18 stored entries and 20 defaults, entries 0 to 17 are replaced while 18 and 19
        // keep their defaults and a warning is logged.
        const std::vector<uint8_t>& entries = stored.entries;
        if (entries.size() < t.locks->size())
            engine::LogWarning("CharaMakeManager: the stored \"{}\" has {} entries; the defaults stay past them", t.key,
                               entries.size());
        // The table grows first so that the copy has room. The fill value does not remain
        // anywhere, since the copy then covers the whole enlarged table.
        if (entries.size() > t.locks->size()) t.locks->resize(entries.size(), 1);
        std::copy(entries.begin(), entries.end(), t.locks->begin());
    }
}

void CharaMakeManager::SetName(const std::string& str) {
    if (!EditedAvatar("SetName")) return;
    // The new name lives in memory until the record is saved. The flag goes into the same record
    // and tells a name set here from the authored one.
    Cname[CharaNum] = str;
    CnameChange[CharaNum] = true;
}

// ---- Locks --------------------------------------------------------------------------------------

std::vector<uint8_t>* CharaMakeManager::ClothLocks(int avatar) {
    if (avatar == 0) return &LockClothingBoy;
    return avatar == 1 ? &LockClothingGirl : nullptr;
}

std::vector<uint8_t>* CharaMakeManager::HairLocks(int avatar) {
    if (avatar == 0) return &LockHairBoy;
    return avatar == 1 ? &LockHairGirl : nullptr;
}

// Answers for the edited avatar. Any number other than 0 reads the girl's table, and
// GetisLockCloth chooses in the same way.
bool CharaMakeManager::GetisLockHair(int num) const {
    return IsLocked(CharaNum == 0 ? &LockHairBoy : &LockHairGirl, num);
}

bool CharaMakeManager::GetisLockCloth(int num) const {
    return IsLocked(CharaNum == 0 ? &LockClothingBoy : &LockClothingGirl, num);
}

bool CharaMakeManager::GetisLockGlasses(int num) const {
    return IsLocked(&LockGlasses, num);
}

bool CharaMakeManager::GetisLockAcce(int num) const {
    return IsLocked(&LockHairAcce, num);
}

// The lock is cleared first, then the marks are refreshed if there are screens, and at the end the
// lock tables are stored. An unlock therefore persists without the avatar's record being saved.
void CharaMakeManager::UnlockHair(int num) {
    Unlock(HairLocks(CharaNum), num);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->BUttonAdsMarkRefresh("Hair", CharaNum);
    SaveUnlock();
}

void CharaMakeManager::UnlockCloth(int num) {
    Unlock(ClothLocks(CharaNum), num);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->BUttonAdsMarkRefresh("Cloth", CharaNum);
    SaveUnlock();
}

// Glasses and accessories have one lock table for both avatars, so an item unlocked while the boy
// is edited is free for the girl too.
void CharaMakeManager::UnlockGlasses(int num) {
    Unlock(&LockGlasses, num);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->BUttonAdsMarkRefresh("Glasses", CharaNum);
    SaveUnlock();
}

void CharaMakeManager::UnlockAcce(int num) {
    Unlock(&LockHairAcce, num);
    if (CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance()) screens->BUttonAdsMarkRefresh("Acce", CharaNum);
    SaveUnlock();
}

// ---- Palette ------------------------------------------------------------------------------------

engine::Color CharaMakeManager::ColorTrim(int rr, int gg, int bb) {
    // Turns channels of 0 to 255 into 0 to 1 with full opacity, without limiting them: 255, 111, 0
    // becomes about 1, 0.435, 0.
    return engine::Color(rr / 255.0f, gg / 255.0f, bb / 255.0f, 1.0f);
}

// Searches the palette from the front for the code. Since -1 is not in it, that value would come
// back as black, so callers have to test for "no colour" before they ask.
engine::Color CharaMakeManager::GetChangeColor(int i) {
    struct Rgb {
        int code, r, g, b;
    };
    // Rows of five from dark to light, then twelve muted tones; every other code is black.
    static constexpr Rgb kPalette[] = {
        {1, 10, 10, 10},     {2, 68, 68, 68},     {3, 126, 126, 126},  {4, 174, 174, 174},  {5, 238, 238, 238},
        {11, 88, 0, 0},      {12, 128, 0, 0},     {13, 191, 0, 0},     {14, 255, 0, 0},     {15, 255, 182, 182},
        {21, 64, 22, 0},     {22, 101, 36, 0},    {23, 182, 64, 0},    {24, 255, 111, 0},   {25, 255, 176, 133},
        {31, 64, 57, 0},     {32, 100, 101, 0},   {33, 179, 182, 0},   {34, 241, 255, 0},   {35, 244, 255, 137},
        {41, 10, 64, 0},     {42, 8, 101, 0},     {43, 14, 182, 0},    {44, 9, 255, 0},     {45, 137, 255, 138},
        {51, 0, 64, 53},     {52, 0, 101, 84},    {53, 0, 182, 114},   {54, 0, 255, 171},   {55, 137, 255, 191},
        {61, 0, 37, 64},     {62, 0, 43, 101},    {63, 0, 99, 182},    {64, 0, 128, 255},   {65, 137, 226, 255},
        {71, 31, 0, 64},     {72, 58, 0, 101},    {73, 119, 0, 182},   {74, 157, 0, 255},   {75, 229, 137, 255},
        {76, 221, 86, 86},   {77, 218, 144, 88},  {78, 200, 200, 112}, {79, 100, 200, 100}, {80, 110, 160, 210},
        {81, 160, 100, 200}, {82, 140, 70, 70},   {83, 150, 120, 70},  {84, 150, 150, 80},  {85, 80, 150, 80},
        {86, 80, 110, 150},  {87, 100, 65, 130},
    };
    for (const Rgb& c : kPalette)
        if (c.code == i) return ColorTrim(c.r, c.g, c.b);
    return ColorTrim(0, 0, 0);
}

void CharaMakeManager::DebugLog(const std::string& message) {
    engine::LogInfo("{}", message);
}

void CharaMakeManager::DebugLogError(const std::string& message) {
    engine::LogError("{}", message);
}

// ---- Models ---------------------------------------------------------------------------------------

const std::string& CharaMakeManager::ClothPath(int avatar, int clnum) const {
    static const std::string none;
    // Numbers outside the table give the same empty path as an unused cell, so callers need only
    // one test. The empty string is static, which keeps the returned reference valid.
    if (avatar < 0 || avatar >= kAvatars || clnum < 0 || clnum >= kClothRows) return none;
    return ClothStrs[avatar][clnum];
}

engine::GameObject* CharaMakeManager::Template(const std::vector<ValueList>& lists, int avatar, int num) const {
    if (avatar < 0 || static_cast<size_t>(avatar) >= lists.size()) return nullptr;
    return Template(lists[avatar].List, num);
}

engine::GameObject* CharaMakeManager::Template(const std::vector<engine::Ref<engine::GameObject>>& list, int num) {
    // The limit kGridItems matters as much as the list's own size: callers use the number as a
    // column of the instance grids, which are only that wide. An empty slot in the list gives null
    // as well.
    if (num < 0 || static_cast<size_t>(num) >= list.size() || num >= kGridItems) return nullptr;
    return list[num].get();
}

// A body without an animator is reported just like one whose rig has no head bone. A null body
// gives null without a log line.
engine::Transform* CharaMakeManager::HeadBoneOf(engine::GameObject* body) const {
    if (!body) return nullptr;
    engine::Animator* animator = body->GetComponent<engine::Animator>();
    engine::Transform* head = animator ? animator->GetBoneTransform(engine::HumanBodyBones::Head) : nullptr;
    if (!head) engine::LogError("CharaMakeManager: the body \"{}\" has no head bone", body->name());
    return head;
}

// Accepts null, so it can be wrapped around the lookups of worn parts without a test in between.
MaterialChangeColorInfo* CharaMakeManager::ColorInfoOf(engine::GameObject* model) {
    return model ? model->GetComponent<MaterialChangeColorInfo>() : nullptr;
}

namespace {

// Looks up the instance that an avatar wears: its number from the array, then the cell in the
// grid. A number out of range and a cell not yet filled both give null.
engine::GameObject* Cell(const CharaMakeManager::Grid& grid, int avatar, const std::array<int, 6>& nums) {
    if (avatar < 0 || avatar >= CharaMakeManager::kAvatars) return nullptr;
    const int n = nums[avatar];
    if (n < 0 || n >= CharaMakeManager::kGridItems) return nullptr;
    return grid[avatar][n].get();
}

}  // namespace

// The worn part is derived from the current numbers and not stored. A change of ClothNum or
// CharaNum changes the answer at once, so the change methods fetch the old part before they write
// the new number.
engine::GameObject* CharaMakeManager::WornCloth() const {
    return Cell(ClothingI, CharaNum, ClothNum);
}
engine::GameObject* CharaMakeManager::WornFace() const {
    return Cell(FaceI, CharaNum, FaceNum);
}
engine::GameObject* CharaMakeManager::WornHair() const {
    return Cell(HairI, CharaNum, HairNum);
}
engine::GameObject* CharaMakeManager::WornGlasses() const {
    return Cell(GlassesI, CharaNum, GlassesNum);
}
engine::GameObject* CharaMakeManager::WornHairAcce() const {
    return Cell(HairAcceI, CharaNum, HairAcceNum);
}

// Gives null for records past the two avatars. Callers that dereference the result check the
// number against kAvatars first.
engine::Array2D<int>* CharaMakeManager::ClothTable(int avatar) {
    if (avatar == 0) return &ClothMateColorBoy;
    return avatar == 1 ? &ClothMateColorGirl : nullptr;
}

engine::Array2D<int>* CharaMakeManager::HairTable(int avatar) {
    if (avatar == 0) return &HairMateColorBoy;
    return avatar == 1 ? &HairMateColorGirl : nullptr;
}

std::vector<std::vector<int>> CharaMakeManager::ClothMateColorBoyRows() const {
    return Rows(ClothMateColorBoy);
}
std::vector<std::vector<int>> CharaMakeManager::ClothMateColorGirlRows() const {
    return Rows(ClothMateColorGirl);
}
std::vector<std::vector<int>> CharaMakeManager::HairMateColorBoyRows() const {
    return Rows(HairMateColorBoy);
}
std::vector<std::vector<int>> CharaMakeManager::HairMateColorGirlRows() const {
    return Rows(HairMateColorGirl);
}
std::vector<std::vector<int>> CharaMakeManager::GlassMateColorRows() const {
    return Rows(GlassMateColor);
}
std::vector<std::vector<int>> CharaMakeManager::AcceMateColorRows() const {
    return Rows(AcceMateColor);
}
std::vector<std::vector<int>> CharaMakeManager::MateUVOffsetNumRows() const {
    return Rows(MateUVOffsetNum);
}

// ---- Building and switching avatars ---------------------------------------------------------------

void CharaMakeManager::MakeBaseChara() {
    if (!EditedAvatar("MakeBaseChara")) return;
    const int c = CharaNum;
    // Held by reference so that a new instance lands directly in the grid. A filled cell is
    // reused, so a repeated call makes no second body and only parents and places the parts again.
    engine::Ref<engine::GameObject>& body = ClothingI[c][std::clamp(ClothNum[c], 0, kGridItems - 1)];
    if (!body) {
        engine::GameObject* original = engine::Resources::Load(ClothPath(c, 0));
        if (!original) {
            engine::LogError("CharaMakeManager: avatar {} has no base body at \"{}\"", c, ClothPath(c, 0));
            return;
        }
        engine::GameObject* made = engine::Instantiate(*original);
        made->transform().setPosition(engine::Vec3(0, 0, 0));
        made->transform().setRotation(engine::Quat(1, 0, 0, 0));
        SetShown(made, true);
        body = engine::Ref<engine::GameObject>(made);
    }
    // Needs the body in its cell, because it looks up the worn one. The face is then parented to
    // the head bone found here.
    GetCharaHeadTrm();
    engine::Ref<engine::GameObject>& face = FaceI[c][std::clamp(FaceNum[c], 0, kGridItems - 1)];
    if (!face) {
        if (engine::GameObject* original = Template(Face, c, 0)) {
            engine::GameObject* made = engine::Instantiate(*original);
            made->setName("face");
            face = engine::Ref<engine::GameObject>(made);
        } else {
            engine::LogError("CharaMakeManager: avatar {} has no face 0", c);
        }
    }
    if (face && Headtrm) face->transform().SetParent(Headtrm.get(), false);
    engine::Ref<engine::GameObject>& hair = HairI[c][std::clamp(HairNum[c], 0, kGridItems - 1)];
    if (!hair) {
        if (engine::GameObject* original = Template(Hair, c, 0)) hair = engine::Ref<engine::GameObject>(engine::Instantiate(*original));
    }
    // The hair hangs on the face and the face on the head bone. Moving the face to another body
    // therefore brings the hair along.
    if (hair && face) hair->transform().SetParent(&face->transform(), false);
    // Placement follows the parenting because it writes local values, which are relative to the
    // parent.
    FacePosSet(ClothNum[c]);
    HairPosSet(HairNum[c]);
    SetShown(face, true);
    SetShown(hair, true);
    // The pupil is found by its child name. When there is none the reference is emptied, so the
    // eye colours do not go to a face worn earlier.
    engine::Transform* pupil = face ? face->transform().Find("pupil") : nullptr;
    Eye = pupil ? engine::Ref<engine::GameObject>(&pupil->gameObject()) : engine::Ref<engine::GameObject>();
}

void CharaMakeManager::GetCharaHeadTrm() {
    engine::GameObject* body = WornCloth();
    if (!body) return;
    SetShown(body, true);
    if (engine::Animator* animator = body->GetComponent<engine::Animator>()) animator->setEnabled(true);
    engine::Transform* head = HeadBoneOf(body);
    // Emptied when the rig has no head, so that no bone of another body is left in use. Without a
    // worn body the method leaves the reference unchanged.
    Headtrm = head ? engine::Ref<engine::Transform>(head) : engine::Ref<engine::Transform>();
}

void CharaMakeManager::ChangeGender() {
    SetShown(WornCloth(), false);
    // Goes round the avatars: 0 becomes 1, 1 becomes 0, and a negative number starts again at 0.
    CharaNum = CharaNum + 1 >= kAvatars || CharaNum < 0 ? 0 : CharaNum + 1;
    // Build and load happen only on the first visit to an avatar. Afterwards its models and
    // choices are still in memory, and reading the record again would undo changes not yet saved.
    if (!WornCloth()) {
        MakeBaseChara();
        if (!Load(CharaNum)) HairSetBeginColor();
    }
    SetShown(WornCloth(), true);
    GetCharaHeadTrm();
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    if (screens) {
        const bool cloth = screens->isActiveCanvasCloth();
        const bool hair = screens->isActiveCanvasHair();
        // Clothing is viewed at the whole body and any other list at the face. The lists for
        // clothing and hair exist per avatar, so an open one is shown again for the new avatar.
        if (cloth) {
            CameraTargetToBody();
        } else {
            CameraTargetToFace();
        }
        if (hair) EditingMaterialSetHair(true);
        if (cloth) screens->ShowCloth();
        if (hair) screens->ShowHair();
    }
    // The pupil is looked up again because an avatar visited before is not rebuilt, and Eye would
    // still point at the other face.
    engine::GameObject* face = WornFace();
    engine::Transform* pupil = face ? face->transform().Find("pupil") : nullptr;
    Eye = pupil ? engine::Ref<engine::GameObject>(&pupil->gameObject()) : engine::Ref<engine::GameObject>();
    if (screens) ClothColorWindowRedraw();
    ShowName();
    if (engine::Selectable* second = ButtonMate2.get()) second->setInteractable(true);
}

void CharaMakeManager::MakeRig_Ready() {
    // The avatar being edited is remembered, because building the missing boy below sets CharaNum
    // to 0.
    StartCharaNum = CharaNum;
    // The girl is the usual first avatar, so the boy may never have been built. His base models
    // are made and hidden here so that there is a face to hand over.
    if (!FaceI[0][std::clamp(FaceNum[0], 0, kGridItems - 1)]) {
        CharaNum = 0;
        MakeBaseChara();
        SetShown(WornCloth(), false);
    }
    engine::Engine& e = engine::Engine::Get();
    for (int c = 0; c < kAvatars; ++c) {
        engine::GameObject* face = Cell(FaceI, c, FaceNum);
        FaceRig[c] = face ? engine::Ref<engine::GameObject>(face) : engine::Ref<engine::GameObject>();
        if (!face) continue;
        // The pose relative to the head is recorded before the face is detached. MakeRig writes
        // the same values back once the face hangs on the playable body's head.
        FaceRigPos[c] = face->transform().localPosition();
        FaceRigQ[c] = face->transform().localRotation();
        FaceRigScale[c] = face->transform().localScale();
        face->transform().SetParent(nullptr, false);
        if (c == 0 && StartCharaNum != 0) SetShown(face, false);
        // The face no longer belongs to a body and has to outlive a scene change, since MakeRig
        // picks it up from FaceRig later.
        e.DontDestroyOnLoad(*face);
        std::vector<std::shared_ptr<engine::Material>>& mats = c == 0 ? ClothMateBoy : ClothMateGirl;
        // The first two materials of the worn costume are kept in order, because MakeRig uses the
        // position in this list as the column of the colour table.
        if (MaterialChangeColorInfo* info = ColorInfoOf(Cell(ClothingI, c, ClothNum))) {
            const auto& source = info->Materials();
            for (size_t k = 0; k < source.size() && k < 2; ++k) mats.push_back(source[k]);
        }
    }
}

void CharaMakeManager::CameraTargetToBody() {
    // When no target is set up for the avatar's number, the camera keeps its present one.
    if (CharaNum >= 0 && static_cast<size_t>(CharaNum) < CameraTargetBody.size())
        CameraChangeLookatTarget(CameraTargetBody[CharaNum].get(), 5);
}

void CharaMakeManager::CameraTargetToFace() {
    if (CharaNum >= 0 && static_cast<size_t>(CharaNum) < CameraTargetFace.size())
        CameraChangeLookatTarget(CameraTargetFace[CharaNum].get(), 5);
}

void CharaMakeManager::CameraChangeLookatTarget(engine::Transform* tfm, float speed) {
    engine::GameObject* camera = engine::Engine::Get().FindWithTag("MainCamera");
    CameraLookAtTargetFreeze* look = camera ? camera->GetComponent<CameraLookAtTargetFreeze>() : nullptr;
    if (!look) return;
    // A null target empties the reference, but the component is still given its speed and enabled.
    look->target = tfm ? engine::Ref<engine::Transform>(tfm) : engine::Ref<engine::Transform>();
    look->speed = speed;
    look->setEnabled(true);
}

void CharaMakeManager::LoadUnshownAvatars() {
    if (!EditedAvatar("LoadUnshownAvatars")) return;
    const int edited = CharaNum;
    for (int c = 0; c < kAvatars; ++c) {
        // An avatar whose worn costume already exists has been built and is left as it is,
        // including its unsaved choices.
        if (Cell(ClothingI, c, ClothNum)) continue;
        SetShown(WornCloth(), false);
        // MakeBaseChara and Load work on the edited avatar, so CharaNum is switched for their
        // sake. With the girl edited: she is hidden, the boy becomes current, is built, loaded and
        // hidden, then number 1 returns and she is shown again.
        CharaNum = c;
        MakeBaseChara();
        if (!Load(c)) HairSetBeginColor();
        SetShown(WornCloth(), false);
        CharaNum = edited;
        SetShown(WornCloth(), true);
        // The build left Headtrm on the other body's head, so it is set back to the edited one.
        GetCharaHeadTrm();
    }
}

namespace {

// The playable twin of a maker body: every "Make" of the path becomes "Player".
std::string PlayerPath(std::string path) {
    // The search goes on 6 characters later, just behind the inserted "Player". "MakeBoy/Make_a"
    // becomes "PlayerBoy/Make_a" after the first pass and "PlayerBoy/Player_a" after the second.
    for (size_t at = path.find("Make"); at != std::string::npos; at = path.find("Make", at + 6))
        path.replace(at, 4, "Player");
    return path;
}

}  // namespace

void CharaMakeManager::MakeRig(int cnum) {
    // Counted before anything can fail, so a body that could not be made still uses up its turn.
    // With a maximum of 2, the second call destroys the maker even if the first one ended in an
    // error.
    ++MakeRigDestroyCnt;
    // However the build goes, the maker goes once every playable body has had its turn.
    struct DestroyWhenDone {
        CharaMakeManager& maker;
        // Runs on each way out of MakeRig, the early returns included. As the first local
        // declared, it is also the last one destroyed.
        ~DestroyWhenDone() {
            if (maker.MakeRigDestroyCnt == maker.MakeRigDestroyMax) engine::Destroy(&maker.gameObject());
        }
    } done{*this};
    if (cnum < 0 || cnum >= kAvatars) {
        engine::LogError("CharaMakeManager.MakeRig: no avatar {}", cnum);
        return;
    }
    // The playable body belongs to the costume worn now, so ClothNum has to be final when this is
    // called. A costume without a path skips the load and is reported below.
    const std::string path = PlayerPath(ClothPath(cnum, ClothNum[cnum]));
    engine::GameObject* original = path.empty() ? nullptr : engine::Resources::Load(path);
    if (!original) {
        engine::LogError("CharaMakeManager.MakeRig: avatar {} has no playable body at \"{}\"", cnum, path);
        return;
    }
    engine::GameObject* body = engine::Instantiate(*original);
    SystemManager* world = SystemManager::Instance();
    // The world's placeholder for this avatar supplies the status record. A missing world, slot or
    // component ends in the error below, and the body is still completed without the copied
    // values.
    engine::GameObject* placeholder =
        world && static_cast<size_t>(cnum) < world->ChangeCharacter.size() ? world->ChangeCharacter[cnum].get() : nullptr;
    CharacterStatus* from = placeholder ? placeholder->GetComponent<CharacterStatus>() : nullptr;
    CharacterStatus* to = body->GetComponent<CharacterStatus>();
    if (from && to) {
        to->DeepCopy(*from, false, false);
    } else {
        engine::LogError("CharaMakeManager.MakeRig: avatar {}'s status record cannot be copied to \"{}\"", cnum,
                         body->name());
    }
    engine::Engine::Get().DontDestroyOnLoad(*body);
    SetShown(body, true);
    if (engine::GameObject* face = FaceRig[cnum].get()) {
        SetShown(face, true);
        // The parent is set first and the recorded pose afterwards, since the values are local to
        // the head. The face shown here may have been hidden by MakeRig_Ready.
        face->transform().SetParent(HeadBoneOf(body), false);
        face->transform().setLocalPosition(FaceRigPos[cnum]);
        face->transform().setLocalRotation(FaceRigQ[cnum]);
        face->transform().setLocalScale(FaceRigScale[cnum]);
    }
    const std::vector<std::shared_ptr<engine::Material>>& mats = cnum == 1 ? ClothMateGirl : ClothMateBoy;
    const engine::Array2D<int>& table = *ClothTable(cnum);
    for (size_t k = 0; k < mats.size(); ++k) {
        // Position k in the collected materials is column k of the costume's row. A value of -1
        // leaves that material's colour alone.
        const int code = table.at(ClothNum[cnum], k);
        if (code != -1 && mats[k]) mats[k]->SetColor(MaterialChangeColorInfo::kMainColor, GetChangeColor(code));
    }
    // Uses the pattern recorded for the worn costume, so the playable body shows the same one as
    // in the maker.
    ClothUVOffsetApply(cnum, body);
    if (CharaMakeRigManager* holder = CharaMakeRigManager::Instance())
        holder->Characters[cnum] = engine::Ref<engine::GameObject>(body);
    else
        engine::LogError("CharaMakeManager.MakeRig: no holder of the playable bodies");
}

// ---- Part changes ---------------------------------------------------------------------------------

void CharaMakeManager::ChangeClothing(int clnum, bool Refresh) {
    if (!EditedAvatar("ChangeClothing")) return;
    const int c = CharaNum;
    // Wearing the same costume again does nothing unless a refresh is asked for, in which case
    // body, face and hair are placed once more.
    if (clnum == ClothNum[c] && !Refresh) return;
    const std::string& path = ClothPath(c, clnum);
    if (path.empty()) {
        engine::LogWarning("CharaMakeManager.ChangeClothing: avatar {} has no costume {}", c, clnum);
        return;
    }
    engine::Ref<engine::GameObject>& cell = ClothingI[c][clnum];
    // A costume is loaded and instantiated on first use only. If the resource is missing, the
    // method leaves before anything visible has changed and the old costume stays on.
    if (!cell) {
        engine::GameObject* original = engine::Resources::Load(path);
        if (!original) {
            engine::LogError("CharaMakeManager.ChangeClothing: no costume body at \"{}\"", path);
            return;
        }
        engine::GameObject* made = engine::Instantiate(*original);
        // The girl's dog and cat costumes are the boy's bodies, made smaller.
        const std::string& name = made->name();
        // The word must stand after the first character of the name. The scale is set once, on the
        // new instance, and the grid keeps it for later changes.
        const size_t dog = name.find("_dog"), cat = name.find("_cat");
        if (c == 1 && ((dog != std::string::npos && dog > 0) || (cat != std::string::npos && cat > 0)))
            made->transform().setLocalScale(engine::Vec3(0.87f, 0.87f, 0.87f));
        cell = engine::Ref<engine::GameObject>(made);
    }
    engine::GameObject* body = cell.get();
    // Taken while ClothNum still has the old number, since WornCloth depends on it.
    engine::GameObject* old = WornCloth();
    SetShown(body, true);
    engine::Transform* head = HeadBoneOf(body);
    Headtrm = head ? engine::Ref<engine::Transform>(head) : engine::Ref<engine::Transform>();
    // The face moves to the new head before the old body is hidden; as a child of the old body it
    // would disappear with it. Its position follows from FacePosSet below.
    if (engine::GameObject* face = WornFace(); face && head) {
        face->transform().SetParent(head, false);
        face->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
        face->transform().setLocalScale(engine::Vec3(1, 1, 1));
    }
    SetShown(WornHair(), true);
    FacePosSet(clnum);
    ClothOptionPosSet(clnum);
    // On a refresh the old and the new body are the same object, and hiding it would leave no
    // visible body.
    if (old && old != body) SetShown(old, false);
    // Bodies with "2_enji" in their name stand 0.08 higher and are scaled to 0.84. The position is
    // written for all costumes, the scale only for these.
    const bool small = Contains(body->name(), "2_enji");
    body->transform().setPosition(small ? engine::Vec3(0, 0.08f, 0) : engine::Vec3(0, 0, 0));
    body->transform().setRotation(engine::Quat(1, 0, 0, 0));
    if (small) body->transform().setLocalScale(engine::Vec3(0.84f, 0.84f, 0.84f));
    ClothNum[c] = clnum;
    CheckClothAbility(clnum);
    engine::Array2D<int>& table = *ClothTable(c);
    MaterialChangeColorInfo* info = ColorInfoOf(body);
    // A first column of -1 means that this costume has no recorded colours yet. Start numbers of
    // 14 and 5 then fill its row with 14 and 5, and a later change back finds the row filled and
    // leaves it alone.
    if (info && table.at(clnum, 0) == -1) {
        info->SetStartColor();
        for (size_t k = 0; k < info->StartColorNum.size() && k < static_cast<size_t>(kColumns); ++k)
            table.at(clnum, k) = info->StartColorNum[k];
    }
    // Must come after ClothNum is written, because the pattern is looked up under the worn
    // costume's number.
    ClothUVOffsetApply(c, body);
}

void CharaMakeManager::ChangeFace(int fi) {
    if (!EditedAvatar("ChangeFace")) return;
    const int c = CharaNum;
    const size_t count = static_cast<size_t>(c) < Face.size() ? Face[c].List.size() : 0;
    // The value -1 asks for the next face and a number past the end starts over. With three faces
    // and face 2 worn, -1 gives 3, which becomes 0.
    if (fi == -1) fi = FaceNum[c] + 1;
    if (fi < 0 || static_cast<size_t>(fi) >= count || fi >= kGridItems) fi = 0;
    engine::Ref<engine::GameObject>& cell = FaceI[c][fi];
    if (!cell) {
        engine::GameObject* original = Template(Face, c, fi);
        if (!original) {
            engine::LogWarning("CharaMakeManager.ChangeFace: avatar {} has no face {}", c, fi);
            return;
        }
        engine::GameObject* made = engine::Instantiate(*original);
        made->setName("face");
        cell = engine::Ref<engine::GameObject>(made);
    }
    engine::GameObject* face = cell.get();
    engine::GameObject* old = WornFace();
    SetShown(face, true);
    // Parent and position are copied before the old face is detached below, since it has no parent
    // afterwards.
    if (old && old != face) {
        face->transform().SetParent(old->transform().parent(), false);
        face->transform().setLocalPosition(old->transform().localPosition());
    }
    face->transform().setLocalRotation(engine::Quat(1, 0, 0, 0));
    face->transform().setLocalScale(engine::Vec3(1, 1, 1));
    if (old && old != face) Unwear(old);
    // Hair, glasses and accessory are children of the face and have to move to the new one. Hidden
    // parts are not being worn and stay where they are.
    for (engine::GameObject* part : {WornHair(), WornGlasses(), WornHairAcce()}) {
        if (part && part->activeSelf()) part->transform().SetParent(&face->transform(), false);
    }
    engine::Transform* pupil = face->transform().Find("pupil");
    Eye = pupil ? engine::Ref<engine::GameObject>(&pupil->gameObject()) : engine::Ref<engine::GameObject>();
    // Written before the placements that follow, because they choose their entry by the face
    // number.
    FaceNum[c] = fi;
    HairPosSet(HairNum[c]);
    HairAccePosSet(HairAcceNum[c]);
    GlassesPosSet(GlassesNum[c]);
    if (CharaMakeCanvasManager::Instance()) ShowColor(false);
    // These poses are starting values for the first two faces of each avatar. FacePosSet runs last
    // and overrides what it sets, so they remain only where it has nothing for the costume and
    // face.
    engine::Transform& t = face->transform();
    if (c == 0 && fi <= 1) t.setLocalPosition(engine::Vec3(0, -0.016f, 0));
    if (c == 1 && fi == 0) {
        t.setLocalPosition(engine::Vec3(0.0284f, -0.0018f, -0.0017f));
        t.setLocalEulerAngles(engine::Vec3(93.656f, -90, 0));
        t.setLocalScale(engine::Vec3(1, 1, 1));
    }
    if (c == 1 && fi == 1) {
        t.setLocalPosition(engine::Vec3(-0.0544f, -0.0356f, -0.0017f));
        t.setLocalEulerAngles(engine::Vec3(92.854f, -90, 0));
        t.setLocalScale(engine::Vec3(0.9f, 0.9f, 0.9f));
    }
    FacePosSet(ClothNum[c]);
}

void CharaMakeManager::ChangeHair(int hnum, bool rtn) {
    if (!EditedAvatar("ChangeHair")) return;
    const int c = CharaNum;
    // With rtn set, choosing the hair already worn does nothing. Without it the same hair is reset
    // and placed again.
    if (rtn && hnum == HairNum[c]) return;
    engine::GameObject* original = Template(Hair, c, hnum);
    if (!original) {
        engine::LogWarning("CharaMakeManager.ChangeHair: avatar {} has no hair {}", c, hnum);
        return;
    }
    engine::Ref<engine::GameObject>& cell = HairI[c][hnum];
    if (!cell) cell = engine::Ref<engine::GameObject>(engine::Instantiate(*original));
    engine::GameObject* hair = cell.get();
    engine::GameObject* old = WornHair();
    SetShown(hair, true);
    // The new hair takes over the old one's parent. If there is no old hair, or it hangs on
    // nothing, the worn face is used.
    engine::Transform* parent = old ? old->transform().parent() : nullptr;
    if (!parent) parent = WornFace() ? &WornFace()->transform() : nullptr;
    hair->transform().SetParent(parent, false);
    ResetLocal(hair->transform());
    // When the same hair is put on again, old and new are one object, and taking it off would
    // remove the hair just placed.
    if (old && old != hair) Unwear(old);
    HairNum[c] = hnum;
    HairPosSet(hnum);
    MaterialChangeColorInfo* info = ColorInfoOf(hair);
    if (info && !info->Materials().empty() && ButtonMate1) TakeMaterials(*info, true);
}

void CharaMakeManager::ChangeGlasses(int gnum) {
    ChangeFacePart(gnum, Glasses, GlassesI, GlassesNum, true);
}

void CharaMakeManager::ChangeHairAcce(int hanum) {
    ChangeFacePart(hanum, HairAcce, HairAcceI, HairAcceNum, false);
}

// Glasses and accessories share this path; the flag chooses the placement method and the name used
// in the log. The arrays are passed by reference, so the worn number is updated in the member
// itself.
void CharaMakeManager::ChangeFacePart(int num, const std::vector<engine::Ref<engine::GameObject>>& templates,
                                      Grid& grid, std::array<int, kRecordSlots>& worn, bool glasses) {
    if (!EditedAvatar(glasses ? "ChangeGlasses" : "ChangeHairAcce")) return;
    const int c = CharaNum;
    if (num == worn[c]) return;
    // Fetched before the number changes, so that the right part is taken off later.
    engine::GameObject* before = Cell(grid, c, worn);
    engine::GameObject* original = Template(templates, num);
    if (!original) {
        // An empty slot (0 among them) takes the part off.
        Unwear(before);
        // An empty slot is recorded as 0, the number for nothing worn, whatever number was asked
        // for. The colour list closes because there is no material left to colour.
        worn[c] = 0;
        ShowColor(false);
        return;
    }
    engine::Ref<engine::GameObject>& cell = grid[c][num];
    if (!cell) cell = engine::Ref<engine::GameObject>(engine::Instantiate(*original));
    engine::GameObject* part = cell.get();
    SetShown(part, true);
    if (engine::GameObject* face = WornFace()) part->transform().SetParent(&face->transform(), false);
    ResetLocal(part->transform());
    if (before && before != part) Unwear(before);
    // The placement gets the new number as an argument because the worn one is recorded only
    // afterwards.
    if (glasses) {
        GlassesPosSet(num);
    } else {
        HairAccePosSet(num);
    }
    worn[c] = num;
    // Without the material buttons the edited material is left unchanged, so a scene without them
    // wears the part but does not select it for colouring.
    if (!ButtonMate1) return;
    MaterialChangeColorInfo* info = ColorInfoOf(part);
    if (!info) {
        ShowColor(false);
        return;
    }
    if (!info->Materials().empty()) TakeMaterials(*info, true);
}

void CharaMakeManager::ChangeEyeMate(int emnum, bool SetMate) {
    if (!EditedAvatar("ChangeEyeMate")) return;
    // Otherwise the tint goes to the material already selected, which lets a caller choose the
    // pupil once beforehand.
    if (SetMate) EditingMaterialSetEye();
    struct Hsv {
        float hue, sat, val;
    };
    static constexpr Hsv kEyes[kEyeColors] = {{162, 1, 1}, {200, 1, 1}, {270, 1, 1}, {0, 1, 1}, {82, 1, 1},
                                              {162, 1, 2}, {227, 2, 2}, {270, 1, 2}, {0, 1, 2}, {82, 1, 2}};
    // Tints are numbered from 1, so the table index is one less: number 7 uses entry 6 with hue
    // 227 and 2 for the other two values. Number 0 leaves the material alone but is still recorded
    // below.
    if (EditingMate && EditingMate->HasProperty("_Hue") && emnum >= 1 && emnum <= kEyeColors) {
        const Hsv& eye = kEyes[emnum - 1];
        EditingMate->SetFloat("_Hue", eye.hue);
        EditingMate->SetFloat("_Sat", eye.sat);
        EditingMate->SetFloat("_Val", eye.val);
    }
    EyeColorNum[CharaNum] = emnum;
}

void CharaMakeManager::ApplyCode(const std::shared_ptr<engine::Material>& mate, int code) const {
    // Leaves the material's own colour when none is recorded. Materials without the main colour
    // property are skipped.
    if (!mate || code == -1) return;
    if (mate->HasProperty(MaterialChangeColorInfo::kMainColor))
        mate->SetColor(MaterialChangeColorInfo::kMainColor, GetChangeColor(code));
}

// The button of the selected material is the one that cannot be pressed. If the first button can
// be pressed, the second material is being edited and column 1 applies; a part with one material
// uses column 0.
int CharaMakeManager::SelectedColumn() const {
    const engine::Selectable* first = ButtonMate1.get();
    return m_Mate.size() >= 2 && first && first->interactable() ? 1 : 0;
}

void CharaMakeManager::ChangeColor(int i, Type type) {
    if (i == -1 || !EditedAvatar("ChangeColor")) return;
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    // Without a given type, the open list decides where the colour is recorded. If none of these
    // four lists is open the type stays None, so the material is painted but no table changes.
    if (type == Type::None && screens) {
        if (screens->isActiveCanvasCloth()) {
            type = Type::Cloth;
        } else if (screens->isActiveCanvasHair()) {
            type = Type::Hair;
        } else if (screens->isActiveCanvasAcce()) {
            type = Type::HairAcce;
        } else if (screens->isActiveCanvasGlasses()) {
            type = Type::Glasses;
        }
    }
    // The material is painted before the recording, so the colour shows even where the method then
    // leaves for lack of screens.
    if (EditingMate && EditingMate->HasProperty(MaterialChangeColorInfo::kMainColor))
        EditingMate->SetColor(MaterialChangeColorInfo::kMainColor, GetChangeColor(i));
    if (!screens) return;
    const int c = CharaNum;
    switch (type) {
        case Type::Cloth:
            // With costume 3 worn and the second material selected, code 14 goes to row 3, column
            // 1.
            ClothTable(c)->at(ClothNum[c], SelectedColumn()) = i;
            break;
        case Type::Hair:
            // Recorded in the selected material's column, so each material gets its own colour back.
            HairColor[c] = i;
            HairTable(c)->at(HairNum[c], SelectedColumn()) = i;
            break;
        case Type::Glasses:
            // The row is the item's number alone, so both avatars share the colour of the same
            // glasses. Column 0 is the one Load reads back; accessories work in the same way.
            GlassMateColor.at(GlassesNum[c], 0) = i;
            break;
        case Type::HairAcce:
            AcceMateColor.at(HairAcceNum[c], 0) = i;
            break;
        case Type::Face:
        case Type::None:
            break;
    }
}

void CharaMakeManager::ChangeEditingMaterial(int mnum) {
    if (mnum < 0 || static_cast<size_t>(mnum) >= m_Mate.size()) {
        engine::LogWarning("CharaMakeManager.ChangeEditingMaterial: the edited part has no material {}", mnum);
        return;
    }
    EditingMate = m_Mate[mnum];
    engine::Selectable* first = ButtonMate1.get();
    engine::Selectable* second = ButtonMate2.get();
    // The two buttons stand for materials 0 and 1. A higher material is selected without changing
    // them.
    if (mnum > 1 || !first || !second) return;
    // The chosen material's button is disabled and the other enabled. SelectedColumn reads this
    // state, so the buttons must be kept in step with EditingMate.
    first->setInteractable(mnum != 0);
    second->setInteractable(mnum == 0);
}

void CharaMakeManager::ChangeMaterialUVOffset() {
    if (EditedAvatar("ChangeMaterialUVOffset")) ClothUVOffsetSet(CharaNum, ClothNum[CharaNum]);
}

void CharaMakeManager::ClothUVOffsetSet(int cnum, int clnum) {
    if (cnum < 0 || cnum >= kAvatars || clnum < 0 || clnum >= kClothRows) return;
    MaterialChangeColorInfo* info = ColorInfoOf(ClothingI[cnum][clnum].get());
    if (!info || info->Materials().empty() || info->Offsets.empty()) return;
    int& index = MateUVOffsetNum.at(cnum, clnum);
    // Steps to the next pattern and starts over after the last: with three patterns 0, 1, 2 and
    // then 0 again. The reference writes the new number straight into the table that is saved.
    index = index + 1 >= static_cast<int>(info->Offsets.size()) || index < 0 ? 0 : index + 1;
    for (const auto& mate : info->Materials()) mate->SetTextureOffset(MaterialChangeColorInfo::kMainTex, info->Offsets[index]);
}

// Shows the recorded pattern without advancing it. The object may be the maker's body or a
// playable one, but the column comes from ClothNum, so that number has to belong to the object
// passed in.
void CharaMakeManager::ClothUVOffsetApply(int cnum, engine::GameObject* ClothObj) {
    MaterialChangeColorInfo* info = ColorInfoOf(ClothObj);
    if (!info || info->Materials().empty() || info->Offsets.empty()) return;
    if (cnum < 0 || cnum >= kUVRows) return;
    int& index = MateUVOffsetNum.at(cnum, cnum < kRecordSlots ? ClothNum[cnum] : 0);
    if (index < 0 || static_cast<size_t>(index) >= info->Offsets.size()) {
        engine::LogWarning("CharaMakeManager: pattern {} of \"{}\" is past its {} patterns; pattern 0 is used", index,
                           ClothObj->name(), info->Offsets.size());
        // The reference also corrects the table, so the warning does not come back on the next
        // call for this costume.
        index = 0;
    }
    for (const auto& mate : info->Materials()) mate->SetTextureOffset(MaterialChangeColorInfo::kMainTex, info->Offsets[index]);
}

void CharaMakeManager::CheckClothAbility(int clnum) {
    // The notes are cleared first, because those of the last costume would otherwise stay beside
    // the new ones.
    AbilitySetumeiReset();
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    if (!screens || !EditedAvatar("CheckClothAbility") || clnum < 0 || clnum >= kGridItems) return;
    const engine::GameObject* body = ClothingI[CharaNum][clnum].get();
    if (!body) return;
    const std::string& name = body->name();
    // The abilities are read from the model's name, with upper and lower case significant. The
    // tests are independent, and "Hakutyo" switches on two notes at once.
    if (Contains(name, "sentai")) SetShown(screens->Setumei_AttackPower, true);
    if (Contains(name, "Hakutyo")) {
        SetShown(screens->Setumei_SpecialAttack, true);
        SetShown(screens->Setumei_NoWeapons, true);
    }
    if (Contains(name, "taxido")) SetShown(screens->Setumei_PistolUp, true);
}

void CharaMakeManager::AbilitySetumeiReset() {
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    if (!screens) return;
    for (const auto* note : {&screens->Setumei_SpecialAttack, &screens->Setumei_NoWeapons, &screens->Setumei_AttackPower,
                             &screens->Setumei_JumpPower, &screens->Setumei_MoveSpeed, &screens->Setumei_PistolUp})
        SetShown(*note, false);
}

// Its result is always false, so it can stand on the right of an "or" and run only when a change
// is refused. Sound and message are each skipped if their manager is missing.
bool CharaMakeManager::Refuse() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("buis");
    if (CanvasSystemMassageManager* message = CanvasSystemMassageManager::Instance()) message->Show("Can not equip", 2);
    return false;
}

// With no body worn nothing forbids the part, so the answer is true.
bool CharaMakeManager::WornClothAllows(std::string_view word) {
    const engine::GameObject* body = WornCloth();
    return !body || !Contains(body->name(), word);
}

bool CharaMakeManager::CanChangeHairCloth() {
    return WornClothAllows("sentai") || Refuse();
}

bool CharaMakeManager::CanChangeGlassesCloth() {
    return WornClothAllows("sentai") || Refuse();
}

bool CharaMakeManager::CanChangeAcceCloth() {
    // Accessories are refused by two kinds of costume. The word "enji" also matches names with
    // "2_enji".
    return (WornClothAllows("sentai") && WornClothAllows("enji")) || Refuse();
}

void CharaMakeManager::HairSetBeginColor() {
    if (CharaNum < 0 || CharaNum >= kAvatars) return;
    engine::Array2D<int>& table = *HairTable(CharaNum);
    MaterialChangeColorInfo* info = ColorInfoOf(WornHair());
    // Records the hair's start colours only while its first column is -1, so a loaded or chosen
    // colour is not overwritten.
    if (!info || table.at(HairNum[CharaNum], 0) != -1) return;
    info->SetStartColor();
    for (size_t k = 0; k < info->StartColorNum.size() && k < static_cast<size_t>(kColumns); ++k)
        table.at(HairNum[CharaNum], k) = info->StartColorNum[k];
}

// ---- The colour list and material buttons -----------------------------------------------------------

void CharaMakeManager::SetMaterialButtons(bool shown) {
    engine::Selectable* first = ButtonMate1.get();
    engine::Selectable* second = ButtonMate2.get();
    if (first) SetShown(&first->gameObject(), shown);
    if (second) SetShown(&second->gameObject(), shown);
    if (!shown) return;
    // The first material starts as the selected one. This matches the callers, which make material
    // 0 the edited one.
    if (first) first->setInteractable(false);
    if (second) second->setInteractable(true);
}

// Makes the part's first material the edited one and keeps the whole set for
// ChangeEditingMaterial. The buttons appear only for two or more materials, since with one there
// is nothing to choose.
void CharaMakeManager::TakeMaterials(MaterialChangeColorInfo& info, bool showList) {
    const auto& mats = info.Materials();
    if (mats.empty()) return;
    EditingMate = mats[0];
    m_Mate = mats;
    if (!ButtonMate1) return;
    SetMaterialButtons(mats.size() >= 2);
    if (showList) ShowColor(true);
}

void CharaMakeManager::ShowColor(bool bl) {
    if (!ScrollViewColor) return;
    SetShown(ScrollViewColor, bl);
    // Closing the list also hides the material buttons. Opening leaves them alone, because
    // SetMaterialButtons decides by the number of materials.
    if (!bl) {
        if (engine::Selectable* first = ButtonMate1.get()) SetShown(&first->gameObject(), false);
        if (engine::Selectable* second = ButtonMate2.get()) SetShown(&second->gameObject(), false);
    }
}

void CharaMakeManager::ShowEyeMate(bool bl) {
    SetShown(ScrollViewEyeMate, bl);
}

void CharaMakeManager::EditingMaterialSetHair(bool bl) {
    MaterialChangeColorInfo* info = ColorInfoOf(WornHair());
    if (!info || info->Materials().empty()) return;
    EditingMate = info->Materials()[0];
    m_Mate = info->Materials();
    if (!ButtonMate1) return;
    // With false the hair's material is selected but the buttons stay hidden, and the colour list
    // is neither opened nor closed.
    SetMaterialButtons(m_Mate.size() >= 2 && bl);
    if (bl) ShowColor(true);
}

// Does nothing if the face has no pupil or the pupil carries no materials; the part selected
// before then stays the edited one. The colour list is left to the caller.
void CharaMakeManager::EditingMaterialSetEye() {
    MaterialChangeColorInfo* info = ColorInfoOf(Eye.get());
    if (!info || info->Materials().empty()) return;
    EditingMate = info->Materials()[0];
    m_Mate = info->Materials();
    if (ButtonMate1) SetMaterialButtons(m_Mate.size() >= 2);
}

void CharaMakeManager::ColorWindowRefresh(MaterialChangeColorInfo* mInfo) {
    if (!ButtonMate1) return;
    // A part without colour information closes the list, so it cannot stay open for the part shown
    // before.
    if (!mInfo) {
        ShowColor(false);
        return;
    }
    TakeMaterials(*mInfo, true);
}

void CharaMakeManager::CheckGlassesMate() {
    if (!EditedAvatar("CheckGlassesMate")) return;
    // Number 0 means that no glasses are worn, so there is nothing to colour. CheckAcceMate
    // follows the same rule.
    if (GlassesNum[CharaNum] == 0) {
        ShowColor(false);
        return;
    }
    ColorWindowRefresh(ColorInfoOf(WornGlasses()));
}

void CharaMakeManager::CheckAcceMate() {
    if (!EditedAvatar("CheckAcceMate")) return;
    if (HairAcceNum[CharaNum] == 0) {
        ShowColor(false);
        return;
    }
    ColorWindowRefresh(ColorInfoOf(WornHairAcce()));
}

void CharaMakeManager::ClothColorWindowRedraw() {
    CharaMakeCanvasManager* screens = CharaMakeCanvasManager::Instance();
    // The ability notes belong to the clothing list, so they are hidden when another list is open
    // or there are no screens.
    if (!screens || !screens->isActiveCanvasCloth()) {
        AbilitySetumeiReset();
        return;
    }
    if (!EditedAvatar("ClothColorWindowRedraw")) return;
    CheckClothAbility(ClothNum[CharaNum]);
    MaterialChangeColorInfo* info = ColorInfoOf(WornCloth());
    // A costume with patterns offers the pattern button in place of the colour list. For other
    // costumes only that button is hidden, and the colour list stays as it is.
    if (info && !info->Offsets.empty()) {
        ShowColor(false);
        SetShown(ButtonUVOffset, true);
        return;
    }
    SetShown(ButtonUVOffset, false);
}

// ---- Placement on the head ------------------------------------------------------------------------

namespace {

// A missing row, or a row without an entry for this avatar and face, leaves the part where it is.
void Place(const CharaMakePlacement::Row* row, int avatar, int face, engine::Transform& t) {
    if (!row) return;
    if (const CharaMakePlacement::Entry* entry = row->Find(avatar, face)) entry->ApplyTo(t);
}

}  // namespace

void CharaMakeManager::FacePosSet(int clnum) {
    if (!EditedAvatar("FacePosSet") || clnum < 0 || clnum >= kGridItems) return;
    const int c = CharaNum;
    const int f = FaceNum[c];
    engine::GameObject* face = WornFace();
    // The body comes from the number passed in and not from WornCloth, because ChangeClothing
    // calls this before it records the new costume.
    engine::GameObject* body = ClothingI[c][clnum].get();
    if (!face || !body) return;
    engine::Transform& t = face->transform();
    // The scale is set before the table entry is applied, so an entry with its own values comes
    // after it. Avatar 1 with face 1 uses 0.9.
    const float scale = c == 1 && f == 1 ? 0.9f : 1.0f;
    t.setLocalScale(engine::Vec3(scale, scale, scale));
    const CharaMakePlacement& table = CharaMakePlacement::Main();
    // The base costume has a row of its own and is not looked up by the body's name.
    if (clnum == 0) {
        Place(table.KeyRow("faceBase", "base"), c, f, t);
        return;
    }
    const int group = CharaMakePlacement::FaceGroupOf(body->name());
    // A name that belongs to no group gets the general head position. Only the position is
    // written; the rotation keeps its earlier value.
    if (group < 0) {
        t.setLocalPosition(HeadPos);
        return;
    }
    // A group can hold several keywords, and its first one is the key under which the row is
    // stored.
    const CharaMakePlacement::Row* row = table.KeyRow("face", CharaMakePlacement::FaceKeywordOrder()[group][0]);
    const CharaMakePlacement::Entry* entry = row ? row->Find(c, f) : nullptr;
    if (!entry) return;
    entry->ApplyTo(t);
    MaterialChangeColorInfo* info = ColorInfoOf(body);
    // Some entries also move the costume's own hair ornament, since it has to fit the face placed
    // here.
    if (entry->ornament && info && info->HairAcce) info->HairAcce->transform().setLocalPosition(*entry->ornament);
}

void CharaMakeManager::HairPosSet(int hnum) {
    if (!EditedAvatar("HairPosSet") || hnum < 0 || hnum >= kGridItems) return;
    engine::GameObject* hair = HairI[CharaNum][hnum].get();
    if (!hair) return;
    engine::Transform& t = hair->transform();
    // Values left from an earlier face are cleared first, so they cannot remain where the new
    // entry sets nothing.
    ResetLocal(t);
    const int c = CharaNum, f = FaceNum[CharaNum];
    CharaMakePlacement::Main().ForNumber("hair", hnum, [&](const CharaMakePlacement::Row& row) { Place(&row, c, f, t); });
}

void CharaMakeManager::GlassesPosSet(int gnum) {
    if (!EditedAvatar("GlassesPosSet") || !Template(Glasses, gnum)) return;
    engine::GameObject* glasses = GlassesI[CharaNum][gnum].get();
    if (!glasses) return;
    engine::Transform& t = glasses->transform();
    // Only the position is reset here. ChangeFacePart resets rotation and scale as well before it
    // calls this for newly chosen glasses.
    t.setLocalPosition(engine::Vec3(0, 0, 0));
    const int c = CharaNum, f = FaceNum[CharaNum];
    CharaMakePlacement::Main().ForNumber("glasses", gnum,
                                         [&](const CharaMakePlacement::Row& row) { Place(&row, c, f, t); });
}

void CharaMakeManager::HairAccePosSet(int hanum) {
    // Number 0 is no accessory and is dropped before the guard, so it causes no log line. Nothing
    // is reset here: ChangeFacePart does that for a new accessory, and after a face change the
    // values no row sets remain.
    if (hanum == 0 || !EditedAvatar("HairAccePosSet") || hanum < 0 || hanum >= kGridItems) return;
    engine::GameObject* acce = HairAcceI[CharaNum][hanum].get();
    if (!acce) return;
    const CharaMakePlacement& table = CharaMakePlacement::Main();
    // Every keyword the name holds applies in turn; the last one wins for what it sets.
    for (std::string_view word : CharaMakePlacement::AcceKeywordOrder()) {
        if (Contains(acce->name(), word))
            Place(table.KeyRow("acce", word), CharaNum, FaceNum[CharaNum], acce->transform());
    }
}

void CharaMakeManager::ClothOptionPosSet(int clnum) {
    // Emptied first, so a costume without extra parts does not keep references to those of the one
    // before.
    ClothOption.fill({});
    if (!EditedAvatar("ClothOptionPosSet") || clnum < 0 || clnum >= kGridItems) return;
    engine::GameObject* body = ClothingI[CharaNum][clnum].get();
    MaterialChangeColorInfo* info = ColorInfoOf(body);
    if (!info) return;
    ClothOption[0] = info->HairAcce;
    ClothOption[1] = info->Mask;
    ClothOption[2] = info->BodyAcce;
    // Only the boy's extra parts are moved; the girl's sit as authored.
    if (CharaNum != 0) return;
    const CharaMakePlacement& table = CharaMakePlacement::Main();
    // Each keyword found in the body's name is applied in order, so a later one can override an
    // earlier. Ornament and mask have separate rows and are skipped when the costume lacks them.
    for (std::string_view word : CharaMakePlacement::ClothOptionKeywordOrder()) {
        if (!Contains(body->name(), word)) continue;
        if (engine::GameObject* acce = info->HairAcce.get())
            Place(table.KeyRow("clothOptionHairAcce", word), 0, FaceNum[0], acce->transform());
        if (engine::GameObject* mask = info->Mask.get())
            Place(table.KeyRow("clothOptionMask", word), 0, FaceNum[0], mask->transform());
    }
}

}  // namespace game
