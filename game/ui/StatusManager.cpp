#include "game/ui/StatusManager.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/character/CharacterStatus.h"
#include "game/character/rig/Health.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/core/TSVReader.h"
#include "game/npc/StudentManager.h"

namespace game {

KV_REGISTER_COMPONENT(StatusManager);

namespace {

// The avatars' IDs, whose custom names the panel shows when their bodies were renamed.
constexpr int kAvatarIds[] = {8, 48};
constexpr int kLikeLowBound = -10;
constexpr int kLikeLowerBound = -20;

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->text = value;
}

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get(); g && g->activeSelf() != on) g->SetActive(on);
}

// The name table's row of an ID; empty outside the table.
std::string TableName(int id, bool japanese) {
    if (id < 1 || static_cast<size_t>(id) > TSVReader::tsvDatas.size()) return {};
    return TSVReader::Cell(static_cast<size_t>(id - 1), japanese ? 1 : 0);
}

std::string FindKey(const char* key) {
    const Localize* texts = Localize::Instance();
    return texts ? texts->FindKey(key) : std::string(key);
}

}  // namespace

void StatusManager::Reflect(engine::Reflector<StatusManager>& r) {
    using M = StatusManager;
    r.field("textName", &M::textName)
        .field("textClassroom", &M::textClassroom)
        .field("textLife", &M::textLife)
        .field("textMood", &M::textMood)
        .field("textMoney", &M::textMoney)
        .field("textCondition", &M::textCondition)
        .field("textHungry", &M::textHungry)
        .field("textIntelligence", &M::textIntelligence)
        .field("textWantEat", &M::textWantEat)
        .field("textArmStrength", &M::textArmStrength)
        .field("textLegStrength", &M::textLegStrength)
        .field("textLike", &M::textLike)
        .field("textHate", &M::textHate)
        .field("textRelationship", &M::textRelationship)
        .field("textCharm", &M::textCharm)
        .field("textRelationshipTitle", &M::textRelationshipTitle)
        .field("textClasRoomTitle", &M::textClasRoomTitle)
        .field("textCharmTitle", &M::textCharmTitle)
        .method("SentakuClose", &M::SentakuClose);
}

const char* StatusManager::RelationshipKey(int v) {
    if (v >= SystemManager::LikeLover) return "恋人";
    if (v >= SystemManager::LikeCloseFriend) return "親友";
    if (v >= SystemManager::LikeFriend) return "友人";
    if (v >= SystemManager::LikeAcquaintance) return "知り合い";
    if (v == 0) return "他人";
    if (v >= kLikeLowBound) return "ボコボコにしたい";
    if (v >= kLikeLowerBound) return "殺したい";
    return "消したい";
}

int StatusManager::MostLikedId(const CharacterStatus& s) {
    int best = -1;
    int value = 0;
    const size_t n = std::min<size_t>(s.Likability.size(), SystemManager::kMaxCharacter);
    for (size_t id = 0; id < n; ++id) {
        if (s.Likability[id] <= value) continue;
        value = s.Likability[id];
        best = static_cast<int>(id);
    }
    return best > 0 && value >= SystemManager::LikeLover ? best : -1;
}

int StatusManager::MostHatedId(const CharacterStatus& s) {
    int worst = -1;
    int value = 0;
    const size_t n = std::min<size_t>(s.Likability.size(), SystemManager::kMaxCharacter);
    for (size_t id = 0; id < n; ++id) {
        if (s.Likability[id] >= value) continue;
        value = s.Likability[id];
        worst = static_cast<int>(id);
    }
    return worst > 0 ? worst : -1;
}

void StatusManager::Awake() {
    instance = engine::Ref<StatusManager>(this);
    gameObject().SetActive(false);
}

std::string StatusManager::NameOfId(int id, bool japanese) const {
    if (id < 0) return {};
    const SystemManager* world = SystemManager::Instance();
    const bool avatar = id == kAvatarIds[0] || id == kAvatarIds[1];
    if (avatar && world) {
        const engine::GameObject* body = world->GetCharacterObjFromID(id);
        const CharacterStatus* s = body ? body->GetComponent<CharacterStatus>() : nullptr;
        if (s && s->NameChange) return s->Name;
    }
    return TableName(id, japanese);
}

void StatusManager::ShowStatus(engine::GameObject* gobj) {
    const CharacterStatus* s = gobj ? gobj->GetComponent<CharacterStatus>() : nullptr;
    SystemManager* world = SystemManager::Instance();
    if (!s || !world) {
        engine::LogWarning("StatusManager.ShowStatus: no character record to show");
        return;
    }
    const Localize* texts = Localize::Instance();
    const bool japanese = texts && texts->CurrentLanguage == "Japanese";
    const bool custom = s->ID == -1 || s->NameChange;
    SetText(textName, custom ? (texts ? texts->FindName(s->Name) : s->Name) : TableName(s->ID, japanese));
    const std::string room = StudentManager::GetClassroomStringFromClassNum(s->ClassRoom);
    SetText(textClassroom, room);
    SetShown(textClasRoomTitle, !room.empty());
    const auto* health = gobj->GetComponent<PlayerRig::Health>();
    SetText(textLife, std::to_string(health ? static_cast<int>(health->m_CurrentHealth) : 0));
    SetText(textMood, std::to_string(s->isMood));
    SetText(textMoney, "￥" + std::to_string(s->Money));
    SetText(textCondition, std::to_string(s->Condition));
    SetText(textHungry, std::to_string(s->Hungry));
    SetText(textIntelligence, fmt::format("{}", s->Intelligence));
    SetText(textArmStrength, fmt::format("{}", s->ArmStrength));
    SetText(textLegStrength, fmt::format("{}", s->LegStrength));
    SetText(textWantEat, s->WantEat);
    const CharacterStatus* player = world->m_CharacterStatus.get();
    const int playerId = player ? player->ID : -1;
    const bool other = s->ID != playerId;
    if (other) {
        const bool inRange = playerId >= 0 && static_cast<size_t>(playerId) < s->Likability.size();
        SetText(textRelationship, FindKey(RelationshipKey(inRange ? s->Likability[playerId] : 0)));
    }
    SetShown(textRelationshipTitle, other);
    SetText(textLike, NameOfId(MostLikedId(*s), japanese));
    SetText(textHate, NameOfId(MostHatedId(*s), japanese));
    SetShown(textCharmTitle, s->TimeCharmON);
    if (s->TimeCharmON) {
        std::string charms;
        const std::pair<int, const char*> rows[] = {{s->TimeCharmRecoverUp, "回復量増加"},
                                                    {s->TimeCharmLikabilityUp, "好感度増加"},
                                                    {s->TimeCharmDamageDown, "ダメージ減"},
                                                    {s->TimeCharmBarrier, "バリア"}};
        for (const auto& [counter, label] : rows)
            if (counter > 0) charms += "[" + FindKey(label) + "]";
        SetText(textCharm, charms);
    }
    gameObject().SetActive(true);
    world->ChoiceSentakusi = -1;
    world->isWaitingSentaku = true;
    engine::Time::setTimeScale(0);
}

void StatusManager::Update() {
    const SystemManager* world = SystemManager::Instance();
    if (world && world->isWaitingSentaku) return;
    gameObject().SetActive(false);
    SentakuClose();
}

void StatusManager::SentakuClose() {
    engine::Time::setTimeScale(1);
    SystemManager* world = SystemManager::Instance();
    if (!world) return;
    world->CameraReset();
    world->SousaCanvasActive(true);
}

}  // namespace game
