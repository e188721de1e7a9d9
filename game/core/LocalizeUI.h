#pragma once
// Switches a screen element by the language of play: a button's sprites, an image's sprite, a
// text, or which of two objects is shown.
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizeUI : public engine::Component {
    KV_COMPONENT(LocalizeUI, engine::Component)
public:
    enum class UiType : int32_t { Button, Image, Text, SceneObject };

    static void Reflect(engine::Reflector<LocalizeUI>& r);

    void Awake() override;
    void OnEnable() override;

    // Shows the element in the language of play.
    void ChangeImage();
    // English unless the language of play (or, without a text service, the device's) is Japanese.
    bool IsEnglish() const;

    UiType uiType = UiType::Button;
    std::string buttonOnJp;
    std::string buttonOnEng;
    engine::SpriteState mSpriteStateJp;
    engine::SpriteState mSpriteStateEng;
    std::string imageJp;
    std::string imageEng;
    std::string strJp;
    std::string strEng;
    engine::Ref<engine::GameObject> objJp;
    engine::Ref<engine::GameObject> objEng;
    engine::Ref<engine::Button> mButton;
    engine::Ref<engine::Image> mImage;
    engine::Ref<engine::Text> mText;
};

}  // namespace game
