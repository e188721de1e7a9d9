#pragma once
// The status panel: one character's record (name, class room, life, mood, money, condition, hunger,
// intelligence, strengths, favourite food, its relationship to the player, whom it likes and hates
// most, its charms). It holds the game like a pending choice until its close button answers it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

class CharacterStatus;

class StatusManager : public engine::Component {
    KV_COMPONENT(StatusManager, engine::Component)
public:
    static void Reflect(engine::Reflector<StatusManager>& r);
    static StatusManager* Instance() { return instance.get(); }

    // The label key of a likability towards the player ("恋人" to "消したい").
    static const char* RelationshipKey(int v);
    // The characters liked and hated most (first ID of the extreme value); -1 when none qualifies.
    static int MostLikedId(const CharacterStatus& s);
    static int MostHatedId(const CharacterStatus& s);

    // Sets the instance and hides the panel.
    void Awake() override;
    // While shown: closes as soon as the world manager no longer waits for the panel's answer.
    void Update() override;

    void ShowStatus(engine::GameObject* gobj);
    void SentakuClose();
    bool IsOpen() const { return gameObject().activeSelf(); }

    engine::Ref<engine::Text> textName, textClassroom, textLife, textMood, textMoney, textCondition, textHungry,
        textIntelligence, textWantEat, textArmStrength, textLegStrength, textLike, textHate, textRelationship,
        textCharm;
    engine::Ref<engine::GameObject> textRelationshipTitle, textClasRoomTitle, textCharmTitle;

private:
    // The name shown for a liked or hated ID: the name table's row, or for the avatars' IDs a custom
    // name their body carries.
    std::string NameOfId(int id, bool japanese) const;
    static inline engine::Ref<StatusManager> instance;
};

}  // namespace game
