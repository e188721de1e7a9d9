/*
 * Hides and counts the pieces of three writing groups by their active flags. ForEachPiece does the
 * walk for both Wipe and ShownPieces, so the two agree on what a piece is, and the Reset methods
 * only choose the group.
 */
#include "game/world/SchoolItagakiManager.h"

#include <vector>

#include "engine/render/Renderer.h"

namespace game {

KV_REGISTER_COMPONENT(SchoolItagakiManager);

void SchoolItagakiManager::Reflect(engine::Reflector<SchoolItagakiManager>& r) {
    using S = SchoolItagakiManager;
    r.field("Itagaki_Sugaku", &S::Itagaki_Sugaku)
        .field("Itagaki_Eigo", &S::Itagaki_Eigo)
        .field("Itagaki_Kokugo", &S::Itagaki_Kokugo)
        .field("ItagakiPos", &S::ItagakiPos)
        .method("ResetSugaku", &S::ResetSugaku)
        .method("ResetEigo", &S::ResetEigo)
        .method("ResetKokugo", &S::ResetKokugo)
        .method("ResetAll", &S::ResetAll);
}

void SchoolItagakiManager::Awake() {
    instance = engine::Ref<SchoolItagakiManager>(this);
}

namespace {

// The pieces of a writing group: the objects under it that carry a renderer.
template <typename F>
void ForEachPiece(const engine::GameObject* group, F&& visit) {
    if (!group) return;
    std::vector<engine::Renderer*> renderers;
    // Inactive objects are included, so pieces already hidden are visited too.
    group->GetComponentsInChildren(renderers, true);
    // The group's own object is skipped even if it has a renderer, since switching it off would
    // hide pieces shown later. A piece is visited once per renderer, so the count relies on one
    // renderer each.
    for (engine::Renderer* r : renderers)
        if (&r->gameObject() != group) visit(r->gameObject());
}

}  // namespace

void SchoolItagakiManager::Wipe(engine::GameObject* group) {
    ForEachPiece(group, [](engine::GameObject& piece) {
        if (piece.activeSelf()) piece.SetActive(false);
    });
}

int SchoolItagakiManager::ShownPieces(const engine::GameObject* group) {
    int shown = 0;
    // Reads the piece's own flag, so a piece counts as shown even while its group is inactive.
    ForEachPiece(group, [&shown](engine::GameObject& piece) { shown += piece.activeSelf() ? 1 : 0; });
    return shown;
}

void SchoolItagakiManager::ResetSugaku() {
    Wipe(Itagaki_Sugaku.get());
}

void SchoolItagakiManager::ResetEigo() {
    Wipe(Itagaki_Eigo.get());
}

void SchoolItagakiManager::ResetKokugo() {
    Wipe(Itagaki_Kokugo.get());
}

void SchoolItagakiManager::ResetAll() {
    ResetEigo();
    ResetSugaku();
    ResetKokugo();
}

}  // namespace game
