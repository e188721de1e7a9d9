/*
 * Puts the Japanese or the English version of its content into one screen element. Awake fetches
 * the component that uiType calls for, and ChangeImage writes the matching version into it.
 * OnEnable repeats that step, so an element that was disabled during a language change is right
 * when it comes back. The language is asked for anew on each change and not kept here.
 */
#include "game/core/LocalizeUI.h"

#include "engine/core/Engine.h"
#include "engine/host/Application.h"
#include "game/core/Localize.h"

KV_ENUM(game::LocalizeUI::UiType, "Button", "Image", "Text", "SceneObject");

namespace game {

KV_REGISTER_COMPONENT(LocalizeUI);

namespace {
// The text service when one exists, found without reporting its absence (elements may be created first).
const Localize* TextService() {
    return engine::FindObjectOfType<Localize>();
}
}  // namespace

void LocalizeUI::Reflect(engine::Reflector<LocalizeUI>& r) {
    r.field("uiType", &LocalizeUI::uiType)
        .field("buttonOnJp", &LocalizeUI::buttonOnJp)
        .field("buttonOnEng", &LocalizeUI::buttonOnEng)
        .field("mSpriteStateJp", &LocalizeUI::mSpriteStateJp)
        .field("mSpriteStateEng", &LocalizeUI::mSpriteStateEng)
        .field("imageJp", &LocalizeUI::imageJp)
        .field("imageEng", &LocalizeUI::imageEng)
        .field("strJp", &LocalizeUI::strJp)
        .field("strEng", &LocalizeUI::strEng)
        .field("objJp", &LocalizeUI::objJp)
        .field("objEng", &LocalizeUI::objEng)
        .field("mButton", &LocalizeUI::mButton)
        .field("mImage", &LocalizeUI::mImage)
        .field("mText", &LocalizeUI::mText)
        .method("ChangeImage", &LocalizeUI::ChangeImage);
}

void LocalizeUI::Awake() {
    // Only the reference for the chosen kind is fetched, replacing whatever the reflected field
    // held. SceneObject needs none, as it works on objJp and objEng.
    switch (uiType) {
        case UiType::Button:
            mButton = engine::Ref<engine::Button>(GetComponent<engine::Button>());
            break;
        case UiType::Image:
            mImage = engine::Ref<engine::Image>(GetComponent<engine::Image>());
            break;
        case UiType::Text:
            mText = engine::Ref<engine::Text>(GetComponent<engine::Text>());
            break;
        case UiType::SceneObject:
            break;
    }
    ChangeImage();
}

void LocalizeUI::OnEnable() {
    // Without a text service the element stays as it is; Awake has already set it by the device's
    // language.
    if (TextService()) ChangeImage();
}

bool LocalizeUI::IsEnglish() const {
    if (const Localize* text = TextService()) return !text->IsJapanese();
    return engine::Application::systemLanguage() != Localize::kJapanese;
}

void LocalizeUI::ChangeImage() {
    const bool english = IsEnglish();
    switch (uiType) {
        case UiType::Button:
            if (engine::Button* button = mButton.get()) {
                engine::Image* image = button->targetGraphic();
                // A button without a target graphic falls back to an Image on its own object.
                if (!image) image = button->GetComponent<engine::Image>();
                if (image) image->sprite = english ? buttonOnEng : buttonOnJp;
                // Set even when no image was found, since the sprite state belongs to the button.
                button->setSpriteState(english ? mSpriteStateEng : mSpriteStateJp);
            }
            break;
        case UiType::Image:
            if (mImage) mImage->sprite = english ? imageEng : imageJp;
            break;
        case UiType::Text:
            if (mText) mText->text = english ? strEng : strJp;
            break;
        case UiType::SceneObject:
            // The two calls get opposite values, so with both objects set one is activated and the
            // other deactivated. Either reference may be empty.
            if (objEng) objEng->SetActive(english);
            if (objJp) objJp->SetActive(!english);
            break;
    }
}

}  // namespace game
