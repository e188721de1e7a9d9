/*
 * Supplies props and fits them to the place that holds them. GetObj picks a template by kind,
 * takes a pooled copy or the caller's own object, resets it and, when asked to parent it, passes
 * it to Place. Place gathers keys from the place's name, its holder and the chosen outfit, takes
 * the first fitting row of the pose table and ends with a correction for certain seats. The table
 * is read once, on the first lookup, and shared from then on. Places are recognised purely by
 * words in object names, so renaming a bone or a chair changes how props sit on it.
 */
#include "game/npc/DeskObjManager.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/Resources.h"
#include "game/core/TableCells.h"
#include "engine/core/TypeInfo.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemSub.h"
#include "game/character/rig/ObjectPool.h"
#include "game/ui/CanvasGameSettingManager.h"
#include "game/world/ParticleManager.h"

namespace game {

// These names follow the order of the enum. GroupOf also uses them as pose-table groups for kinds
// that share none, so renaming one cuts it off from its rows.
KV_ENUM(game::DeskObjManager::Type, "Enpitu", "SmartPhone", "Book", "Note", "Bentou", "Onigiri", "Sandwich",
        "YakisobaPan", "Coffee", "Greentea", "Hasi", "Knife", "Fork", "CoffeeDesk", "GreenteaDesk", "MeronSodaGlass",
        "OrangeJuiceGlass", "ColaGlass", "Danberu", "Spoon", "CoffeeCup", "CaptinoCup", "CafelatteCup", "ShortCake",
        "CheeseCake", "Hamburg", "Napori", "Curry", "Macaron", "Pizza", "TeaCup", "ForkLeft", "KabanBoy", "KabanGirl",
        "None");

KV_REGISTER_COMPONENT(DeskObjManager);

namespace {

using Type = DeskObjManager::Type;
using engine::Vec3;

constexpr std::string_view kPoseTable = "Items/DeskProps";
// Seven text columns, then six numbers: position and Euler angles.
constexpr size_t kPoseColumns = 13;

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// The kind named by each template, in the order the kind of a prop is recognised by its name: the
// cafe cups come before the coffee can, whose name is part of theirs.
struct NamedKind {
    std::string_view name;
    Type type;
};
// The name is searched for each entry in turn and the first hit wins, so "CoffeeBlack" must stand
// above "Coffee". Some names differ from their kind: "Neapolitan" gives Napori. ForkLeft, the two
// bags and the two desk drinks have no entry, so a name cannot yield them.
constexpr std::array<NamedKind, 29> kKindsByName = {{
    {"Enpitu", Type::Enpitu},
    {"SmartPhone", Type::SmartPhone},
    {"Note", Type::Note},
    {"Book", Type::Book},
    {"Onigiri", Type::Onigiri},
    {"Bentou", Type::Bentou},
    {"Sandwich", Type::Sandwich},
    {"YakisobaPan", Type::YakisobaPan},
    {"CoffeeBlack", Type::CoffeeCup},
    {"CoffeeCafelatte", Type::CafelatteCup},
    {"CoffeeCappuccino", Type::CaptinoCup},
    {"Coffee", Type::Coffee},
    {"Greentea", Type::Greentea},
    {"Hasi", Type::Hasi},
    {"Knife", Type::Knife},
    {"Fork", Type::Fork},
    {"Spoon", Type::Spoon},
    {"Danberu", Type::Danberu},
    {"BlackTea", Type::TeaCup},
    {"ColaGlass", Type::ColaGlass},
    {"MelonSodaGlass", Type::MeronSodaGlass},
    {"OrangeJuiceGlass", Type::OrangeJuiceGlass},
    {"CheeseCake", Type::CheeseCake},
    {"ShortCake", Type::ShortCake},
    {"Macaron", Type::Macaron},
    {"HamburgSet", Type::Hamburg},
    {"CurryAndRice", Type::Curry},
    {"Neapolitan", Type::Napori},
    {"Pizza", Type::Pizza},
}};

// The pose-table group of a kind: kinds posed alike share one.
std::string_view GroupOf(Type t) {
    switch (t) {
        case Type::Enpitu:
        case Type::Hasi:
        case Type::Knife:
        case Type::Fork:
        case Type::Spoon:
            return "stationery";
        case Type::Coffee:
        case Type::Greentea:
            return "can";
        case Type::MeronSodaGlass:
        case Type::OrangeJuiceGlass:
        case Type::ColaGlass:
            return "glass";
        case Type::CoffeeCup:
        case Type::CaptinoCup:
        case Type::CafelatteCup:
        case Type::TeaCup:
            return "cup";
        case Type::KabanBoy:
        case Type::KabanGirl:
        case Type::CoffeeDesk:
        case Type::GreenteaDesk:
        case Type::None:
            // An empty group tells FindPose to skip the table.
            return {};
        default:
            // The remaining kinds are a group of their own under their enum name. ForkLeft lands
            // here as "ForkLeft", apart from Fork, which is posed as "stationery".
            return engine::TypeOf<Type>().enumName(static_cast<int64_t>(t));
    }
}

bool IsCup(Type t) {
    return t == Type::CoffeeCup || t == Type::CaptinoCup || t == Type::CafelatteCup || t == Type::TeaCup;
}
bool IsCake(Type t) {
    return t == Type::ShortCake || t == Type::CheeseCake;
}
// Case counts: "Hand" and "wrist" match, "hand" and "Wrist" do not. GetObj tests the same two
// words for the collider, so keep both places in step.
bool IsHeldBone(std::string_view name) {
    return Contains(name, "Hand") || Contains(name, "wrist");
}
bool IsOfficeChair(std::string_view name) {
    return Contains(name, "Group 2906") || Contains(name, "officechairblue") || Contains(name, "officechairBlue");
}


bool OneOf(std::string_view cell, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), cell) != words.end();
}

