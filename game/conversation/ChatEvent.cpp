/*
 * Makes a character greet, take orders and react to harm through speech, face shapes and a head
 * look-at. Trigger contact leads to Aisatu, which picks the greeting; Update then runs the
 * greeting wait and the shop-exit, seat and answer checks in that order. A seated player after a
 * greeting (isSaw) leads to OnSitNear, which may open an order list whose answer is read from the
 * world manager's ChoiceSentakusi. Damage can replace the greeting and death ends it. Two text
 * tables, loaded on first use, supply small talk and monologues.
 */
#include "game/conversation/ChatEvent.h"

#include <cmath>
#include <string_view>

#include "engine/anim/LookAtIK.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/character/CharacterStatus.h"
#include "game/conversation/ChatChange.h"
#include "game/conversation/ChatManager.h"
#include "game/conversation/ShopEnterTrigger.h"
#include "game/conversation/SpeechLines.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/StudentManager.h"

namespace game {

KV_ENUM(game::PlayerRig::Abilities::DamageVisualization::DamageType, "None", "Front", "Back", "Fire");

KV_REGISTER_COMPONENT(ChatEvent);

namespace {

constexpr const char* kZatudanTable = "Conversation/Zatudan";
constexpr const char* kHitorigotoTable = "Conversation/Hitorigoto";
constexpr const char* kFirstGreeting = "おはよう。";

// The rows of a tab-separated table; blank lines and lines starting with # are skipped.
// The rows of a tab-separated table, each of `cellsPerRow` cells; a row of another width is reported
// with its line and left out, and a table without rows is reported too.
std::vector<std::vector<std::string>> ReadRows(const char* path, size_t cellsPerRow) {
    std::vector<std::vector<std::string>> rows;
    std::string text;
    if (!engine::Resources::LoadText(path, text)) {
        engine::LogError("ChatEvent: table {} not found", path);
        return rows;
    }
    size_t start = 0;
    size_t lineNo = 0;
    // Text without a final newline sets end to the text size and start one past it, which ends the
    // loop. A final newline gives one more empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank and comment lines are skipped, so a reported number matches the
        // line in the table.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        size_t from = 0;
        for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', from)) {
            fields.push_back(line.substr(from, tab - from));
            from = tab + 1;
        }
        // The cell after the last tab. A trailing tab therefore gives an empty last cell, which
        // still counts towards the row's width.
        fields.push_back(line.substr(from));
        if (fields.size() != cellsPerRow) {
            engine::LogError("ChatEvent: table {} line {}: {} cells, not {}; the row is left out", path, lineNo,
                             fields.size(), cellsPerRow);
            continue;
        }
        rows.push_back(std::move(fields));
    }
    if (rows.empty()) engine::LogError("ChatEvent: table {} holds no rows", path);
    return rows;
}

// Characters, not bytes, of a UTF-8 text: a greeting stays up one second per character.
int CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are passed over, so each character
    // counts once, at its first byte: the 15 bytes of kFirstGreeting give 5.
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool Contains(const std::string& name, std::string_view part) {
    return name.find(part) != std::string::npos;
}

