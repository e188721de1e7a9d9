#pragma once
// The handler of the choice lists that carry a context: it is switched on while such a list waits, acts
// on the answer once by its context (the hidden cat's quest, the ride speed switch, the paid revival,
// the talk reply list, the part-time job), gives the camera and the controls back, switches itself off
// and forgets the context, so a context serves one list only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharacterStatus;

class SentakuManager : public engine::Component {
    KV_COMPONENT(SentakuManager, engine::Component)
public:
    enum class Sentaku { None, CarPartTimeJob, Talk1, SpeedUpDown, NekogamiFukkatu, BijuuMikeScrubCollect };

    // The distance within which the partner's answer is seen.
    static constexpr float kAnswerDistance = 5;
    static constexpr int kRevivalPrice = 5000;
    static constexpr int kPartTimePay = 1500;

    static void Reflect(engine::Reflector<SentakuManager>& r);
    static SentakuManager* Instance() { return instance.get(); }

    // Opens the general choice panel for a list of this context about this character.
    void ShowSentaku(Sentaku context, const std::string& title, const std::vector<std::string>& rows,
                     engine::GameObject* chara);
    // Camera and controls back, time running.
    void SentakuClose();
    // Every fallen playable character back at its start position (0.5 s after a paid revival).
    void RespawnAllInvoke();
    // The banner of the scrub collection (just after the cat's quest is accepted).
    void EventNoticeBijuuInvoke();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Sentaku sentaku = Sentaku::None;
    engine::Ref<engine::GameObject> EventChara;
    engine::Ref<engine::GameObject> EventObj;

private:
    void ScrubQuestAnswer(int n);
    void SpeedAnswer(int n) const;
    // False when the revival was refused for lack of money: the handling ends on the next frame.
    bool RevivalAnswer(int n, CharacterStatus& player);
    void PartTimeJobAnswer(int n, CharacterStatus& player);
    void Talk1Answer(int n);
    void Say(std::string_view key) const;
    void Finish();

    static inline engine::Ref<SentakuManager> instance;
};

}  // namespace game