// Here 1 is a girl and 0 a boy. A value such as 2 fits "*", "notgirl" and "other". ParsePoses
// admits just these five words, which is why the last line can take the rest as "other".
bool SexMatches(std::string_view key, int sex) {
    if (key == "*") return true;
    if (key == "girl") return sex == 1;
    if (key == "boy") return sex == 0;
    if (key == "notgirl") return sex != 1;
    return sex != 0 && sex != 1;  // "other"
}

// All columns must agree; "*" or an empty outfit list accepts anything. Left and right are
// separate flags, so a place whose name shows neither side fits only rows with "*" as hand.
bool RowMatches(const DeskObjManager::PoseRow& row, const DeskObjManager::PoseKeys& k) {
    if (row.holder != "*" && row.holder != k.holder) return false;
    if (!SexMatches(row.sex, k.sex)) return false;
    if (!row.outfits.empty() && std::find(row.outfits.begin(), row.outfits.end(), k.outfit) == row.outfits.end())
        return false;
    if (row.hand == "left" && !k.left) return false;
    if (row.hand == "right" && !k.right) return false;
    if (row.bone == "mixamo" && !k.mixamo) return false;
    if (row.bone == "plain" && k.mixamo) return false;
    if (row.place == "held" && !k.held) return false;
    if (row.place == "table" && k.held) return false;
    if (row.place == "office" && !k.office) return false;
    return true;
}

