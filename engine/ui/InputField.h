#pragma once
// A text entry box. Text set from code is cut to the character limit silently; a player's entry is cut
// the same way and then runs the end-edit handlers with the final text.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class InputField : public Selectable {
    KV_COMPONENT(InputField, Selectable)
public:
    static void Reflect(Reflector<InputField>& r);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // A player types `typed` and leaves the field; returns why not when the field is not clickable.
    std::string EnterText(const std::string& typed);

    // The length of a text in UTF-16 units, as the character limit counts it.
    static size_t LengthInUnits(const std::string& text);

    // Cuts an authored text to the limit.
    void Awake() override;

    // In characters (UTF-16 units, as the game's texts count them); 0 or less: no limit.
    int characterLimit = 0;
    // Handlers bound in the scene file (its "onEndEdit" list); one without a fixed argument gets the
    // text.
    std::vector<UiCall> endEditCalls;
    UiEvent<const std::string&> onEndEdit;

private:
    std::string text_;
};

}  // namespace engine
