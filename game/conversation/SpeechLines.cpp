/*
 * Gives the speech code texts, face changes, the money refusal and liking values without making
 * its callers check for the services behind them. The text lookups share one pattern: ask Localize
 * when it exists, else hand back the key. The other helpers do nothing, or return 0, when what
 * they need is absent.
 */
#include "game/conversation/SpeechLines.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/NameErrors.h"
#include "game/character/CharacterStatus.h"
#include "game/core/Localize.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"

namespace game {

std::string SpeechLines::Chat(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindChat(key) : std::string(key);
}

std::string SpeechLines::Key(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

std::string SpeechLines::Shop(std::string_view key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindShop(key) : std::string(key);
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
    // The face changes come with the face work; until then each change says once that it is missing.
    if (!info) return engine::NameErrors::NotThereYet("face change", status->type().name(), method);
    // A method that takes an argument gets the seconds as a double; for one without, the value
    // stays empty and the seconds are ignored.
    const engine::Value arg = info->argType ? engine::Value(static_cast<double>(seconds)) : engine::Value();
    engine::Engine::Get().CallMethod(*status, method, arg, "face change");
}

void SpeechLines::RefuseForMoney() {
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    world->MessageAdd(Key("You dont have enough money"));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySe("buis");
    // 0 is no command for TalkManager::Update, which acts only on rows above 0.
    world->ChoiceSentakusi = 0;
}

int SpeechLines::Like(const CharacterStatus& who, int toward) {
    // The sign is tested first, since a negative ID cast to size_t would become a huge index. With
    // 5 entries, IDs 0 to 4 are read and 5 gives 0, which a caller cannot tell from a real liking
    // of 0.
    if (toward < 0 || static_cast<size_t>(toward) >= who.Likability.size()) return 0;
    return who.Likability[static_cast<size_t>(toward)];
}

}  // namespace game