// The last move of a prop on a cafe chair or a counter stool (hand bones carry neither word).
void SeatAdjust(engine::Transform& t, Type type, std::string_view seat) {
    // The position left by the pose row, or zero if none fitted. Some cases below shift it and
    // others replace it: a cake at x 0.7, z 0 on a "kissatenisu" seat ends at x -0.015, z 0.8,
    // while a curry goes to 0.35, 0.75 wherever it was. Height and rotation are replaced in each
    // case.
    const Vec3 p = t.localPosition();
    auto put = [&t](const Vec3& at, float heading) {
        t.setLocalPosition(at);
        t.setLocalRotation(engine::math::Euler({0, heading, 0}));
    };
    if (Contains(seat, "kissatenisu")) {
        if (IsCake(type)) return put({p.x - 0.715F, 0.385F, p.z + 0.8F}, 0);
        if (type == Type::Curry) return put({0.35F, 0.385F, 0.75F}, -90);
        if (type == Type::Pizza) return put({0.076F, 0.385F, 1.09F}, 90);
        return put({p.x - 0.715F, 0.385F, p.z + 1}, 0);
    }
    // Any other place keeps the pose it has.
    if (!Contains(seat, "counterchair")) return;
    if (IsCake(type)) return put({0.68F, 1.065F, 0.48F}, 90);
    if (type == Type::Curry) return put({0.66F, 1.065F, 0.15F}, 0);
    if (type == Type::Macaron) return put({0.8F, 1.065F, 0.46F}, 90);
    if (type == Type::Pizza) return put({0.67F, 1.065F, 0.46F}, 90);
    put({p.x - 0.15F, 1.065F, p.z + 0.665F}, 90);
}

}  // namespace

void DeskObjManager::Reflect(engine::Reflector<DeskObjManager>& r) {
    using S = DeskObjManager;
    r.field("Enpitu", &S::Enpitu)
        .field("Book", &S::Book)
        .field("Note", &S::Note)
        .field("SmartPhone", &S::SmartPhone)
        .field("Hasi", &S::Hasi)
        .field("Knife", &S::Knife)
        .field("Fork", &S::Fork)
        .field("Spoon", &S::Spoon)
        .field("Bentou", &S::Bentou)
        .field("Onigiri", &S::Onigiri)
        .field("Sandwich", &S::Sandwich)
        .field("YakisobaPan", &S::YakisobaPan)
        .field("Coffee", &S::Coffee)
        .field("Greentea", &S::Greentea)
        .field("MelonSodaGlass", &S::MelonSodaGlass)
        .field("OrangeJuiceGlass", &S::OrangeJuiceGlass)
        .field("ColaGlass", &S::ColaGlass)
        .field("CoffeeCafelatte", &S::CoffeeCafelatte)
        .field("CoffeeCappuccino", &S::CoffeeCappuccino)
        .field("CoffeeBlack", &S::CoffeeBlack)
        .field("BlackTea", &S::BlackTea)
        .field("ShortCake", &S::ShortCake)
        .field("CheeseCake", &S::CheeseCake)
        .field("Macaron", &S::Macaron)
        .field("HamburgSet", &S::HamburgSet)
        .field("Neapolitan", &S::Neapolitan)
        .field("CurryAndRice", &S::CurryAndRice)
        .field("Pizza", &S::Pizza)
        .field("Danberu", &S::Danberu)
        .field("HideDanberu", &S::HideDanberu)
        .field("KabanBoy", &S::KabanBoy)
        .field("KabanGirl", &S::KabanGirl)
        .field("DanberuPosKickBoxing", &S::DanberuPosKickBoxing)
        .field("DanberuPosBoku", &S::DanberuPosBoku)
        .method("ShowDanbel", &S::ShowDanbel)
        .method("WarpDanbelBoku", &S::WarpDanbelBoku)
        .method("WarpDanbelKickBoxing", &S::WarpDanbelKickBoxing);
}

// The last manager to wake is the one Instance returns.
void DeskObjManager::Awake() {
    instance = engine::Ref<DeskObjManager>(this);
}

