#pragma once
// The desk and hand props of the world: pencils, phones, cutlery, drinks, dishes, books, notes, lunch
// boxes and school bags. One service owns the prop templates, hands out copies from the object pool
// and fits each to a hand bone or a seat with a pose that depends on the prop, the body that holds it
// and, for hand props, the outfit of the playable character in use (the pose table is data,
// assets/resources/Items/DeskProps.tsv). It also owns the loose dumbbell of the scene and its two
// resting places.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

class DeskObjManager : public engine::Component {
    KV_COMPONENT(DeskObjManager, engine::Component)
public:
    static void Reflect(engine::Reflector<DeskObjManager>& r);
    static DeskObjManager* Instance() { return instance.get(); }

    enum class Type {
        Enpitu,
        SmartPhone,
        Book,
        Note,
        Bentou,
        Onigiri,
        Sandwich,
        YakisobaPan,
        Coffee,
        Greentea,
        Hasi,
        Knife,
        Fork,
        CoffeeDesk,
        GreenteaDesk,
        MeronSodaGlass,
        OrangeJuiceGlass,
        ColaGlass,
        Danberu,
        Spoon,
        CoffeeCup,
        CaptinoCup,
        CafelatteCup,
        ShortCake,
        CheeseCake,
        Hamburg,
        Napori,
        Curry,
        Macaron,
        Pizza,
        TeaCup,
        ForkLeft,
        KabanBoy,
        KabanGirl,
        None
    };

    // One row of the pose table: which props, which holder, and the local pose it gives.
    struct PoseRow {
        std::string group;
        std::string holder;  // cat, child, person or *
        std::string sex;     // girl, boy, notgirl, other (neither boy nor girl) or *
        std::vector<int> outfits;  // empty: any
        std::string hand;    // left, right or *
        std::string bone;    // mixamo, plain or *
        std::string place;   // held, table, office, or *
        engine::Vec3 position{0, 0, 0};
        engine::Vec3 euler{0, 0, 0};
    };
    // What a prop is fitted by.
    struct PoseKeys {
        std::string_view holder = "person";
        int sex = 0;
        int outfit = 0;
        bool left = false, right = false, mixamo = false, held = false, office = false;
    };

    // A prop of the kind at the transform: a copy of its template from the pool (or `mobj` itself),
    // parented and posed to the transform when `ParentSet`. Null when the kind has no template.
    engine::GameObject* GetObj(engine::Transform* trm, Type m_type, bool ParentSet, int sex, engine::GameObject* mobj);
    // The kind of a prop by the template names its object's name contains; Book when none does.
    static Type GetObjType(const engine::GameObject* gobj);
    static bool isTrmLeft(const engine::Transform* trm);
    static bool isTrmRight(const engine::Transform* trm);
    // The template a kind is made from; null for the kinds without one.
    engine::GameObject* TemplateOf(Type type) const;

    // The loose dumbbell: shown or hidden, and moved to one of its places.
    void ShowDanbel(bool bl);
    void WarpDanbel(engine::Transform* trm);
    void WarpDanbelBoku();
    void WarpDanbelKickBoxing();

    // The row of the pose table for a prop kind and its keys (null: none fits).
    static const PoseRow* FindPose(Type type, const PoseKeys& keys);
    static std::vector<PoseRow> ParsePoses(std::string_view text, std::string_view source);

    void Awake() override;

    engine::Ref<engine::GameObject> Enpitu, Book, Note, SmartPhone, Hasi, Knife, Fork, Spoon, Bentou, Onigiri, Sandwich,
        YakisobaPan, Coffee, Greentea, MelonSodaGlass, OrangeJuiceGlass, ColaGlass, CoffeeCafelatte, CoffeeCappuccino,
        CoffeeBlack, BlackTea, ShortCake, CheeseCake, Macaron, HamburgSet, Neapolitan, CurryAndRice, Pizza, Danberu;
    engine::Ref<engine::GameObject> HideDanberu;  // the loose dumbbell of the scene, not a template
    engine::Ref<engine::GameObject> KabanBoy, KabanGirl;
    engine::Ref<engine::Transform> DanberuPosKickBoxing;
    engine::Ref<engine::Transform> DanberuPosBoku;

private:
    static const std::vector<PoseRow>& Poses();
    PoseKeys KeysFor(const engine::Transform& trm, int sex) const;
    void Place(engine::GameObject& prop, engine::Transform& trm, Type type, int sex) const;

    static inline engine::Ref<DeskObjManager> instance;
};

}  // namespace game
