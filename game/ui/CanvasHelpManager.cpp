/*
 * Shows the help one page at a time and wraps at both ends. Show hides the control canvas and
 * opens the page last viewed, since NowPage is kept between openings. NextPage and PrevPage switch
 * the old page off before they change the number.
 */
#include "game/ui/CanvasHelpManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/core/SystemManager.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasHelpManager);

void CanvasHelpManager::Reflect(engine::Reflector<CanvasHelpManager>& r) {
    using C = CanvasHelpManager;
    r.field("Pages", &C::Pages)
        .field("NowPage", &C::NowPage)
        .field("MaxPage", &C::MaxPage)
        .field("PageText", &C::PageText)
        .field("PageMax", &C::PageMax)
        .method("Show", &C::Show)
        .method("NextPage", &C::NextPage)
        .method("PrevPage", &C::PrevPage);
}

void CanvasHelpManager::Awake() {
    instance = engine::Ref<CanvasHelpManager>(this);
    gameObject().SetActive(false);
    // The last index, not the count: five pages give 4, and no pages give -1.
    MaxPage = static_cast<int>(Pages.size()) - 1;
    if (engine::Text* max = PageMax.get()) max->text = "/ " + std::to_string(Pages.size());
}

void CanvasHelpManager::ShowPage(bool on) {
    // Without pages this yields 0, and the size check below then blocks the access.
    if (NowPage < 0 || NowPage > MaxPage) NowPage = 0;
    if (static_cast<size_t>(NowPage) < Pages.size())
        if (engine::GameObject* page = Pages[NowPage].get()) page->SetActive(on);
    if (on)
        if (engine::Text* number = PageText.get()) number->text = std::to_string(NowPage + 1);
}

void CanvasHelpManager::Show() {
    gameObject().SetActive(true);
    if (SystemManager* world = SystemManager::Instance()) world->SousaCanvasActive(false);
    ShowPage(true);
}

void CanvasHelpManager::NextPage() {
    if (Pages.empty()) return;
    ShowPage(false);
    // With five pages, index 4 goes to 0.
    NowPage = NowPage + 1 > MaxPage ? 0 : NowPage + 1;
    ShowPage(true);
}

void CanvasHelpManager::PrevPage() {
    if (Pages.empty()) return;
    ShowPage(false);
    // Index 0 goes back to MaxPage.
    NowPage = NowPage - 1 < 0 ? MaxPage : NowPage - 1;
    ShowPage(true);
}

}  // namespace game