engine::GameObject* DeskObjManager::TemplateOf(Type t) const {
    switch (t) {
        case Type::Enpitu: return Enpitu.get();
        case Type::SmartPhone: return SmartPhone.get();
        case Type::Book: return Book.get();
        case Type::Note: return Note.get();
        case Type::Bentou: return Bentou.get();
        case Type::Onigiri: return Onigiri.get();
        case Type::Sandwich: return Sandwich.get();
        case Type::YakisobaPan: return YakisobaPan.get();
        case Type::Coffee: return Coffee.get();
        case Type::Greentea: return Greentea.get();
        case Type::Hasi: return Hasi.get();
        case Type::Knife: return Knife.get();
        // Both forks are made from one template; they differ only in the group that poses them.
        case Type::Fork:
        case Type::ForkLeft: return Fork.get();
        case Type::MeronSodaGlass: return MelonSodaGlass.get();
        case Type::OrangeJuiceGlass: return OrangeJuiceGlass.get();
        case Type::ColaGlass: return ColaGlass.get();
        case Type::Danberu: return Danberu.get();
        case Type::Spoon: return Spoon.get();
        case Type::CoffeeCup: return CoffeeBlack.get();
        case Type::CaptinoCup: return CoffeeCappuccino.get();
        case Type::CafelatteCup: return CoffeeCafelatte.get();
        case Type::ShortCake: return ShortCake.get();
        case Type::CheeseCake: return CheeseCake.get();
        case Type::Hamburg: return HamburgSet.get();
        case Type::Napori: return Neapolitan.get();
        case Type::Curry: return CurryAndRice.get();
        case Type::Macaron: return Macaron.get();
        case Type::Pizza: return Pizza.get();
        case Type::TeaCup: return BlackTea.get();
        case Type::KabanBoy: return KabanBoy.get();
        case Type::KabanGirl: return KabanGirl.get();
        // For these kinds GetObj can only work on an object the caller passes in; otherwise it
        // logs a warning and returns null.
        case Type::CoffeeDesk:
        case Type::GreenteaDesk:
        case Type::None: return nullptr;
    }
    // Reached only by a value outside the enum. With no default in the switch, compilers can warn
    // when a new kind is not handled.
    return nullptr;
}

engine::GameObject* DeskObjManager::GetObj(engine::Transform* trm, Type m_type, bool ParentSet, int sex,
                                           engine::GameObject* mobj) {
    // With no place to go to, the caller's object comes back untouched, or null if there was none.
    if (!trm) return mobj;
    engine::GameObject* prop = mobj;
    if (!prop) {
        const engine::GameObject* original = TemplateOf(m_type);
        if (!original) {
            engine::LogWarning("DeskObjManager: no template for the prop {}", engine::TypeOf<Type>().enumName(
                                                                                  static_cast<int64_t>(m_type)));
            return nullptr;
        }
        prop = PlayerRig::ObjectPool::Instantiate(*original, trm->position(), trm->localRotation());
        if (!prop) return nullptr;
    }
    // Must come before Place, which takes the cover off a cup held in a hand; the other way round
    // the cover would be reset after its removal.
    if (ItemSub* item = prop->GetComponent<ItemSub>()) item->ResetCover();
    // Children carrying a YugePos component get a Yuge particle. This runs for an object passed in
    // as mobj as well as for a fresh copy.
    for (engine::Transform* child : prop->transform().children()) {
        if (!child->gameObject().GetComponent(std::string_view("YugePos"))) continue;
        if (ParticleManager* particles = ParticleManager::Instance())
            particles->MakeParticle(&child->gameObject(), ParticleManager::Ptype::Yuge, true);
    }
    const std::string& placeName = trm->gameObject().name();
    // Written both ways, not just switched off, so a prop that moves from a hand to a table gets
    // its collider back.
    if (engine::Collider* col = prop->GetComponent<engine::Collider>())
        col->setEnabled(!Contains(placeName, "Hand") && !Contains(placeName, "wrist"));
    // Without ParentSet a new copy stays where it was made and an object passed in stays where it
    // is; neither gets a pose.
    if (ParentSet) {
        prop->transform().SetParent(trm, false);
        // Starts from a zero local pose, which is what remains when no row fits and what
        // SeatAdjust then measures from.
        prop->transform().setLocalPosition({0, 0, 0});
        prop->transform().setLocalRotation(engine::Quat{1, 0, 0, 0});
        Place(*prop, *trm, m_type, sex);
    }
    // Activated last, once parent and pose are set, so that it does not appear at an earlier
    // place.
    prop->SetActive(true);
    return prop;
}

