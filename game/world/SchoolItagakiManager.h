#pragma once
// The blackboard writing of the three class rooms: teachers write a lesson piece by piece (each piece
// a mesh child of the room's writing group, shown by the teacher's walk along the board) and wipe it
// at the lesson's end. The six board places are where the teacher's walk moves a board to, by floor
// (below 2, 3 to 6, above 7) and wing (x below -10, above -5).
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class SchoolItagakiManager : public engine::Component {
    KV_COMPONENT(SchoolItagakiManager, engine::Component)
public:
    static constexpr size_t kPlaces = 6;

    static void Reflect(engine::Reflector<SchoolItagakiManager>& r);
    static SchoolItagakiManager* Instance() { return instance.get(); }
    void Awake() override;

    // Each hides every shown piece of one room's writing; pieces already hidden are left alone.
    void ResetSugaku();
    void ResetEigo();
    void ResetKokugo();
    // English, maths, then Japanese.
    void ResetAll();
    // Pieces of a group now shown (the runner and tests read it).
    static int ShownPieces(const engine::GameObject* group);

    engine::Ref<engine::GameObject> Itagaki_Sugaku;
    engine::Ref<engine::GameObject> Itagaki_Eigo;
    engine::Ref<engine::GameObject> Itagaki_Kokugo;
    std::array<engine::Ref<engine::Transform>, kPlaces> ItagakiPos{};

private:
    static void Wipe(engine::GameObject* group);

    static inline engine::Ref<SchoolItagakiManager> instance;
};

}  // namespace game
