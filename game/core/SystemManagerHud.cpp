// Small operations of the world manager that serve other parts of the game: the speedometer, the
// off-screen update switch of the played body's skinned meshes, hiding a character, the sushi-bar
// interior test, the police clean-up and the log forwarders.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NameErrors.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/core/SystemManager.h"
#include "game/ui/CanvasPlayVideoAd.h"
#include "game/world/PoliceManager.h"

namespace game {

namespace {

// One box of the sushi bar's interior, bounds inclusive.
struct InteriorBox {
    float minX, maxX, minY, maxY, minZ, maxZ;
    bool Holds(float x, float y, float z) const {
        return x >= minX && x <= maxX && y >= minY && y <= maxY && z >= minZ && z <= maxZ;
    }
};

constexpr InteriorBox kSusiyaBoxes[] = {
    {93.57f, 104.27f, 0, 3.35f, -30.54f, -21.15f},
    {104.125f, 107.19f, 0, 3.35f, -27.175f, -21.295f},
};

}  // namespace

void SystemManager::ReflectHud(engine::Reflector<SystemManager>& r) {
    using S = SystemManager;
    r.method("ShowCarSpeed", &S::ShowCarSpeed)
        .method("SkinnedMeshRendererVisible", &S::SkinnedMeshRendererVisible)
        .method("InSusiya", &S::InSusiya)
        .method("ResetAll", &S::ResetAll)
        .method("DebugLog", &S::DebugLog)
        .method("DebugLogError", &S::DebugLogError);
}

void SystemManager::ShowCarSpeed(bool on) {
    if (engine::GameObject* meter = m_CanvasCarSpeed.get(); meter && meter->activeSelf() != on) meter->SetActive(on);
    if (engine::Text* speed = m_CanvasCarSpeedText.get()) speed->text = "0";
    DriveModeNow = on;
}

void SystemManager::SkinnedMeshRendererVisible(bool on) {
    for (const auto& slot : m_SkinnedMeshRenderers) {
        engine::SkinnedMeshRenderer* mesh = slot.get();
        if (!mesh) return;
        mesh->updateWhenOffscreen = on;
    }
}

void SystemManager::CharacterUnVisible(engine::GameObject* chara) {
    if (chara) chara->SetActive(false);
}

bool SystemManager::InSusiya() {
    for (const InteriorBox& box : kSusiyaBoxes)
        if (box.Holds(Mx, My, Mz)) return true;
    return false;
}

void SystemManager::ResetAll() {
    PoliceManager* police = PoliceManager::Instance();
    if (!police) return;
    // The police work provides the clean-up of dead officers far from the player; until then the
    // call says once that it is not there yet.
    if (!police->type().findMethod("ClearPolice"))
        return engine::NameErrors::NotThereYet("ResetAll", police->type().name(), "ClearPolice");
    engine::Engine::Get().CallMethod(*police, "ClearPolice", {}, "ResetAll");
}

void SystemManager::DebugLog(const std::string& message) {
    engine::LogInfo("{}", message);
}

void SystemManager::DebugLogError(const std::string& message) {
    engine::LogError("{}", message);
}


}  // namespace game
