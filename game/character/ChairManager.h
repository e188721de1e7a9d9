#pragma once
// Finds a student's chair in a room: the special rooms hold 16 chairs a class, the classrooms 20
// places a class (the first class at 1..16), both indexed by the student's ID.
#include <vector>

#include "engine/core/Component.h"

namespace game {

class SitObject;

class ChairManager : public engine::Component {
    KV_COMPONENT(ChairManager, engine::Component)
public:
    static void Reflect(engine::Reflector<ChairManager>& r);
    static ChairManager* Instance() { return instance.get(); }

    using Chairs = std::vector<engine::Ref<SitObject>>;
    Chairs ClassroomChair, OngakuChair, RikaChair, KateikaChair, TosyoChair, BijutsuChair, PCChair, SeitokaiChair;

    // The chair of the student in the room (a CharacterAI::Room number), or null.
    SitObject* IDCheck(int ID, int room) const;
    // IDs of the six classes to their place 0..15 within the class; other IDs unchanged.
    static int GetID(int ID);
    // IDs of the six classes to their place in the classroom array; other IDs unchanged.
    static int GetIDClassroomChair(int ID);

    void Awake() override;

private:
    static SitObject* At(const Chairs& chairs, int index);
    static inline engine::Ref<ChairManager> instance;
};

}  // namespace game