// Picks a random element, or null from an empty list. The pointer leads into the list itself, so
// it holds only while the list is unchanged.
template <typename T>
const T* DrawFrom(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void ChatEvent::Reflect(engine::Reflector<ChatEvent>& r) {
    using S = ChatEvent;
    r.field("str_Aisatu", &S::str_Aisatu)
        .field("str_AisatuBU", &S::str_AisatuBU)
        .field("str_Thankyou", &S::str_Thankyou)
        .field("str_SitNearTalk", &S::str_SitNearTalk)
        .field("str_NGPlaceNear", &S::str_NGPlaceNear)
        .field("str_HatePlayer", &S::str_HatePlayer)
        .field("str_Damage", &S::str_Damage)
        .field("str_DamageHot", &S::str_DamageHot)
        .field("str_Attack", &S::str_Attack)
        .field("str_Die", &S::str_Die)
        .field("str_Info", &S::str_Info)
        .field("str_SentakuTitie", &S::str_SentakuTitie)
        .field("str_Sentaku", &S::str_Sentaku)
        .field("Like1OverAisatu", &S::Like1OverAisatu)
        .field("ForCatAtSchool", &S::ForCatAtSchool)
        .field("ForChildAtSchool", &S::ForChildAtSchool)
        .field("ForCat", &S::ForCat)
        .field("ForChild", &S::ForChild)
        .field("ForTime", &S::ForTime)
        .field("ShopMember", &S::ShopMember)
        .field("ComeNearTalk", &S::ComeNearTalk)
        .field("SitNearTalk", &S::SitNearTalk)
        .field("SitNearOrder", &S::SitNearOrder)
        .field("isCharacterSitSaw", &S::isCharacterSitSaw)
        .field("isWaitSentaku", &S::isWaitSentaku)
        .field("isDamaged", &S::isDamaged)
        .field("isDied", &S::isDied)
        .field("isSaw", &S::isSaw)
        .field("isOrdered", &S::isOrdered)
        .field("AllowAddOrder", &S::AllowAddOrder)
        .field("ShopEnterINPoint", &S::ShopEnterINPoint)
        .field("ShopEnterOUTPoint", &S::ShopEnterOUTPoint)
        .field("ChatOffsetY", &S::ChatOffsetY)
        .field("distance", &S::distance)
        .field("m_CharacterStatus", &S::m_CharacterStatus)
        .field("m_EventSentaku", &S::m_EventSentaku)
        .field("m_EventExitShop", &S::m_EventExitShop)
        .field("AisatuWait", &S::AisatuWait)
        .field("m_LookAtIK", &S::m_LookAtIK)
        .field("TalkOther", &S::TalkOther)
        .field("m_CharacterAI", &S::m_CharacterAI)
        .field("m_ChatChange", &S::m_ChatChange)
        .field("ChatTrm", &S::ChatTrm)
        .field("WaitSentakuList", &S::WaitSentakuList)
        .method("Reset", &S::Reset)
        .method("LookAtPlayer", &S::LookAtPlayer)
        .method("OnSitNear", &S::OnSitNear)
        .order(100);  // after the world manager has closed an answered order list in the same frame
}

// Fills the references that are still empty from this object, and the greeting volume from a child
// named kGreetingVolumeName; references already set are kept.
void ChatEvent::Awake() {
    if (!m_CharacterStatus) m_CharacterStatus = GetComponent<CharacterStatus>();
    if (!m_CharacterAI) m_CharacterAI = GetComponent<CharacterAI>();
    if (!m_ChatChange) m_ChatChange = GetComponent<ChatChange>();
    if (!m_LookAtIK) m_LookAtIK = GetComponent<engine::LookAtIK>();
    if (!m_GreetingVolume)
        if (engine::Transform* volume = transform().Find(kGreetingVolumeName))
            m_GreetingVolume = volume->gameObject().GetComponent<engine::Collider>();
    // Aisatu and OnDamage may overwrite str_Aisatu, so the starting text is kept here for Reset.
    str_AisatuBU = str_Aisatu;
}

void ChatEvent::ShowGreetingVolume(bool on) {
    if (engine::Collider* volume = m_GreetingVolume.get()) volume->setEnabled(on);
}

// ---- Speaking ----

void ChatEvent::Chat(const std::string& text, float dist) {
    // An empty text shows nothing. This overload uses the fixed kLineSeconds and no transform; the
    // longer one takes its own duration, adds extra height and passes ChatTrm.
    if (text.empty()) return;
    if (SystemManager* world = SystemManager::Instance())
        world->ChatNewText(&gameObject(), text, ChatOffsetY, dist, kLineSeconds, nullptr);
}

void ChatEvent::Chat(const std::string& text, float dist, float seconds, float extraHeight) {
    if (text.empty()) return;
    if (SystemManager* world = SystemManager::Instance())
        world->ChatNewText(&gameObject(), text, ChatOffsetY + extraHeight, dist, seconds, ChatTrm.get());
}

// Restores the starting greeting and clears the visit, order and harm flags. An order list still
// open is no longer waited for, since isWaitSentaku drops too; a running AisatuWait goes on.
void ChatEvent::Reset() {
    str_Aisatu = str_AisatuBU;
    isSaw = false;
    isOrdered = false;
    isCharacterSitSaw = false;
    isWaitSentaku = false;
    isDamaged = false;
    isDied = false;
}

// Takes over greeting settings, lines and current flags from another character. References to
// components and shop points stay this object's own, and so does str_AisatuBU, so a later Reset
// brings back this character's own starting greeting.
void ChatEvent::DeepCopy(const ChatEvent& other) {
    Like1OverAisatu = other.Like1OverAisatu;
    ForCatAtSchool = other.ForCatAtSchool;
    ForChildAtSchool = other.ForChildAtSchool;
    ForCat = other.ForCat;
    ForChild = other.ForChild;
    ForTime = other.ForTime;
    str_Aisatu = other.str_Aisatu;
    str_Thankyou = other.str_Thankyou;
    str_SitNearTalk = other.str_SitNearTalk;
    str_NGPlaceNear = other.str_NGPlaceNear;
    str_HatePlayer = other.str_HatePlayer;
    str_Damage = other.str_Damage;
    str_DamageHot = other.str_DamageHot;
    str_Attack = other.str_Attack;
    str_Die = other.str_Die;
    ShopMember = other.ShopMember;
    ComeNearTalk = other.ComeNearTalk;
    SitNearTalk = other.SitNearTalk;
    SitNearOrder = other.SitNearOrder;
    isCharacterSitSaw = other.isCharacterSitSaw;
    isWaitSentaku = other.isWaitSentaku;
    isDamaged = other.isDamaged;
    isDied = other.isDied;
    isSaw = other.isSaw;
    isOrdered = other.isOrdered;
    AllowAddOrder = other.AllowAddOrder;
    ChatOffsetY = other.ChatOffsetY;
    distance = other.distance;
    AisatuWait = other.AisatuWait;
}

void ChatEvent::LookAtPlayer(bool on) {
    engine::LookAtIK* ik = m_LookAtIK.get();
    // The character's status is the second source for the look-at; without one that has a head,
    // the call does nothing.
    if (!ik && m_CharacterStatus) ik = m_CharacterStatus->lookatIK.get();
    if (!ik || !ik->head) return;
    if (!on) {
        ik->setEnabled(false);
        return;
    }
    const SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    // The target is set before enabling. When no player head is known, the look-at is enabled with
    // the target it already had.
    if (engine::Transform* head = player ? player->Headtrm.get() : nullptr) ik->SetTarget(head);
    ik->setEnabled(true);
}

// Gives 0, neither liked nor disliked, when this character's status or the player's is missing.
int ChatEvent::LikeTowardPlayer() const {
    const SystemManager* world = SystemManager::Instance();
    const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
    const CharacterStatus* self = m_CharacterStatus.get();
    return self && player ? SpeechLines::Like(*self, player->ID) : 0;
}

void ChatEvent::CallFace(const char* method, float arg) const {
    SpeechLines::Face(m_CharacterStatus.get(), method, arg);
}

// ---- Greetings ----

void ChatEvent::OnTriggerEnter(engine::Collider& other) {
    Aisatu(other);
}

void ChatEvent::OnTriggerExit(engine::Collider& other) {
    // Characters with a shop entrance keep their flags when the player leaves this volume;
    // ExitShopCheck clears those instead.
    if (other.isTrigger || other.gameObject().tag() != "Player" || ShopEnterINPoint) return;
    isCharacterSitSaw = false;
    isSaw = false;
    LookAtPlayer(false);
}

// Greets an entering player at most once per visit, trying in order the dislike line, the
// ChatChange override, the school cat and child lines and the character's own greeting. The head
// turns to the player even when no line follows.
void ChatEvent::Aisatu(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!ComeNearTalk || isDied || body.tag() != "Player") return;
    const CharacterStatus* visitor = body.GetComponent<CharacterStatus>();
    if (!visitor) return;
    LookAtPlayer(true);
    // Zero means that no wait is running. Otherwise the character stays silent until the timer
    // passes kAisatuGap; as it starts at 1, the silence lasts kAisatuGap minus 1 seconds.
    if (AisatuWait != 0 && AisatuWait <= kAisatuGap) return;
    // The wait starts before a line is chosen, so a visit that ends in silence starts it as well.
    AisatuWait = 1;
    const int like = m_CharacterStatus ? SpeechLines::Like(*m_CharacterStatus, visitor->ID) : 0;
    // Only a negative like brings the dislike line. This return and the override's leave isSaw as
    // it was, so neither line by itself opens the way to the seat talk.
    if (like < 0) {
        Chat(SpeechLines::Chat(str_HatePlayer), kNearDistance);
        CallFace("SetShapeEyeSmall", 0);
        return;
    }
    if (const ChatChange* change = m_ChatChange.get()) {
        if (const std::optional<std::string> line = change->CheckChange(other)) {
            Chat(SpeechLines::Aisatu(*line), kNearDistance);
            return;
        }
    }
    // With Like1OverAisatu set, a like of 0 stays silent and 1 is greeted. Without it, both are
    // greeted, provided there is a greeting text.
    if ((like <= 0 && Like1OverAisatu) || isSaw) return;
    if (str_Aisatu.empty()) {
        if (like <= 0) return;
        // A liked player gets a default greeting from a character without one. It is stored, so it
        // remains the greeting until Reset or a damage line replaces it.
        str_Aisatu = kFirstGreeting;
    }
    const int sex = m_CharacterStatus ? m_CharacterStatus->Sex : 0;
    const std::string& name = body.name();
    const ChatManager* stock = ChatManager::Instance();
    SystemManager* world = SystemManager::Instance();
    // Only the child line depends on standing in a known place; the cat line is chosen without it.
    const bool inPlace = world && world->NowPlace(transform().position()) != SystemManager::PlaceID::None;
    if (ForCatAtSchool && Contains(name, "nekoS") && stock) {
        Chat(SpeechLines::Aisatu(stock->GetAisatuCat(sex)), kNearDistance, kLineSeconds);
    } else if (inPlace && ForChildAtSchool && Contains(name, "Child") && stock) {
        Chat(SpeechLines::Aisatu(stock->GetAisatuChild(sex)), kNearDistance, kLineSeconds);
    } else {
        // The duration is counted on the raw greeting, before SpeechLines turns it into the shown
        // text: five characters stay for five seconds.
        Chat(SpeechLines::Chat(str_Aisatu), kNearDistance, static_cast<float>(CharacterCount(str_Aisatu)));
    }
    CallFace("SetShapeReset");
    // Blocks further ordinary greetings and lets SitNearCheck react once the player sits.
    isSaw = true;
}

