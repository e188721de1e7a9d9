#pragma once
// The desk and hand props of the rooms. Only the loose dumbbell's return to the boy's home and a plain
// prop made at a place (an empty object named after its kind) are here so far; the NPC props work
// completes them (the pool, the templates and the fit to hands and seats).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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

    // A prop of that kind at the place, parented to it when asked.
    engine::GameObject* GetObj(engine::Transform* at, Type type, bool parent, int sex, engine::GameObject* given);

    void Awake() override;

    // Puts the loose dumbbell back at its place in the boy's home.
    void WarpDanbelBoku();

    engine::Ref<engine::GameObject> HideDanberu;
    engine::Ref<engine::Transform> DanberuPosBoku;

private:
    static inline engine::Ref<DeskObjManager> instance;
};

}  // namespace game
