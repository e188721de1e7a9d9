#pragma once
// A choice panel: its title box and line, and a fixed row of choice buttons in row order. The general
// choice panel, the shop list and the item list each carry one.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class SentakusiCommandManager : public engine::Component {
    KV_COMPONENT(SentakusiCommandManager, engine::Component)
public:
    static void Reflect(engine::Reflector<SentakusiCommandManager>& r);

    // The title, then each button's text from the rows (none: every button hidden); a button left
    // without text is hidden, rows beyond the buttons are dropped.
    void SetText(const std::string& title, const std::vector<std::string>* rows);
    // The title box shows only when the title holds text.
    void HideTitleCheck();
    // The text of button i (empty when it has none).
    const std::string& RowText(size_t i) const;

    void Awake() override;

    engine::Ref<engine::GameObject> TitleObj;
    engine::Ref<engine::Text> Title;
    std::vector<engine::Ref<engine::Button>> Sentakusi;
    std::vector<engine::Ref<engine::Text>> SentakuStr;

private:
    // For each button, the first text on it or under it.
    void FindRowTexts();
};

}  // namespace game