// ---- Frame work ----

void ChatEvent::Update() {
    // Only a running wait is advanced; past kAisatuReset it returns to 0, the idle state.
    if (AisatuWait > 0) {
        AisatuWait += engine::Time::deltaTime();
        if (AisatuWait > kAisatuReset) AisatuWait = 0;
    }
    ExitShopCheck();
    SitNearCheck();
    OrderAnswerCheck();
}

// Starts a shop visit afresh when the entrance reports a crossing, so the next entry is greeted
// and may order again.
void ChatEvent::ExitShopCheck() {
    ShopEnterTrigger* entrance = ShopEnterINPoint.get();
    if (!ShopMember || !entrance || !entrance->Enter) return;
    isSaw = false;
    isOrdered = false;
    isCharacterSitSaw = false;
    // The flag is used up here; left set, it would run the exit event again in every frame.
    entrance->Enter = false;
    engine::UiCall::RunAll(m_EventExitShop, engine::Value(), *this);
}

// Reacts once per sitting. Standing up clears isCharacterSitSaw, so the next sitting counts as
// new.
void ChatEvent::SitNearCheck() {
    if (!SitNearTalk) return;
    const SystemManager* world = SystemManager::Instance();
    const bool seated = world && world->isCharacterSat;
    if (!seated) {
        isCharacterSitSaw = false;
        return;
    }
    if (isCharacterSitSaw || !isSaw) return;
    // Set before the call, so the talk is not repeated each frame even when OnSitNear returns
    // early.
    isCharacterSitSaw = true;
    OnSitNear();
}

