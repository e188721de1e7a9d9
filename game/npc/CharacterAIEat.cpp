// The meals at a table: cutlery or a cup in the hands. The eating work completes them; until then an
// escort's order stays on the table.
#include "game/npc/CharacterAI.h"

namespace game {

void CharacterAI::Drink1Start(DeskObjManager::Type /*ObjType*/, bool /*AnimeON*/) {}
void CharacterAI::EatForkStart(bool /*AnimeON*/) {}
void CharacterAI::EatSpoonStart(bool /*AnimeON*/) {}
void CharacterAI::EatKnifeForkStart(bool /*AnimeON*/) {}

}  // namespace game
