#pragma once
// The handler of the choice lists that carry a context: it is switched on while such a list waits, acts
// on the answer once (the talk reply list's likability and the partner's answer), gives the camera and
// the controls back, switches itself off and forgets the context, so a context serves one list only.
#include <string>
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

    static void Reflect(engine::Reflector<SentakuManager>& r);
    static SentakuManager* Instance() { return instance.get(); }

    // Opens the general choice panel for a list of this context about this character.
    void ShowSentaku(Sentaku context, const std::string& title, const std::vector<std::string>& rows,
                     engine::GameObject* chara);
    // Camera and controls back, time running.
    void SentakuClose();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Sentaku sentaku = Sentaku::None;
    engine::Ref<engine::GameObject> EventChara;
    engine::Ref<engine::GameObject> EventObj;

private:
    void Talk1Answer(int n);
    void Finish();

    static inline engine::Ref<SentakuManager> instance;
};

}  // namespace game
