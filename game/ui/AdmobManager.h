#pragma once
// The ad network's application and banner unit identifiers (the published test identifiers when
// `Test` is set). Nothing reads them and no request is sent.
#include <string>

#include "engine/core/Component.h"

namespace game {

class AdmobManager : public engine::Component {
    KV_COMPONENT(AdmobManager, engine::Component)
public:
    static void Reflect(engine::Reflector<AdmobManager>& r);
    static AdmobManager* Instance() { return instance.get(); }

    void Awake() override;
    void Start() override;
    void RequestBanner();

    bool Test = false;
    std::string appId;
    std::string adUnitId;
    // Settings of the build.
    std::string gameAppId = "karstvale-application-id";
    std::string gameBannerUnitId = "karstvale-banner-unit-id";

private:
    static inline engine::Ref<AdmobManager> instance;
};

}  // namespace game