// Waits for the world manager's choice, where a negative value means no answer yet. Zero is an
// answer too: it runs the event but does not count as an order.
void ChatEvent::OrderAnswerCheck() {
    if (!isWaitSentaku) return;
    const SystemManager* world = SystemManager::Instance();
    if (!world || world->ChoiceSentakusi < 0) return;
    // Cleared before the event runs, so a new wait begun by one of its handlers is kept.
    isWaitSentaku = false;
    // A later list took the panel over: this character's list was never answered.
    if (WaitSentakuList != world->SentakuOpenCount) return;
    // Copied first, because a handler may change ChoiceSentakusi while the event runs and the test
    // below needs the answered row.
    const int n = world->ChoiceSentakusi;
    engine::UiCall::RunAll(m_EventSentaku, engine::Value(n), *this);
    if (n > 0) isOrdered = true;
}

// Speaks the seat line for a living shop member, then opens the order list if SitNearOrder is set
// and the world manager's InSusiya holds. A finished order blocks both unless AllowAddOrder is
// set.
void ChatEvent::OnSitNear() {
    if (!SitNearTalk || !ShopMember || isDied || (isOrdered && !AllowAddOrder)) return;
    LookAtPlayer(true);
    Chat(SpeechLines::Chat(str_SitNearTalk), kNearDistance);
    SystemManager* world = SystemManager::Instance();
    if (!SitNearOrder || !world || !world->InSusiya()) return;
    std::vector<std::string> rows;
    rows.reserve(str_Sentaku.size());
    // The rows pass through SpeechLines::Key in their original order, so the answered number
    // matches the position in str_Sentaku, counted from 1.
    for (const std::string& row : str_Sentaku) rows.push_back(SpeechLines::Key(row));
    world->ShowSentakusi(SpeechLines::Chat(str_SentakuTitie), rows, nullptr, nullptr, SentakuManager::Sentaku::None);
    isWaitSentaku = true;
    // Read after the list is opened, so it marks this list; a different count at answer time means
    // another list has taken its place.
    WaitSentakuList = world->SentakuOpenCount;
}

