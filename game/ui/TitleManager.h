#pragma once
// The title screen: its start step (music, stored volumes, the load button, the version line, the
// host's switches) and its settings panel.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class TitleManager : public engine::Component {
    KV_COMPONENT(TitleManager, engine::Component)
public:
    static void Reflect(engine::Reflector<TitleManager>& r);
    static TitleManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;

    // true: the panel shows the current volumes; false: the language and the volumes are stored.
    void ShowSystemSetting(bool bl);

    // Whether a saved game exists in either slot, from the store ("Saved").
    static bool AnySaved();

    static constexpr const char* kTitleMusic = "audiostock_95964s";

    engine::Ref<engine::GameObject> LoadButton;
    engine::Ref<engine::GameObject> CanvasSystem;
    // Music, effects, voices.
    std::vector<engine::Ref<engine::Slider>> Sliders;
    engine::Ref<engine::Text> VerText;
    engine::Ref<engine::GameObject> Canvas1GB;
    engine::Ref<engine::GameObject> ReviewButton;

private:
    static inline engine::Ref<TitleManager> instance;
};

}  // namespace game
