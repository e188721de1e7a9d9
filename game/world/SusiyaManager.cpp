/*
 * Switches the shop between open and closed: the door trigger and the Open flag go one way, the
 * closed sign the other. Object references that are not set are skipped. CloseShop leaves the cook
 * as it is.
 */
#include "game/world/SusiyaManager.h"

#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/world/TrophyManager.h"

namespace game {

KV_REGISTER_COMPONENT(SusiyaManager);

void SusiyaManager::Reflect(engine::Reflector<SusiyaManager>& r) {
    r.field("Open", &SusiyaManager::Open)
        .field("DoorTrigger", &SusiyaManager::DoorTrigger)
        .field("Cook", &SusiyaManager::Cook)
        .field("ClosedSign", &SusiyaManager::ClosedSign)
        .method("OpenShop", &SusiyaManager::OpenShop)
        .method("CloseShop", &SusiyaManager::CloseShop);
}

void SusiyaManager::Awake() {
    instance = engine::Ref<SusiyaManager>(this);
}

// Open is not tested first, so each call may show the notice again; callers should call it only
// when the state changes.
void SusiyaManager::OpenShop() {
    if (engine::GameObject* door = DoorTrigger.get()) door->SetActive(true);
    if (engine::GameObject* cook = Cook.get()) cook->SetActive(true);
    Open = true;
    if (engine::GameObject* sign = ClosedSign.get()) sign->SetActive(false);
    TrophyManager* missions = TrophyManager::Instance();
    // Once the eating mission is cleared the opening is no longer announced. Without a mission
    // table the notice is still shown.
    if (missions && missions->MissionCheck(Trophy::ID::Sushiya_Eat)) return;
    SystemManager* world = SystemManager::Instance();
    Localize* texts = Localize::Instance();
    if (world && texts) world->ShowEventNotice(texts->FindEvent("寿司屋開店！") + texts->FindEvent("\n9:00-21:00"));
}

void SusiyaManager::CloseShop() {
    if (engine::GameObject* door = DoorTrigger.get()) door->SetActive(false);
    Open = false;
    if (engine::GameObject* sign = ClosedSign.get()) sign->SetActive(true);
}

}  // namespace game
