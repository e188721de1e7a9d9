#pragma once
// The character maker: the two made avatars (0 the boy, 1 the girl), everything chosen for them and
// its storage, the item locks a reward video clears, and the operations that dress the avatar on
// screen (costume, face, hair, glasses, hair accessory, eye colour, colours and patterns) and place
// each part on the head.
//
// Colours are recorded as small palette codes (GetChangeColor), -1 meaning nothing recorded. Models
// are built once per avatar and item and afterwards only shown, hidden and re-parented.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/store/Array2D.h"
#include "engine/store/StoreGroup.h"
#include "engine/ui/Selectable.h"

namespace game {

class MaterialChangeColorInfo;

class CharaMakeManager : public engine::Component {
    KV_COMPONENT(CharaMakeManager, engine::Component)
public:
    static constexpr int kAvatars = 2;       // avatars the maker edits
    static constexpr int kRecordSlots = 6;   // entries of the per-avatar arrays (stored whole)
    static constexpr int kGridItems = 50;    // built models per avatar and kind
    static constexpr int kClothRows = 30;    // costume and hair colour rows, clothing locks
    static constexpr int kItemRows = 20;     // glasses and accessory colour rows, other locks
    static constexpr int kColumns = 3;       // materials per colour row
    static constexpr int kUVRows = 10;       // pattern table rows (by avatar)
    static constexpr int kEyeColors = 10;    // eye colours 1 to 10 (0: as authored)

    // The part whose colour is edited.
    enum class Type { None = 0, Cloth = 1, Face = 2, Hair = 3, Glasses = 4, HairAcce = 5 };

    // One avatar's templates of a kind (faces or hairs), by item number.
    struct ValueList {
        std::vector<engine::Ref<engine::GameObject>> List;
        static void Reflect(engine::RecordReflector<ValueList>& r);
    };

    static void Reflect(engine::Reflector<CharaMakeManager>& r);
    static CharaMakeManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    // Dragging across the left of the screen turns the worn costume body.
    void Update() override;

    // ---- The record and its storage ----
    static std::string GetKeyOption(int Cnum, int slot);
    std::string GetKeyOption(int Cnum) const { return GetKeyOption(Cnum, Slot); }
    std::string SlotStr() const { return "_Slot" + std::to_string(Slot); }
    // Stores avatar cnum's record under its prefix, then the lock tables.
    void Save(int cnum);
    // Reads avatar cnum's record and dresses the avatar on screen with it; false when none is stored.
    bool Load(int cnum);
    // Hands both avatars' costume and face numbers to the world scene's settings, without storage.
    void Save();
    void Init();
    void SaveUnlock();
    void LoadUnLock();
    void SetName(const std::string& str);

    bool GetisLockHair(int num) const;
    bool GetisLockCloth(int num) const;
    bool GetisLockGlasses(int num) const;
    bool GetisLockAcce(int num) const;
    void UnlockHair(int num);
    void UnlockCloth(int num);
    void UnlockGlasses(int num);
    void UnlockAcce(int num);

    static engine::Color GetChangeColor(int i);
    static engine::Color ColorTrim(int rr, int gg, int bb);
    static void DebugLog(const std::string& message);
    static void DebugLogError(const std::string& message);

    // ---- Building and switching avatars ----
    void MakeBaseChara();
    void GetCharaHeadTrm();
    void ChangeGender();
    void MakeRig_Ready();
    // Where the maker camera looks: the whole body or the face of the current avatar.
    void CameraTargetToBody();
    void CameraTargetToFace();
    void CameraChangeLookatTarget(engine::Transform* tfm, float speed);
    // The name field shows the edited avatar's name (its entry in the name table).
    void ShowName();
    // Builds avatar cnum's playable body from its costume's "Player" twin and hands the kept face to it.
    void MakeRig(int cnum);
    // Before leaving: builds and loads each avatar not shown during the visit, as a switch to it would,
    // so what is stored and built for it is its stored record; the edited avatar stays shown.
    void LoadUnshownAvatars();

