#pragma once
// Opens web pages through the platform. One object, kept across scene loads.
#include <string>

#include "engine/core/Component.h"

namespace game {

class URLManager : public engine::Component {
    KV_COMPONENT(URLManager, engine::Component)
public:
    static void Reflect(engine::Reflector<URLManager>& r);
    // The one URLManager, found on first use; null (after an error line) when there is none.
    static URLManager* Instance();

    // A second copy destroys its own object; the first is kept across scene loads.
    void Awake() override;

    void OpenURL(const std::string& url);

private:
    static inline engine::Ref<URLManager> instance;
};

}  // namespace game
