// The talk menu's commands. L is always the partner's liking of the player, read before the command
// acts; every answer is the partner's line looked up by its key.
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/character/CharacterStatus.h"
#include "game/character/ItemListManager.h"
#include "game/character/rig/Health.h"
#include "game/character/rig/Inventory.h"
#include "game/character/rig/RigidbodyCharacterController.h"
#include "game/conversation/ChatEvent.h"
#include "game/conversation/SentakuManager.h"
#include "game/conversation/SpeechLines.h"
#include "game/conversation/TalkManager.h"
#include "game/core/SoundManager.h"
#include "game/core/SystemManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/IsRendered.h"
#include "game/ui/StatusManager.h"

namespace game {

namespace {

// From this liking on, a partner returns a greeting, comes along and agrees to wait.
constexpr int kLikeClose = 10;
constexpr int kLikeKiss = 70;
constexpr float kGreetHoldSeconds = 3;
constexpr float kKissHoldSeconds = 5;
constexpr float kKissOkSeconds = 1.2f;
constexpr int kHealCost = 3000;
// The gap between two kissing characters: two boys, two girls, anybody else.
constexpr float kKissGapBoys = 0.45f;
constexpr float kKissGapGirls = 0.34f;
constexpr float kKissGap = 0.39f;
constexpr const char* kHello = "greet_02";

bool Has(const std::string& text, std::string_view word) {
    return text.find(word) != std::string::npos;
}

CharacterAI* AiOf(engine::GameObject& go) {
    return go.GetComponent<CharacterAI>();
}

void LookAtPlayer(engine::GameObject& partner) {
    if (ChatEvent* speech = partner.GetComponent<ChatEvent>()) speech->LookAtPlayer(true);
}

// Empty slots and bodies without a Health component are passed over; a health of exactly 0 counts
// as down.
bool AnyPlayableDown(const SystemManager& world) {
    for (const auto& ref : world.ChangeCharacter) {
        const engine::GameObject* body = ref.get();
        const auto* health = body ? body->GetComponent<PlayerRig::Health>() : nullptr;
        if (health && health->m_CurrentHealth <= 0) return true;
    }
    return false;
}

// The pair of rows of an offer, looked up in the word table.
std::vector<std::string> OkCancel() {
    return {SpeechLines::Key("OK"), SpeechLines::Key("Cancel")};
}

}  // namespace

std::string_view TalkManager::ChatRandomKidding() {
    static constexpr std::array<std::string_view, 3> kLines = {"Are you kidding?", "Stop joking!",
                                                               "Hey! Stop messing around."};
    // Both 0 and 2 can be drawn, which covers the three lines and stays inside the array.
    return kLines[static_cast<size_t>(engine::Random::Range(0, 2))];
}

// Stays silent for a body without ChatEvent or for an empty key. Seconds of 0 leave the display
// time to the Chat call without a duration.
void TalkManager::Say(engine::GameObject& who, std::string_view key, float seconds) const {
    ChatEvent* speech = who.GetComponent<ChatEvent>();
    if (!speech || key.empty()) return;
    if (seconds > 0) return speech->Chat(SpeechLines::Chat(key), kAnswerDistance, seconds);
    speech->Chat(SpeechLines::Chat(key), kAnswerDistance);
}

// Commands that open another panel hide this one themselves; for the others Update does it once no
// choice is awaited.
void TalkManager::HidePanel() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TalkManager::HoldPlayer(engine::GameObject& player, float seconds) {
    TalkPose::GameplayInput(player, false);
    if (CharacterAI* ai = AiOf(player)) ai->StopMove(true);
    // Only one release may be pending. If a kiss follows one second after a greeting, the
    // greeting's release at second 3 is dropped and the input returns at second 6; otherwise the
    // body would be let go in the middle of the kiss.
    CancelInvoke(&TalkManager::OnAllowGameplayInputRig);
    Invoke(&TalkManager::OnAllowGameplayInputRig, seconds);
}

void TalkManager::OnAllowGameplayInputRig() {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    // The frozen body is remembered on its own because the played character may have changed
    // meanwhile. It is restored even when there is no current player; the input below goes to the
    // body played now.
    if (engine::GameObject* frozen = frozenPlayer_.get()) {
        // A kiss froze the body: it gets back the physics it had, else the player could not walk again.
        TalkPose::Restore(*frozen, frozenBody_);
        // Lets the next kiss record a fresh body state.
        frozenPlayer_ = nullptr;
    }
    if (!player) return;
    TalkPose::LookOff(*player);
    if (CharacterAI* ai = AiOf(*player)) ai->StopMove(true);
    TalkPose::GameplayInput(*player, true);
}

// A liking below 0 gets a rebuff, 0 to 9 a random short answer, and 10 or more the full greeting.
// Only the full greeting changes likings or holds the player still.
void TalkManager::Hello() {
    // Safe to dereference only because Update runs a command after finding both the player record
    // and the partner's status. Any other caller has to provide m_CharacterStatus, g_chara and
    // g_Status first.
    engine::GameObject& partner = *g_chara;
    engine::GameObject& player = m_CharacterStatus->gameObject();
    const int like = SpeechLines::Like(*g_Status, m_CharacterStatus->ID);
    if (like < 0) return Say(partner, "Huh? Who?");
    if (like < kLikeClose) {
        const ChatEvent* speech = partner.GetComponent<ChatEvent>();
        // A shop member counts as a clerk here unless the object's name contains "Weapon"; clerks
        // draw from politer lines.
        const bool clerk = speech && speech->ShopMember && !Has(partner.name(), "Weapon");
        switch (engine::Random::Range(0, 2)) {
            case 0:
                return Say(partner, "Hi.");
            case 1:
                return Say(partner, clerk ? "何かご用ですか？" : "何か用？");
            default:
                return Say(partner, clerk ? "有什么困难吗？" : "･･･？何？");
        }
    }
    if (CharacterAI* ai = AiOf(partner)) {
        ai->AttackerReset();
        // A partner that was defending someone goes back to that after its attacker has been
        // reset.
        if (ai->DefendHuman) ai->ChangeMoveMode(CharacterAI::MoveMode::Defend);
        if (engine::Component* ik = ai->m_CharacterIK.get(); ik && ik->enabled()) ik->setEnabled(false);
    }
    if (auto* inventory = partner.GetComponent<PlayerRig::Inventory>()) inventory->UnequipCurrentItem();
    if (auto* controller = partner.GetComponent<PlayerRig::RigidbodyCharacterController>()) controller->SetAim(false);
    TalkPose::Play(player, kHello, kHello);
    Say(player, "Hello!");
    Say(partner, "Hello!");
    // The kitten is recognised by its object name and gets a caress animation and a voice in place
    // of the greeting gesture.
    if (Has(partner.name(), "Kitten")) {
        TalkPose::Play(partner, "Caress_idle", "", true);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayVoice("nekonyaakawaii");
    } else {
        TalkPose::Play(partner, kHello, kHello);
    }
    TalkPose::StopMovement(partner);
    // The partner's body turns only if it has both abilities and neither is running, so one that
    // sits or rides keeps its direction. The heads look at each other in either case.
    const bool canTurn = TalkPose::FindAbility(partner, "Sit") && TalkPose::FindAbility(partner, "Ride") &&
                         !TalkPose::AbilityActive(partner, "Sit") && !TalkPose::AbilityActive(partner, "Ride");
    if (canTurn) TalkPose::TurnToward(partner, player);
    TalkPose::LookAtHead(partner, player);
    TalkPose::LookAtHead(player, partner);
    TalkPose::TurnToward(player, partner);
    // The same number of seconds as the player's hold after a greeting.
    if (CharacterAI* ai = AiOf(partner)) ai->StopTalkWait = 3;
    // Both sides gain here, each record under the other's ID.
    g_Status->AddLike(m_CharacterStatus->ID, 1);
    m_CharacterStatus->AddLike(g_Status->ID, 1);
    HoldPlayer(player, kGreetHoldSeconds);
}

// A liking of 0 or less gets a puzzled refusal, 1 to 9 a polite one, and 10 or more makes the
// partner follow.
void TalkManager::Comeon() {
    engine::GameObject& partner = *g_chara;
    const int like = SpeechLines::Like(*g_Status, m_CharacterStatus->ID);
    LookAtPlayer(partner);
    if (like <= 0) return Say(partner, "Huh? Why?");
    if (like < kLikeClose) return Say(partner, "Sorry,I'm busy now.");
    Say(partner, "OK.");
    // A seated partner has to leave its seat before it can come along.
    TalkPose::StopAbility(partner, "Sit");
    CharacterAI* ai = AiOf(partner);
    if (!ai) return;
    ai->DefendStart(&m_CharacterStatus->gameObject());
    // Whole-number division: likings 10 to 24 add nothing, 25 adds 1 and 70 adds 4.
    ai->Speed += static_cast<float>((like - kLikeClose) / 15);
    if (Has(partner.name(), "2_sentaiWhite (Mob)"))
        if (IsRendered* probe = partner.GetComponentInChildren<IsRendered>(true)) probe->setEnabled(false);
}

void TalkManager::Give() {
    HidePanel();
    if (ItemListManager* list = ItemListManager::Instance()) {
        // Set only when the item list really exists; without it Update closes the menu and returns
        // the controls.
        list->ShowCharacterItem(static_cast<int>(ItemListManager::ItemAction::Give));
        NextSentaku = true;
    }
}

// Helps only a partner that dislikes the player: a liking below 0 is raised by 10, any other stays
// as it is. The spoken answer follows the liking from before the raise.
void TalkManager::Apologize() {
    engine::GameObject& partner = *g_chara;
    const int like = SpeechLines::Like(*g_Status, m_CharacterStatus->ID);
    LookAtPlayer(partner);
    if (like < 0) {
        g_Status->AddLike(m_CharacterStatus->ID, 10);
        Say(partner, "...?");
    } else {
        Say(partner, like < kLikeClose ? "Huh!?" : "...?");
    }
    CharacterAI* ai = AiOf(partner);
    // The liking is read again, because the raise above may have changed it. An attacker at -3
    // reaches 7 and stops, while one at -15 reaches only -5 and goes on; exactly 0 is not enough
    // either.
    if (ai && ai->isAttacker() && SpeechLines::Like(*g_Status, m_CharacterStatus->ID) > 0)
        ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
}

// The counterpart of Comeon, with its own steps: below 0 a joking refusal, 0 and 1 a puzzled one,
// 2 to 9 a polite one, and from 10 the partner stops following.
void TalkManager::Wait() {
    engine::GameObject& partner = *g_chara;
    const int like = SpeechLines::Like(*g_Status, m_CharacterStatus->ID);
    LookAtPlayer(partner);
    if (like < 0) return Say(partner, ChatRandomKidding());
    if (like <= 1) return Say(partner, "Huh? Why?");
    if (like < kLikeClose) return Say(partner, "Sorry,I'm busy now.");
    Say(partner, "OK.");
    if (CharacterAI* ai = AiOf(partner)) {
        // Cleared along with the mode, because Hello sends a partner with this flag still set back
        // to defending.
        ai->DefendHuman = false;
        ai->ChangeMoveMode(CharacterAI::MoveMode::Idle);
    }
}

// Liking decides the answer: below 1 a joke, 1 to 20 a refusal, 21 to 69 a hint to get closer, and
// 70 or more the kiss. The refusals return before anything is moved or frozen.
void TalkManager::Kiss() {
    engine::GameObject& partner = *g_chara;
    engine::GameObject& player = m_CharacterStatus->gameObject();
    const int like = SpeechLines::Like(*g_Status, m_CharacterStatus->ID);
    if (like < 1) return Say(partner, ChatRandomKidding());
    if (like <= 20) return Say(partner, "No, Thank you.");
    if (like < kLikeKiss) return Say(partner, "When we are close...");
    Say(partner, "OK.", kKissOkSeconds);
    // Any value other than 0 selects the f02 clip, here and for the partner below.
    const std::string mine = m_CharacterStatus->Sex != 0 ? "f02_kiss_00N" : "kiss_00N";
    TalkPose::Play(player, mine, mine);
    TalkPose::StopAbility(partner, "Sit");
    TalkPose::LookAtHead(partner, player);
    TalkPose::LookAtHead(player, partner);
    // Only the first freeze is remembered: a second kiss before the input returns keeps the first state.
    if (!frozenPlayer_) {
        // The body is remembered only if Freeze reports success, so the release never restores a
        // state that was not saved.
        if (TalkPose::Freeze(player, &frozenBody_)) frozenPlayer_ = &player;
    } else {
        TalkPose::Freeze(player);
    }
    // Also schedules the release that restores the player's frozen body.
    HoldPlayer(player, kKissHoldSeconds);
    const std::string theirs = g_Status->Sex != 0 ? "f02_kiss_00N" : "kiss_00N";
    TalkPose::Play(partner, theirs, theirs);
    TalkPose::StopMovement(partner);
    TalkPose::Freeze(partner);
    PlaceForKiss(player, partner);
    if (CharacterAI* ai = AiOf(partner)) ai->StopTalkWait = 5;
    // Only the partner's liking rises; a greeting raises both.
    g_Status->AddLike(m_CharacterStatus->ID, 1);
}

// Moves the partner to the player, never the other way round, so the player's position stays put.
void TalkManager::PlaceForKiss(engine::GameObject& player, engine::GameObject& partner) const {
    const int a = m_CharacterStatus->Sex;
    const int b = g_Status->Sex;
    // The narrow gaps need both values to be 0 or both to be 1; every other pair gets 0.39.
    const float gap = a == 0 && b == 0 ? kKissGapBoys : (a == 1 && b == 1 ? kKissGapGirls : kKissGap);
    // Both turns must come before the position is worked out, since it uses the partner's new
    // forward direction.
    TalkPose::TurnToward(partner, player);
    TalkPose::TurnToward(player, partner);
    // The partner faces the player, so stepping back along its own forward leaves it one gap away,
    // still facing him. With the player at z 0 and the partner looking toward +z, a gap of 0.39
    // puts it at z -0.39.
    const engine::Vec3 at = player.transform().position() - partner.transform().forward() * gap;
    if (auto* controller = partner.GetComponent<PlayerRig::RigidbodyCharacterController>()) {
        controller->SetPosition(at);
    } else {
        partner.transform().setPosition(at);
    }
}

void TalkManager::Status() {
    HidePanel();
    // Without a status panel in the scene the menu simply closes.
    if (StatusManager* panel = StatusManager::Instance()) {
        panel->ShowStatus(g_chara.get());
        NextSentaku = true;
    }
}

// The row has no fixed meaning: the label set through SetOther is searched for English or Japanese
// words, with case mattering. The tests are independent, so a label holding several of the words
// runs several actions, and an empty label runs none.
void TalkManager::Other() {
    const engine::Text* label = OtherText.get();
    const std::string text = label ? label->text : std::string();
    engine::GameObject& partner = *g_chara;
    SystemManager* world = SystemManager::Instance();
    SentakuManager* handler = SentakuManager::Instance();
    if (!world) return;
    if (Has(text, "HEAL") || Has(text, "回復")) OtherHeal(m_CharacterStatus->gameObject(), text);
    if (Has(text, "Revival") || Has(text, "復活")) {
        if (!AnyPlayableDown(*world)) {
            // NextSentaku stays false here, so the menu closes after the answer.
            Say(partner, "復活させるやつがいないぞ。");
        } else if (handler) {
            // This only opens the offer; no money is taken and nobody is revived at this point.
            handler->ShowSentaku(SentakuManager::Sentaku::NekogamiFukkatu,
                                 SpeechLines::Chat("倒れたやつを5000円で復活させてやろう！"), OkCancel(), &partner);
            HidePanel();
            NextSentaku = true;
        }
    }
    if (Has(text, "Information") || Has(text, "情報")) {
        const ChatEvent* speech = partner.GetComponent<ChatEvent>();
        // Only the first information line is spoken; a partner without one stays silent.
        if (speech && !speech->str_Info.empty()) Say(partner, speech->str_Info[0]);
    }
    // Without a choice handler the job cannot be offered, and the menu just closes.
    if ((Has(text, "Part time job") || Has(text, "アルバイト")) && handler) {
        handler->ShowSentaku(SentakuManager::Sentaku::CarPartTimeJob,
                             SpeechLines::Chat("店番頼んでいい？テレビ見てていいから。（広告表示）"), OkCancel(),
                             &partner);
        HidePanel();
        NextSentaku = true;
    }
}

// Relies on Other having checked that the world manager exists.
void TalkManager::OtherHeal(engine::GameObject& player, const std::string& label) {
    SystemManager* world = SystemManager::Instance();
    // Only a label that names the price costs anything: a plain heal is free.
    const int cost = Has(label, "3000") ? kHealCost : 0;
    // Checked before anything is charged: at a price of 3000, 2999 is refused and 3000 is enough.
    if (m_CharacterStatus->Money < cost) return SpeechLines::RefuseForMoney();
    world->MoneyAddPay(-cost, true, &player);
    // Heals exactly the missing part, for example 60 when health is 40 of 100, and skips the call
    // at full health.
    if (auto* health = player.GetComponent<PlayerRig::Health>())
        if (health->m_CurrentHealth < health->m_MaxHealth) health->Heal(health->m_MaxHealth - health->m_CurrentHealth);
}

// Works from the two records passed in rather than the menu's own partner, so it can be called
// without an open menu.
void TalkManager::GiveAnime(CharacterStatus* receiver, CharacterStatus* giver) {
    SystemManager* world = SystemManager::Instance();
    engine::GameObject* player = world ? world->m_Character.get() : nullptr;
    if (!receiver || !giver) return;
    engine::GameObject& from = giver->gameObject();
    TalkPose::Play(from, "", "Give01");
    // The giver's talk target becomes the body played now, or null when there is no world manager.
    giver->GiveChara = player;
    TalkPose::TurnToward(receiver->gameObject(), from);
    // The giver turns to the player only if it has the Sit ability and is not sitting, so a seated
    // giver keeps its direction.
    if (player && TalkPose::FindAbility(from, "Sit") && !TalkPose::AbilityActive(from, "Sit"))
        TalkPose::TurnToward(from, *player);
    if (CharacterAI* ai = AiOf(from)) ai->StopTalkWait = 3;
}

}  // namespace game
