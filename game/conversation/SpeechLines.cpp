#include "game/conversation/SpeechLines.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "game/character/CharacterStatus.h"
#include "game/core/Localize.h"

namespace game {

std::string SpeechLines::Chat(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindChat(key) : std::string(key);
}

std::string SpeechLines::Key(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

std::string SpeechLines::Damage(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindDamage(key) : std::string(key);
}

std::string SpeechLines::Die(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindDie(key) : std::string(key);
}

std::string SpeechLines::Aisatu(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindAisatu(key) : std::string(key);
}

void SpeechLines::Face(CharacterStatus* status, std::string_view method, float seconds) {
    if (!status || !engine::Engine::Exists()) return;
    const engine::MethodInfo* info = status->type().findMethod(method);
    if (!info) return;
    const engine::Value arg =
        info->arg == engine::ArgKind::None ? engine::Value() : engine::Value(static_cast<double>(seconds));
    engine::Engine::Get().CallMethod(*status, method, arg);
}

int SpeechLines::Like(const CharacterStatus& who, int toward) {
    if (toward < 0 || static_cast<size_t>(toward) >= who.Likability.size()) return 0;
    return who.Likability[static_cast<size_t>(toward)];
}

}  // namespace game
