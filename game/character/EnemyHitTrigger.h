#pragma once
// The played body's melee reach list: up to six characters and enemies inside its reach volume, in
// the order they came. A melee swing locks on to the first of them. An enemy coming in clears the
// friendly characters from the list, so the swing turns to the enemy.
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnemyHitTrigger : public engine::Component {
    KV_COMPONENT(EnemyHitTrigger, engine::Component)
public:
    static constexpr int kPlaces = 6;

    static void Reflect(engine::Reflector<EnemyHitTrigger>& r);

    std::array<engine::Ref<engine::GameObject>, kPlaces> Enemy{};
    std::array<std::string, kPlaces> EnemyName{};
    std::array<std::string, kPlaces> EnemyTag{};
    int hits = 0;
    bool Enter = false;         // something is listed
    bool FriendTarget = false;  // a non-enemy is listed

    // Adds a character or enemy (the volume's enter does); false when it does not count or the list is full.
    bool Add(engine::GameObject& target);
    // Removes a listed object (the volume's exit does).
    void Remove(const engine::GameObject& target);
    void DeleteHitEnemy(int index);
    // Removes every entry that is not an enemy, and the entries of objects gone meanwhile.
    void DeleteFriendNum();
    void DeleteAll();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    static bool Counts(const engine::GameObject& target);
    void Refresh();
};

}  // namespace game