    // ---- Part changes ----
    void ChangeClothing(int clnum, bool Refresh);
    void ChangeFace(int fi);
    void ChangeHair(int hnum, bool rtn);
    void ChangeGlasses(int gnum);
    void ChangeHairAcce(int hanum);
    void ChangeEyeMate(int emnum, bool SetMate);
    void ChangeColor(int i, Type type);
    void ChangeEditingMaterial(int mnum);
    void ChangeMaterialUVOffset();
    void ClothUVOffsetSet(int cnum, int clnum);
    void ClothUVOffsetApply(int cnum, engine::GameObject* ClothObj);
    void CheckClothAbility(int clnum);
    void AbilitySetumeiReset();
    bool CanChangeHairCloth();
    bool CanChangeGlassesCloth();
    bool CanChangeAcceCloth();
    void HairSetBeginColor();
    void SetAllBeginColor() { HairSetBeginColor(); }

    // The screens' colour list and material buttons.
    void ShowColor(bool bl);
    void ShowEyeMate(bool bl);
    void EditingMaterialSetHair(bool bl);
    void EditingMaterialSetEye();
    void ColorWindowRefresh(MaterialChangeColorInfo* mInfo);
    void CheckGlassesMate();
    void CheckAcceMate();
    void ClothColorWindowRedraw();

    // ---- Placement on the head ----
    void FacePosSet(int clnum);
    void HairPosSet(int hnum);
    void GlassesPosSet(int gnum);
    void HairAccePosSet(int hanum);
    void ClothOptionPosSet(int clnum);

    // The worn models of the current avatar (null when none).
    engine::GameObject* WornCloth() const;
    engine::GameObject* WornFace() const;
    engine::GameObject* WornHair() const;
    engine::GameObject* WornGlasses() const;
    engine::GameObject* WornHairAcce() const;
    // The colour info of a model, or null.
    static MaterialChangeColorInfo* ColorInfoOf(engine::GameObject* model);
    const std::shared_ptr<engine::Material>& EditingMaterial() const { return EditingMate; }

    // ---- The record (stored) ----
    int CharaNum = 1;
    std::array<std::string, kAvatars> Cname{"Kelvo Nabu", "Nilu Sorane"};
    std::array<bool, kAvatars> CnameChange{};
    int Slot = 0;
    std::array<int, kRecordSlots> ClothNum{};
    std::array<int, kRecordSlots> FaceNum{};
    std::array<int, kRecordSlots> HairNum{};
    std::array<int, kRecordSlots> GlassesNum{};
    std::array<int, kRecordSlots> HairAcceNum{};
    std::array<int, kRecordSlots> HairColor{};
    std::array<int, kRecordSlots> AcceNum{};
    std::array<int, kRecordSlots> EyeColorNum{};
    // Every cell -1 (nothing recorded); made again when the maker starts.
    engine::Array2D<int> ClothMateColorBoy{kClothRows, kColumns, -1}, ClothMateColorGirl{kClothRows, kColumns, -1};
    engine::Array2D<int> HairMateColorBoy{kClothRows, kColumns, -1}, HairMateColorGirl{kClothRows, kColumns, -1};
    engine::Array2D<int> GlassMateColor{kItemRows, kColumns, -1}, AcceMateColor{kItemRows, kColumns, -1};
    engine::Array2D<int> MateUVOffsetNum{kUVRows, kClothRows, 0};
    // Per item, 1 while locked (stored as bool lists).
    std::vector<uint8_t> LockHairBoy, LockHairGirl, LockClothingBoy, LockClothingGirl, LockGlasses, LockHairAcce;
    engine::Ref<engine::GameObject> CanvasPlayMovieUnlock;

    // ---- Content, set with the scene ----
    std::vector<std::string> ClothStrBoy;
    std::vector<std::string> ClothStrGirl;
    std::array<std::array<std::string, kClothRows>, kAvatars> ClothStrs{};
    std::vector<ValueList> Face;
    std::vector<ValueList> Hair;
    std::vector<engine::Ref<engine::GameObject>> Glasses;
    std::vector<engine::Ref<engine::GameObject>> HairAcce;
    engine::Vec3 HeadPos{0, 0, 0};
    std::vector<engine::Ref<engine::Transform>> CameraTargetBody;
    std::vector<engine::Ref<engine::Transform>> CameraTargetFace;

    // ---- Screens, set with the scene (absent without the maker screens) ----
    engine::Ref<engine::GameObject> ScrollViewColor;
    engine::Ref<engine::GameObject> ScrollViewEyeMate;
    engine::Ref<engine::GameObject> ButtonUVOffset;
    engine::Ref<engine::Selectable> ButtonMate1;
    engine::Ref<engine::Selectable> ButtonMate2;