DeskObjManager::PoseKeys DeskObjManager::KeysFor(const engine::Transform& trm, int sex) const {
    PoseKeys k;
    // The holder is looked for up the hierarchy from the place. The cat's word is tested first, so
    // a name with both words counts as a cat. With no holder, or neither word in its name, the key
    // stays "person", as for an ordinary chair.
    if (const CharacterStatus* holder = trm.gameObject().GetComponentInParent<CharacterStatus>()) {
        const std::string& name = holder->gameObject().name();
        if (Contains(name, "nekoS")) k.holder = "cat";
        else if (Contains(name, "Child")) k.holder = "child";
    }
    k.sex = sex;
    const int body = CanvasGameSettingManager::CharaNum;
    // An index outside the outfit list leaves the outfit at 0, which then matches rows that list 0
    // or list nothing.
    if (body >= 0 && static_cast<size_t>(body) < CanvasGameSettingManager::CharaClothNum.size())
        k.outfit = CanvasGameSettingManager::CharaClothNum[static_cast<size_t>(body)];
    const std::string& name = trm.gameObject().name();
    // A place called "mixamorig:LeftHand" sets left, mixamo and held, and leaves right and office
    // false.
    k.left = isTrmLeft(&trm);
    k.right = isTrmRight(&trm);
    k.mixamo = Contains(name, "mixamo");
    k.held = IsHeldBone(name);
    k.office = IsOfficeChair(name);
    return k;
}

void DeskObjManager::Place(engine::GameObject& prop, engine::Transform& trm, Type type, int sex) const {
    engine::Transform& t = prop.transform();
    // Bags skip the pose table and the seat correction altogether.
    if (type == Type::KabanBoy || type == Type::KabanGirl) {
        // A bag hangs from the "bag" child of the place, at a bag's size.
        engine::Transform* hook = trm.Find("bag");
        // Moves the bag from the place, where GetObj put it, to the hook; without a hook it stays
        // on the place itself.
        t.SetParent(hook ? hook : &trm, false);
        t.setLocalPosition({0, 0, 0});
        t.setLocalRotation(engine::Quat{1, 0, 0, 0});
        t.setLocalScale({0.4F, 0.4F, 0.4F});
        return;
    }
    const PoseKeys keys = KeysFor(trm, sex);
    // Only a cup in a hand loses its cover; one set down elsewhere keeps the state ResetCover gave
    // it.
    if (IsCup(type) && keys.held)
        if (ItemSub* item = prop.GetComponent<ItemSub>()) item->RemoveCover();
    if (const PoseRow* row = FindPose(type, keys)) {
        t.setLocalPosition(row->position);
        t.setLocalRotation(engine::math::Euler(row->euler));
    }
    // Runs whether or not a row was found, and after it, because some of its positions are offsets
    // from the row's.
    SeatAdjust(t, type, trm.gameObject().name());
}

// The first entry of kKindsByName found in the name decides, so "NoteBook" is a Note. Book is also
// the answer for a null object, so callers cannot tell an unknown prop from a book.
DeskObjManager::Type DeskObjManager::GetObjType(const engine::GameObject* gobj) {
    if (!gobj) return Type::Book;
    const std::string& name = gobj->name();
    for (const NamedKind& k : kKindsByName)
        if (Contains(name, k.name)) return k.type;
    return Type::Book;
}

// The marks match anywhere in the name and case counts: "wrist_L" and "L_wrist" are left, "left
// wrist" is not.
bool DeskObjManager::isTrmLeft(const engine::Transform* trm) {
    if (!trm) return false;
    const std::string& n = trm->gameObject().name();
    return Contains(n, "Left") || Contains(n, "_L") || Contains(n, "L_") || Contains(n, "L-");
}

// Tested independently of isTrmLeft, so a name can pass both or neither.
bool DeskObjManager::isTrmRight(const engine::Transform* trm) {
    if (!trm) return false;
    const std::string& n = trm->gameObject().name();
    return Contains(n, "Right") || Contains(n, "_R") || Contains(n, "R_") || Contains(n, "R-");
}

