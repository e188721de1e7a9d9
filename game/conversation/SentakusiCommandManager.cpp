/*
 * Writes a title and rows into existing UI texts and shows just the buttons that end up with text.
 * Sentakusi and SentakuStr run in parallel: FindRowTexts fills the second from the first, and one
 * index then serves a button and its text. SetText leaves the title box alone, so HideTitleCheck
 * must run after it for the box to follow the new title.
 */
#include "game/conversation/SentakusiCommandManager.h"

namespace game {

KV_REGISTER_COMPONENT(SentakusiCommandManager);

void SentakusiCommandManager::Reflect(engine::Reflector<SentakusiCommandManager>& r) {
    using S = SentakusiCommandManager;
    r.field("TitleObj", &S::TitleObj)
        .field("Title", &S::Title)
        .field("Sentakusi", &S::Sentakusi)
        .field("SentakuStr", &S::SentakuStr)
        .method("HideTitleCheck", &S::HideTitleCheck);
}

void SentakusiCommandManager::Awake() {
    FindRowTexts();
}

void SentakusiCommandManager::FindRowTexts() {
    SentakuStr.clear();
    // A missing button or text still takes a null entry, so entry i stays with button i.
    for (const auto& button : Sentakusi) {
        engine::Button* b = button.get();
        SentakuStr.emplace_back(b ? b->gameObject().GetComponentInChildren<engine::Text>(true) : nullptr);
    }
}

void SentakusiCommandManager::SetText(const std::string& title, const std::vector<std::string>* rows) {
    // A panel filled before it ever woke finds its row texts now.
    if (SentakuStr.size() != Sentakusi.size()) FindRowTexts();
    if (engine::Text* t = Title.get()) t->text = title;
    for (size_t i = 0; i < Sentakusi.size(); ++i) {
        engine::Button* button = Sentakusi[i].get();
        engine::Text* label = SentakuStr[i].get();
        if (label) label->text.clear();
        const bool hasRow = rows && i < rows->size();
        if (hasRow && label) label->text = (*rows)[i];
        if (!button) continue;
        // Visibility follows the text, not the row count: with four buttons and the rows "A", "",
        // "C", buttons 1 and 3 show and 2 and 4 are hidden.
        const bool shown = label && !label->text.empty();
        if (button->gameObject().activeSelf() != shown) button->gameObject().SetActive(shown);
    }
}

void SentakusiCommandManager::HideTitleCheck() {
    engine::GameObject* box = TitleObj.get();
    const engine::Text* t = Title.get();
    const bool shown = t && !t->text.empty();
    if (box && box->activeSelf() != shown) box->SetActive(shown);
}

const std::string& SentakusiCommandManager::RowText(size_t i) const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string kNone;
    const engine::Text* label = i < SentakuStr.size() ? SentakuStr[i].get() : nullptr;
    return label ? label->text : kNone;
}

}  // namespace game