// ---- Hurt and killed ----

void ChatEvent::OnDamage(engine::GameObject* attacker, float amount, DamageType kind) {
    if (gameObject().tag() == "Car") return;
    CharacterStatus* self = m_CharacterStatus.get();
    if (attacker) {
        engine::LogInfo("is Damaged name={}", gameObject().name());
        // The fraction is cut off and the sign turned: damage of 12.7 changes the like by -12, and
        // damage below 1 leaves it unchanged.
        const int loss = -static_cast<int>(std::trunc(amount));
        const SystemManager* world = SystemManager::Instance();
        const CharacterStatus* player = world ? world->m_CharacterStatus.get() : nullptr;
        const CharacterStatus* other = attacker->GetComponent<CharacterStatus>();
        // For a player attacker the like is booked on the world manager's current player. Any
        // other attacker, or a player while none is known there, is booked under the ID of its own
        // status.
        if (self && attacker->tag() == "Player" && player) {
            self->AddLike(player->ID, loss);
        } else if (self && other) {
            self->AddLike(other->ID, loss);
        }
        // Mood drops by the same amount whatever the damage; harm without an attacker changes
        // neither like nor mood.
        if (self) self->isMood -= kMoodDropOnDamage;
    }
    const std::string* line = nullptr;
    if (kind == DamageType::Fire) {
        // Fire without a line of its own still changes the face, but the greeting is kept.
        if (str_DamageHot.empty()) {
            CallFace("SetShapeEyeSmall", kHurtFaceSeconds);
            return;
        }
        // Fire uses the last line of its list, while other damage draws one at random.
        line = &str_DamageHot.back();
    } else {
        line = DrawFrom(str_Damage);
    }
    if (!line) return;
    const std::string shout = SpeechLines::Damage(*line);
    Chat(shout, kNearDistance);
    // The shout becomes the greeting for later visits until Reset brings the starting one back.
    str_Aisatu = shout;
    CallFace("SetShapeEyeSmall", kHurtFaceSeconds);
}

