#include "game/npc/DeskObjManager.h"

#include <string>

#include "engine/core/Engine.h"

namespace game {

KV_ENUM(game::DeskObjManager::Type, "Enpitu", "SmartPhone", "Book", "Note", "Bentou", "Onigiri", "Sandwich",
        "YakisobaPan", "Coffee", "Greentea", "Hasi", "Knife", "Fork", "CoffeeDesk", "GreenteaDesk", "MeronSodaGlass",
        "OrangeJuiceGlass", "ColaGlass", "Danberu", "Spoon", "CoffeeCup", "CaptinoCup", "CafelatteCup", "ShortCake",
        "CheeseCake", "Hamburg", "Napori", "Curry", "Macaron", "Pizza", "TeaCup", "ForkLeft", "KabanBoy", "KabanGirl",
        "None");

KV_REGISTER_COMPONENT(DeskObjManager);

engine::GameObject* DeskObjManager::GetObj(engine::Transform* at, Type type, bool parent, int,
                                           engine::GameObject* given) {
    if (!at || type == Type::None) return given;
    engine::GameObject* prop = given;
    if (!prop) {
        const auto& names = engine::detail::EnumRegistry<Type>::Items();
        const auto index = static_cast<size_t>(type);
        prop = engine::Engine::Get().CreateGameObject(index < names.size() ? names[index].name : std::string("Prop"),
                                                      gameObject().scene());
    }
    if (!prop) return nullptr;
    prop->transform().SetPositionAndRotation(at->position(), at->rotation());
    if (parent) prop->transform().SetParent(at, true);
    return prop;
}

void DeskObjManager::Reflect(engine::Reflector<DeskObjManager>& r) {
    r.field("HideDanberu", &DeskObjManager::HideDanberu)
        .field("DanberuPosBoku", &DeskObjManager::DanberuPosBoku)
        .method("WarpDanbelBoku", &DeskObjManager::WarpDanbelBoku);
}

void DeskObjManager::Awake() {
    instance = engine::Ref<DeskObjManager>(this);
}

void DeskObjManager::WarpDanbelBoku() {
    engine::GameObject* dumbbell = HideDanberu.get();
    const engine::Transform* place = DanberuPosBoku.get();
    if (!dumbbell || !place) return;
    dumbbell->transform().setPosition(place->position());
    dumbbell->transform().setRotation(place->rotation());
}

}  // namespace game
