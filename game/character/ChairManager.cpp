/*
 * Finds the seat for a character ID in a given room. IDCheck picks the room's chair list, turns
 * the ID into an index and reads it through At, which answers null outside the list. Special rooms
 * share one set of places among all classes, while the classroom list has separate places for each
 * class.
 */
#include "game/character/ChairManager.h"

#include "game/character/SitObject.h"
#include "game/npc/CharacterAI.h"

namespace game {

KV_REGISTER_COMPONENT(ChairManager);

namespace {
constexpr int kClassSize = 16;
constexpr int kClassCount = 6;
constexpr int kClassroomGap = 4;  // the empty places after each class in the classroom array
}  // namespace

void ChairManager::Reflect(engine::Reflector<ChairManager>& r) {
    using S = ChairManager;
    r.field("ClassroomChair", &S::ClassroomChair)
        .field("OngakuChair", &S::OngakuChair)
        .field("RikaChair", &S::RikaChair)
        .field("KateikaChair", &S::KateikaChair)
        .field("TosyoChair", &S::TosyoChair)
        .field("BijutsuChair", &S::BijutsuChair)
        .field("PCChair", &S::PCChair)
        .field("SeitokaiChair", &S::SeitokaiChair);
}

void ChairManager::Awake() {
    instance = engine::Ref<ChairManager>(this);
}

int ChairManager::GetID(int ID) {
    // An ID outside 1..96 comes back unchanged, so At judges it as a plain index.
    if (ID < 1 || ID > kClassSize * kClassCount) return ID;
    // The place within the class, counted from 0: ID 1 gives 0, 16 gives 15 and 17 gives 0 again.
    return (ID - 1) % kClassSize;
}

int ChairManager::GetIDClassroomChair(int ID) {
    if (ID < 1 || ID > kClassSize * kClassCount) return ID;
    // The integer division counts the classes before this one: ID 16 stays 16, 17 becomes 17 + 1 *
    // 4 = 21 and 96 becomes 96 + 5 * 4 = 116.
    return ID + (ID - 1) / kClassSize * kClassroomGap;
}

SitObject* ChairManager::At(const Chairs& chairs, int index) {
    if (index < 0 || index >= static_cast<int>(chairs.size())) return nullptr;
    return chairs[static_cast<size_t>(index)].get();
}

SitObject* ChairManager::IDCheck(int ID, int room) const {
    using R = CharacterAI::Room;
    switch (static_cast<R>(room)) {
        case R::Ongaku:
            return At(OngakuChair, GetID(ID));
        case R::Bijutsu:
            return At(BijutsuChair, GetID(ID));
        case R::Rika:
            return At(RikaChair, GetID(ID));
        case R::Kateika:
            return At(KateikaChair, GetID(ID));
        case R::PC:
            return At(PCChair, GetID(ID));
        case R::Tosyo:
            return At(TosyoChair, GetID(ID));
        case R::Classroom:
            return At(ClassroomChair, GetIDClassroomChair(ID));
        default:
            return nullptr;
    }
}

}  // namespace game