void ChatEvent::OnDie(engine::GameObject* attacker) {
    // Set first, since it stops later greetings and seat talk even when no death line exists.
    isDied = true;
    if (const std::string* line = DrawFrom(str_Die)) Chat(SpeechLines::Die(*line), kNearDistance);
    // An even draw between closed and white eyes.
    if (engine::Random::Range(0, 1) == 0) {
        CallFace("SetShapeEyeClose");
    } else {
        CallFace("SetShapeEyeWhite", 0);
    }
    CharacterAI* ai = m_CharacterAI.get();
    if (!ai) return;
    // Only non-player characters with WakeupON are handed to the roster, and this happens whether
    // or not an attacker is known.
    if (!ai->isPlayerChara && ai->WakeupON)
        if (StudentManager* roster = StudentManager::Instance()) roster->AddWakeUpObj(*ai);
    // Without an attacker there is nobody to record, so the alert is left out as well.
    if (!attacker) return;
    ai->AttackerAdd(attacker);
    ai->AlertCol(15, "Player");
}

// ---- Small talk and monologues ----

const std::vector<ChatEvent::Exchange>& ChatEvent::Zatudan() {
    // The table is read on the first call and kept for the whole run. A failed read is kept too,
    // as an empty table, so its error is logged once.
    static const std::vector<Exchange> table = [] {
        std::vector<Exchange> rows;
        for (const auto& fields : ReadRows(kZatudanTable, std::tuple_size_v<Exchange>)) {
            Exchange e;
            for (size_t i = 0; i < e.size() && i < fields.size(); ++i) e[i] = fields[i];
            rows.push_back(std::move(e));
        }
        return rows;
    }();
    return table;
}

const std::vector<std::string>& ChatEvent::Hitorigoto() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> lines;
        // Each row was checked to hold exactly one cell, so front is valid.
        for (const auto& fields : ReadRows(kHitorigotoTable, 1)) lines.push_back(fields.front());
        return lines;
    }();
    return table;
}

// Gives one of the first two cells of an exchange as shown text. A row or line out of range gives
// an empty text, which Chat then ignores.
std::string ChatEvent::GetChatZatudan(int index, int line) {
    const auto& table = Zatudan();
    if (index < 0 || static_cast<size_t>(index) >= table.size() || line < 0 || line > 1) return {};
    const std::string& key = table[static_cast<size_t>(index)][static_cast<size_t>(line)];
    // An empty cell is returned as it is, without going through SpeechLines.
    return key.empty() ? key : SpeechLines::Chat(key);
}

int ChatEvent::GetChatZatudanMax() {
    return static_cast<int>(Zatudan().size());
}

// Valid indexes run from 0 to GetChatHitorigotoMax minus 1; others, and every index of an empty
// table, give an empty text.
std::string ChatEvent::GetChatHitorigoto(int index) {
    const auto& table = Hitorigoto();
    if (index < 0 || static_cast<size_t>(index) >= table.size()) return {};
    return SpeechLines::Chat(table[static_cast<size_t>(index)]);
}

int ChatEvent::GetChatHitorigotoMax() {
    return static_cast<int>(Hitorigoto().size());
}

}  // namespace game
