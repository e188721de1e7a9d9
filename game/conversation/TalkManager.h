#pragma once
// The talk menu on the talk panel: the player's commands to the character in front of him. It reads
// the picked row in its own frame work, after the world manager has closed the wait, runs the command
// once and then hides its panel and gives the controls back, unless the command opened a follow-up
// list. Each command is judged by the partner's liking of the player, read before the command acts.
// The commands themselves live in TalkManagerCommands.cpp.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/conversation/TalkPose.h"

namespace game {

class CharacterStatus;

class TalkManager : public engine::Component {
    KV_COMPONENT(TalkManager, engine::Component)
public:
    // The talk menu's row numbers (0 closes without a command).
    enum class Row { Close, Hello, Comeon, Give, Apologize, Wait, Talk, Kiss, Status, Other };

    static void Reflect(engine::Reflector<TalkManager>& r);
    static TalkManager* Instance() { return instance.get(); }

    // The partner's answers are seen within this distance.
    static constexpr float kAnswerDistance = 4;

    void SetOther(const std::string& text);
    void HideOther();
    void SentakuClose();
    // The commands of the rows 1 to 9, on g_chara and g_Status about m_CharacterStatus.
    void Hello();
    void Comeon();
    void Give();
    void Apologize();
    void Wait();
    // The reply list: two compliments, a third compliment or the money request, two insults.
    void Talk();
    void Kiss();
    void Status();
    void Other();
    // One of the three joking refusals, as a text key.
    static std::string_view ChatRandomKidding();
    // The giver hands something to the receiver: its give animation, the receiver turns to it.
    void GiveAnime(CharacterStatus* receiver, CharacterStatus* giver);
    // Gives the player's body back its input (3 s after a greeting, 5 s after a kiss).
    void OnAllowGameplayInputRig();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<CharacterStatus> m_CharacterStatus;
    engine::Ref<engine::GameObject> g_chara;
    engine::Ref<CharacterStatus> g_Status;
    engine::Ref<engine::GameObject> OtherButton;
    engine::Ref<engine::Text> OtherText;
    bool NextSentaku = false;
    std::vector<std::string> TalkList;
    std::vector<std::string> TalkCompliment{"綺麗だね。", "頭いいよね。", "センスいいね。", "今日の髪型良いね。",
                                            "思いやりがあるよね。"};
    std::vector<std::string> TalkBelittle{"お前バカだろ。", "ブサイクだね。", "デブだね。", "気持ち悪いよ。",
                                          "あっち行けよ。"};
    std::vector<std::string> TalkGivemeMoney{"お金ちょうだい。"};
    std::vector<std::string> TalkConfess{"付き合わない？"};

private:
    void RunCommand(int row);
    // The partner's line, looked up by its key, seen within kAnswerDistance (or for `seconds`).
    void Say(engine::GameObject& who, std::string_view key, float seconds = 0) const;
    void HidePanel();
    void HoldPlayer(engine::GameObject& player, float seconds);
    void PlaceForKiss(engine::GameObject& player, engine::GameObject& partner) const;
    void OtherHeal(engine::GameObject& player, const std::string& label);
    // The player's body state from before a kiss froze it, given back with the input.
    TalkPose::BodyState frozenBody_;
    engine::Ref<engine::GameObject> frozenPlayer_;
    // Draws an index other than `a` and `b` the way the reply list does (the next one on a clash).
    static size_t Other(size_t drawn, size_t avoid, size_t count);

    static inline engine::Ref<TalkManager> instance;
};

}  // namespace game
