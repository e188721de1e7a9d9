#pragma once
// Small helpers of the speech code: the text service's lookups by kind of line (the key itself when
// the service is absent), face changes of a status record by name (a body without the face work
// keeps its face), and the likability of one character toward another.
#include <string>
#include <string_view>

namespace game {

class CharacterStatus;

class SpeechLines {
public:
    static std::string Chat(std::string_view key);
    static std::string Key(std::string_view key);
    static std::string Shop(std::string_view key);
    static std::string Damage(std::string_view key);
    static std::string Die(std::string_view key);
    static std::string Aisatu(std::string_view key);
    // Runs a face operation of the record by name, with a number of seconds when it takes one.
    static void Face(CharacterStatus* status, std::string_view method, float seconds = 0);
    // A purchase refused for lack of money: the message, the buzzer, and the open list answered 0.
    static void RefuseForMoney();
    // How much `who` likes the character with the ID `toward` (0 outside the table).
    static int Like(const CharacterStatus& who, int toward);
};

}  // namespace game
