#pragma once
// The speech of a character: greetings when the player comes near, shop-staff lines, shouts when hurt
// or killed, the sit-near order list of a shop member, the extra button text of the talk menu, and the
// one way for any other component to make the character speak (Chat). Every line it is given is
// already looked up in the text service; it shows it through the world manager's speech bubbles.
//
// The small talk between students and their monologues are two shared tables read once from
// resources/Conversation/.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiCall.h"
#include "game/character/rig/Abilities/DamageVisualization.h"

namespace engine {
class Collider;
class LookAtIK;
}  // namespace engine

namespace game {

class CharacterAI;
class CharacterStatus;
class ChatChange;
class ShopEnterTrigger;

class ChatEvent : public engine::Component {
    KV_COMPONENT(ChatEvent, engine::Component)
public:
    using DamageType = PlayerRig::Abilities::DamageVisualization::DamageType;

    // Greetings, shouts and shop lines are seen within this distance, for this long.
    static constexpr float kNearDistance = 4;
    static constexpr float kLineSeconds = 15;
    // The greeting cool-down: a greeting only while the counter is 0 or past kAisatuGap; it counts up
    // in game time and returns to 0 past kAisatuReset.
    static constexpr float kAisatuGap = 10;
    static constexpr float kAisatuReset = 15;
    static constexpr const char* kGreetingVolumeName = "GreetingVolume";
    // How long a hurt character shows small pupils.
    static constexpr float kHurtFaceSeconds = 30;
    static constexpr int kMoodDropOnDamage = 10;
    static constexpr float kAlertRadius = 15;

    // One exchange of small talk: the opener, the reply and a third line nobody says.
    using Exchange = std::array<std::string, 3>;

    static void Reflect(engine::Reflector<ChatEvent>& r);

    // Speaks a line within a distance for 15 s (nothing for an empty line).
    void Chat(const std::string& text, float dist);
    // The same for a given time, anchored at ChatTrm when it is set, optionally higher.
    void Chat(const std::string& text, float dist, float seconds, float extraHeight = 0);
    void Reset();
    // Takes over another body's speech settings and state (a character moving to a new body).
    void DeepCopy(const ChatEvent& other);
    void OnDamage(engine::GameObject* attacker, float amount, DamageType kind);
    void OnDie(engine::GameObject* attacker);
    void LookAtPlayer(bool on);
    void ShowGreetingVolume(bool on);
    // The greeting when a body enters the character's volume.
    void Aisatu(engine::Collider& other);
    void OnSitNear();

    static std::string GetChatZatudan(int index, int line);
    static int GetChatZatudanMax();
    static std::string GetChatHitorigoto(int index);
    static int GetChatHitorigotoMax();
    // The shared tables, read on first use.
    static const std::vector<Exchange>& Zatudan();
    static const std::vector<std::string>& Hitorigoto();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // ---- Lines ----
    std::string str_Aisatu;
    std::string str_AisatuBU;
    std::string str_Thankyou;
    std::string str_SitNearTalk;
    std::string str_NGPlaceNear;
    std::string str_HatePlayer = "Get away!";
    std::vector<std::string> str_Damage{"AUGH!", "Ouch!!", "Gak!!", "Stop it!", "What the hell!?"};
    std::vector<std::string> str_DamageHot{"ほあちゃっ！", "あちゃっあちゃっ！！", "ふひっ、燃えてるぅ！"};
    std::vector<std::string> str_Attack;
    std::vector<std::string> str_Die{"Ahhhhhhhh!"};
    std::vector<std::string> str_Info{""};
    std::string str_SentakuTitie;
    std::vector<std::string> str_Sentaku;

    // ---- Settings and state (ShopMember through isDied in the order DeepCopy copies them) ----
    bool Like1OverAisatu = false;
    bool ForCatAtSchool = false;
    bool ForChildAtSchool = false;
    bool ForCat = false;
    bool ForChild = false;
    bool ForTime = false;
    bool ShopMember = false;
    bool ComeNearTalk = true;
    bool SitNearTalk = false;
    bool SitNearOrder = false;
    bool isCharacterSitSaw = false;
    bool isWaitSentaku = false;
    bool isDamaged = false;
    bool isDied = false;
    bool isSaw = false;
    bool isOrdered = false;
    bool AllowAddOrder = false;
    engine::Ref<ShopEnterTrigger> ShopEnterINPoint;
    engine::Ref<ShopEnterTrigger> ShopEnterOUTPoint;
    float ChatOffsetY = 0.22f;
    float distance = 4;
    engine::Ref<CharacterStatus> m_CharacterStatus;
    // Raised with the picked row of the order list, and when the player leaves the shop.
    std::vector<engine::UiCall> m_EventSentaku;
    std::vector<engine::UiCall> m_EventExitShop;
    float AisatuWait = 0;
    engine::Ref<engine::LookAtIK> m_LookAtIK;
    // The trigger sphere the greetings come from (the body's child "GreetingVolume"). It is off while
    // the character's model is hidden beyond its distance box, where no player can be near it, so the
    // far crowd costs the physics step nothing.
    engine::Ref<engine::Collider> m_GreetingVolume;
    std::string TalkOther;
    engine::Ref<CharacterAI> m_CharacterAI;
    engine::Ref<ChatChange> m_ChatChange;
    engine::Ref<engine::Transform> ChatTrm;
    // The list count of the world manager when this character's order list opened: a later list
    // replacing it leaves this character's wait unanswered.
    int WaitSentakuList = -1;

private:
    // The likability of this character toward the played body (0 without a record or player).
    int LikeTowardPlayer() const;
    void CallFace(const char* method, float arg = 0) const;
    void ExitShopCheck();
    void SitNearCheck();
    void OrderAnswerCheck();
};

}  // namespace game
