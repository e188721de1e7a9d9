/*
 * Passes the text typed into the name field on to the maker; Awake looks the field up on the same
 * object before InputName reads it.
 */
#include "game/charamake/InputManager.h"

#include "engine/core/Log.h"
#include "game/charamake/CharaMakeManager.h"

namespace game {

KV_REGISTER_COMPONENT(InputManager);

void InputManager::Reflect(engine::Reflector<InputManager>& r) {
    r.field("inputField", &InputManager::inputField).method("InputName", &InputManager::InputName);
}

void InputManager::Awake() {
    instance = engine::Ref<InputManager>(this);
    engine::InputField* field = GetComponent<engine::InputField>();
    // This overwrites any reference set earlier, so an object without the component ends with a
    // null inputField and InputName logs an error.
    inputField = field ? engine::Ref<engine::InputField>(field) : engine::Ref<engine::InputField>();
}

void InputManager::InputName() {
    CharaMakeManager* maker = CharaMakeManager::Instance();
    const engine::InputField* field = inputField.get();
    if (!maker || !field) {
        engine::LogError("InputManager.InputName: the maker or the name field is missing");
        return;
    }
    maker->SetName(field->text());
}

}  // namespace game