    // ---- Built models and editing state ----
    using Grid = std::array<std::array<engine::Ref<engine::GameObject>, kGridItems>, kAvatars>;
    Grid ClothingI{}, FaceI{}, HairI{}, GlassesI{}, HairAcceI{};
    engine::Ref<engine::Transform> Headtrm;
    engine::Ref<engine::GameObject> Eye;
    std::array<engine::Ref<engine::GameObject>, 3> ClothOption{};
    std::shared_ptr<engine::Material> EditingMate;
    std::vector<std::shared_ptr<engine::Material>> m_Mate;

    // ---- Hand-over to the world scene ----
    int StartCharaNum = 0;
    std::array<engine::Ref<engine::GameObject>, 10> FaceRig{};
    std::array<engine::Vec3, 10> FaceRigPos{};
    std::array<engine::Vec3, 10> FaceRigScale{};
    std::array<engine::Quat, 10> FaceRigQ{};
    std::vector<std::shared_ptr<engine::Material>> ClothMateBoy, ClothMateGirl;
    int MakeRigDestroyCnt = 0;
    int MakeRigDestroyMax = 2;

private:
    // Shown by get and dump.
    std::vector<std::vector<int>> ClothMateColorBoyRows() const;
    std::vector<std::vector<int>> ClothMateColorGirlRows() const;
    std::vector<std::vector<int>> HairMateColorBoyRows() const;
    std::vector<std::vector<int>> HairMateColorGirlRows() const;
    std::vector<std::vector<int>> GlassMateColorRows() const;
    std::vector<std::vector<int>> AcceMateColorRows() const;
    std::vector<std::vector<int>> MateUVOffsetNumRows() const;
    std::string EditingMateName() const { return EditingMate ? EditingMate->name() : std::string(); }
    // Calls by name of the one-argument colour operation and of the no-argument pattern step.
    void ChangeColorByCode(int i) { ChangeColor(i, Type::None); }
    void ChangeEyeMateByNum(int emnum) { ChangeEyeMate(emnum, true); }
    void ChangeClothingByNum(int clnum) { ChangeClothing(clnum, false); }
    void ChangeHairByNum(int hnum) { ChangeHair(hnum, true); }

    bool EditedAvatar(const char* operation) const;
    void CreateColorTables();
    void MakeLockDefaults();
    const std::string& ClothPath(int avatar, int clnum) const;
    engine::GameObject* Template(const std::vector<ValueList>& lists, int avatar, int num) const;
    static engine::GameObject* Template(const std::vector<engine::Ref<engine::GameObject>>& list, int num);
    engine::Transform* HeadBoneOf(engine::GameObject* body) const;
    // Sets EditingMate and m_Mate from a colour info and lays out the material buttons.
    void TakeMaterials(MaterialChangeColorInfo& info, bool showButtons);
    void SetMaterialButtons(bool shown);
    void ApplyCode(const std::shared_ptr<engine::Material>& mate, int code) const;
    // The column of the selected material: 1 when the second of two or more is selected.
    int SelectedColumn() const;
    engine::Array2D<int>* ClothTable(int avatar);
    engine::Array2D<int>* HairTable(int avatar);
    std::vector<uint8_t>* ClothLocks(int avatar);
    std::vector<uint8_t>* HairLocks(int avatar);
    bool WornClothAllows(std::string_view word);
    bool Refuse();
    // Glasses and accessories share one change: the template list, the grid and the worn number.
    void ChangeFacePart(int num, const std::vector<engine::Ref<engine::GameObject>>& templates, Grid& grid,
                        std::array<int, kRecordSlots>& worn, bool glasses);
    // The stored record's checks (a part without template or path, a pattern past its offsets).
    int CheckedPart(const char* field, int num, bool valid) const;
    void RestoreTables(const engine::StoreGroup& store, int cnum, const std::string& prefix, bool shared);
    // The stored records and lock tables as the store holds them, read in one look-up.
    const engine::StoreGroup& Stored();
    engine::StoreGroup stored_;
    void ApplyStoredColors(int cnum);

    bool loadedOnce_ = false;
    static inline engine::Ref<CharaMakeManager> instance;
};

}  // namespace game
