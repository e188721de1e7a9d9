#pragma once
// The stock greetings toward the school cat and toward children (scene singleton). The grids are
// filled from resources/Conversation/ChatManager.tsv when it is created.
#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class ChatManager : public engine::Component {
    KV_COMPONENT(ChatManager, engine::Component)
public:
    static constexpr int kRows = 7;
    static constexpr int kColumns = 5;
    using Grid = std::array<std::array<std::string, kColumns>, kRows>;

    static void Reflect(engine::Reflector<ChatManager>& r);
    static ChatManager* Instance() { return instance.get(); }

    // The greeting key toward the cat by the speaker's sex; the other arguments are not read.
    std::string GetAisatuCat(int sex, int personality = 0, int mood = 0, int like = 0) const;
    std::string GetAisatuChild(int sex, int personality = 0, int mood = 0, int like = 0) const;
    // Reads the grids from a table text: grid name, row, column, text (tab-separated).
    void ParseGrids(const std::string& text);

    void Awake() override;
    void OnDestroy() override;

    Grid str_CatSee{};
    Grid str_ChildSee{};
    Grid str_Aisatu{};

private:
    static const std::string& Cell(const Grid& grid, int row, int column);
    static inline engine::Ref<ChatManager> instance;
};

}  // namespace game
