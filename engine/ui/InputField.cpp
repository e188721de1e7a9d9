#include "engine/ui/InputField.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so bad text
// still advances).
size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The longest prefix of `text` that holds at most `limit` UTF-16 units, cut between code points.
std::string CutToUnits(const std::string& text, int limit) {
    size_t units = 0;
    size_t at = 0;
    while (at < text.size()) {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        const size_t need = len == 4 ? 2 : 1;  // code points past U+FFFF take a surrogate pair
        if (units + need > static_cast<size_t>(limit)) break;
        units += need;
        at += len;
    }
    return text.substr(0, at);
}

}  // namespace

KV_REGISTER_COMPONENT(InputField);

size_t InputField::LengthInUnits(const std::string& text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t len = std::min(SequenceLength(static_cast<unsigned char>(text[at])), text.size() - at);
        units += len == 4 ? 2 : 1;
        at += len;
    }
    return units;
}

void InputField::Reflect(Reflector<InputField>& r) {
    r.field("text", &InputField::text_)
        .field("characterLimit", &InputField::characterLimit)
        .field("onEndEdit", &InputField::endEditCalls);
}

void InputField::Awake() {
    Selectable::Awake();
    setText(text_);
}

void InputField::setText(const std::string& text) {
    text_ = characterLimit > 0 ? CutToUnits(text, characterLimit) : text;
}

std::string InputField::EnterText(const std::string& typed) {
    std::string blocker = ClickBlocker();
    if (!blocker.empty()) return blocker;
    Select();
    setText(typed);
    UiCall::RunAll(endEditCalls, Value(text_), *this);
    onEndEdit.Invoke(text_);
    return {};
}

}  // namespace engine
