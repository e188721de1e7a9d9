#pragma once
// The talk menu on the talk panel: the player's commands to the character in front of him. It reads
// the picked row in its own frame work, after the world manager has closed the wait, runs the command
// once and then hides its panel and gives the controls back, unless the command opened a follow-up
// list. Of the commands the Talk command (the reply list of compliments and insults) is built; the
// talk menu work completes the others.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class CharacterStatus;

class TalkManager : public engine::Component {
    KV_COMPONENT(TalkManager, engine::Component)
public:
    // The talk menu's row numbers (0 closes without a command).
    enum class Row { Close, Hello, Comeon, Give, Apologize, Wait, Talk, Kiss, Status, Other };

    static void Reflect(engine::Reflector<TalkManager>& r);
    static TalkManager* Instance() { return instance.get(); }

    void SetOther(const std::string& text);
    void HideOther();
    void SentakuClose();
    // The reply list: two compliments, a third compliment or the money request, two insults.
    void Talk();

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
    // Draws an index other than `a` and `b` the way the reply list does (the next one on a clash).
    static size_t Other(size_t drawn, size_t avoid, size_t count);

    static inline engine::Ref<TalkManager> instance;
};

}  // namespace game
