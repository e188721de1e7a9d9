#pragma once
// The long-dialogue panel: a speaker's name and a long text, up until its close button hides it.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

namespace game {

class CanvasSerihuLongManager : public engine::Component {
    KV_COMPONENT(CanvasSerihuLongManager, engine::Component)
public:
    static void Reflect(engine::Reflector<CanvasSerihuLongManager>& r);
    static CanvasSerihuLongManager* Instance() { return instance.get(); }

    void Awake() override;

    void Show(const std::string& name, const std::string& text);

    engine::Ref<engine::Text> Sname;
    engine::Ref<engine::Text> Schat;

private:
    static inline engine::Ref<CanvasSerihuLongManager> instance;
};

}  // namespace game
