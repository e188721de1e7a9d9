#pragma once
// The help pages: one page shown at a time, the page number over the number of pages, and the page
// last shown kept for the next opening.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasHelpManager : public engine::Component {
    KV_COMPONENT(CanvasHelpManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasHelpManager>& r);
    static CanvasHelpManager* Instance() { return instance.get(); }

    void Awake() override;

    void Show();
    void NextPage();
    void PrevPage();

    std::vector<engine::Ref<engine::GameObject>> Pages;
    int NowPage = 0;
    int MaxPage = 0;
    engine::Ref<engine::Text> PageText;
    engine::Ref<engine::Text> PageMax;

private:
    void ShowPage(bool on);
    static inline engine::Ref<CanvasHelpManager> instance;
};

}  // namespace game
