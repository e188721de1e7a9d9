// Runner commands of the interface beside `tap`: typing into an input field.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ScriptCommands.h"
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// Sets the field's text as a player's typing does and raises its end-edit handlers; a text past the
// field's limit is refused rather than cut, so a script never checks a name it did not type.
std::string Type(const std::vector<std::string>& args, std::string&) {
    if (args.size() < 2) return "usage: type PATH TEXT";
    GameObject* go = Engine::Get().FindPath(args[0]);
    InputField* field = go ? go->GetComponent<InputField>() : nullptr;
    if (!field) return "type: no input field at '" + args[0] + "'";
    std::string text = args[1];
    for (size_t i = 2; i < args.size(); ++i) text += " " + args[i];
    const size_t length = InputField::LengthInUnits(text);
    if (field->characterLimit > 0 && length > static_cast<size_t>(field->characterLimit))
        return "type: the text has " + std::to_string(length) + " characters; the field takes " +
               std::to_string(field->characterLimit);
    const std::string why = field->EnterText(text);
    return why.empty() ? why : "type: '" + args[0] + "' takes no typing: " + why;
}

}  // namespace

KV_REGISTER_COMMAND("type", "type PATH TEXT: types TEXT into an input field and leaves it, as a player does", Type);

}  // namespace engine
