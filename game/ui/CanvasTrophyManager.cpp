/*
 * Fills the mission list from the mission table each time the window is enabled. Show activates
 * the object, and OnEnable then collects the row markers, once only, and redraws every row.
 * Markers and missions are linked by index alone, so the order in which the markers are collected
 * has to match the order of the table.
 */
#include "game/ui/CanvasTrophyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/core/Localize.h"
#include "game/core/SystemManager.h"
#include "game/world/TrophyManager.h"
#include "game/world/TrophyMissionClearGetScript.h"
#include "game/world/TrophyMissionNameGetScript.h"

namespace game {

KV_REGISTER_COMPONENT(CanvasTrophyManager);

void CanvasTrophyManager::Reflect(engine::Reflector<CanvasTrophyManager>& r) {
    r.field("MissionNameGetScripts", &CanvasTrophyManager::MissionNameGetScripts)
        .field("MissionClearGetScripts", &CanvasTrophyManager::MissionClearGetScripts)
        .method("Show", &CanvasTrophyManager::Show);
}

void CanvasTrophyManager::Awake() {
    instance = engine::Ref<CanvasTrophyManager>(this);
    gameObject().SetActive(false);
}

void CanvasTrophyManager::Show() {
    // Set on each opening, before the list becomes active; nothing here sets the threshold back.
    if (SystemManager* world = SystemManager::Instance()) world->SetDragThreshold_ScrollView();
    gameObject().SetActive(true);
}

void CanvasTrophyManager::OnEnable() {
    CollectMarkers();
    Redraw();
}

// The flag makes this run once per component, so rows added to the hierarchy later are not picked
// up. The found markers replace whatever the two lists held before.
void CanvasTrophyManager::CollectMarkers() {
    if (collected_) return;
    collected_ = true;
    std::vector<TrophyMissionNameGetScript*> names;
    std::vector<TrophyMissionClearGetScript*> clears;
    gameObject().GetComponentsInChildren(names, true);
    gameObject().GetComponentsInChildren(clears, true);
    MissionNameGetScripts.assign(names.begin(), names.end());
    MissionClearGetScripts.assign(clears.begin(), clears.end());
}

void CanvasTrophyManager::Redraw() {
    const TrophyManager* missions = TrophyManager::Instance();
    const Localize* texts = Localize::Instance();
    // Without a mission manager there are zero rows, so each row with a clear marker is hidden.
    // With 12 markers and 10 missions, rows 10 and 11 are hidden.
    const size_t rows = missions ? missions->trophys.size() : 0;
    for (size_t i = 0; i < MissionClearGetScripts.size(); ++i) {
        TrophyMissionClearGetScript* clear = MissionClearGetScripts[i].get();
        if (!clear) continue;
        const Trophy* row = i < rows ? &missions->trophys[i] : nullptr;
        clear->gameObject().SetActive(row && row->Clear);
        // The clear marker's parent is taken as the whole row, so hiding it hides the title as
        // well.
        engine::Transform* rowObject = clear->transform().parent();
        const bool hidden = !row || row->Skip;
        if (rowObject) rowObject->gameObject().SetActive(!hidden);
        // A null row counts as hidden, so the code below this line can use it without another
        // check.
        if (hidden || i >= MissionNameGetScripts.size() || !MissionNameGetScripts[i]) continue;
        engine::Text* title = MissionNameGetScripts[i]->gameObject().GetComponent<engine::Text>();
        if (!title) continue;
        // Clearing a secret mission reveals its title at the next redraw.
        if (row->Secret && !row->Clear) {
            title->text = kSecretTitle;
            continue;
        }
        // The name of the enum value is the text key, so renaming a value also changes the key
        // looked up. A value without a name gives an empty key, and without Localize the key
        // itself is displayed.
        const char* key = engine::TypeOf<Trophy::ID>().enumName(static_cast<int64_t>(row->tID));
        const std::string name = key ? key : "";
        title->text = texts ? texts->FindKey(name) : name;
    }
}

}  // namespace game
