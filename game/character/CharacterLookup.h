#pragma once
// Finding a character by the ID on its status record, as the runner's commands name characters.

namespace game {

class CharacterStatus;

// The record carrying this ID: an active body's first, else a switched-off one's (none with
// activeOnly); null when no character has it.
CharacterStatus* StatusOfId(int id, bool activeOnly = false);

}  // namespace game