void DeskObjManager::ShowDanbel(bool bl) {
    if (engine::GameObject* dumbbell = HideDanberu.get()) dumbbell->SetActive(bl);
}

// Moves the loose dumbbell in world space and leaves its parent alone. If the dumbbell or the
// target is not set, nothing moves.
void DeskObjManager::WarpDanbel(engine::Transform* trm) {
    engine::GameObject* dumbbell = HideDanberu.get();
    if (!dumbbell || !trm) return;
    dumbbell->transform().SetPositionAndRotation(trm->position(), trm->rotation());
}

void DeskObjManager::WarpDanbelBoku() {
    WarpDanbel(DanberuPosBoku.get());
}

void DeskObjManager::WarpDanbelKickBoxing() {
    WarpDanbel(DanberuPosKickBoxing.get());
}

// The first matching row wins, so special rows must stand above general ones: a "cup" row with "*"
// as holder placed over a "cup" row for "child" would hide the latter. The pointer refers into the
// shared table and stays valid, as that table is not changed once built.
const DeskObjManager::PoseRow* DeskObjManager::FindPose(Type type, const PoseKeys& keys) {
    const std::string_view group = GroupOf(type);
    if (group.empty()) return nullptr;
    for (const PoseRow& row : Poses())
        if (row.group == group && RowMatches(row, keys)) return &row;
    return nullptr;
}

const std::vector<DeskObjManager::PoseRow>& DeskObjManager::Poses() {
    // Built on the first call and kept. A failed load is kept too, as an empty table, so the error
    // is logged once and the file is not tried again; FindPose then returns null for each prop.
    static const std::vector<PoseRow> table = [] {
        std::string text;
        if (!engine::Resources::LoadText(kPoseTable, text)) {
            engine::LogError("DeskObjManager: table {} not found; props stay where they are made", kPoseTable);
            return std::vector<PoseRow>{};
        }
        return ParsePoses(text, kPoseTable);
    }();
    return table;
}

std::vector<DeskObjManager::PoseRow> DeskObjManager::ParsePoses(std::string_view text, std::string_view source) {
    std::vector<PoseRow> out;
    TableCells::ForEachRow(text, [&](int lineNo, const std::vector<std::string_view>& cells) {
        PoseRow row;
        float v[6] = {};
        // The cell count is tested first, and && stops there on a mismatch, so the indexing that
        // follows stays in bounds. ParseNumbers fills the row's outfits as part of the test. The
        // group is not checked against the known ones.
        bool ok = cells.size() == kPoseColumns && OneOf(cells[1], {"cat", "child", "person", "*"}) &&
                  OneOf(cells[2], {"girl", "boy", "notgirl", "other", "*"}) && TableCells::ParseNumbers(cells[3], row.outfits) &&
                  OneOf(cells[4], {"left", "right", "*"}) && OneOf(cells[5], {"mixamo", "plain", "*"}) &&
                  OneOf(cells[6], {"held", "table", "office", "*"});
        // Cells 7 to 12 hold px to rz. The loop ends at the first number that does not parse,
        // which leaves ok false.
        for (size_t i = 0; ok && i < 6; ++i) ok = engine::ParseFinite(std::string(cells[7 + i]), v[i]);
        if (!ok) {
            // A bad line costs only itself; the rows around it are kept.
            engine::LogError("{}: line {} is not \"group holder sex outfits hand bone place px py pz rx ry rz\"; "
                             "skipped",
                             source, lineNo);
            return;
        }
        // The row's strings copy the cells, which are views into a text that Poses drops once
        // parsing ends.
        row.group = cells[0];
        row.holder = cells[1];
        row.sex = cells[2];
        row.hand = cells[4];
        row.bone = cells[5];
        row.place = cells[6];
        row.position = Vec3(v[0], v[1], v[2]);
        row.euler = Vec3(v[3], v[4], v[5]);
        out.push_back(std::move(row));
    });
    return out;
}

}  // namespace game
