#pragma once
// The shop list: one row per good ("name ￥price"), ammunition for a weapon the player does not carry
// left out with its place kept, so row n is always good n. A pick buys the good once: the money is
// checked, food is served at the player's seat, charms start, ammunition or items are added, the money
// is taken and the clerk thanks the player; then the list closes.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class CharacterStatus;
class ItemSub;
class SentakusiCommandManager;

class ShoppingSentakuManager : public engine::Component {
    KV_COMPONENT(ShoppingSentakuManager, engine::Component)
public:
    static constexpr int kCharmSeconds = 18000;  // five game hours
    static constexpr float kThanksDistance = 4;
    static constexpr float kRefusalDistance = 5;

    static void Reflect(engine::Reflector<ShoppingSentakuManager>& r);
    static ShoppingSentakuManager* Instance() { return instance.get(); }

    // Opens the list of these goods, or refuses with the buzzer when none can be offered.
    void UpdateSentakusiCanvas(const std::vector<engine::Ref<ItemSub>>& goods);
    void SentakuClose();
    // The rows the goods give for the player now (empty for ammunition the player cannot load).
    void BuildRows(std::vector<std::string>& rows) const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    std::vector<engine::Ref<ItemSub>> itemsub;

private:
    enum class Served { Sold, Nothing, NoSeat };
    // False when the pick was refused (the buzzer, answer 0): the list closes on the next frame.
    bool Purchase(int n);
    bool RefuseNoSeat();
    Served Serve(ItemSub& good, CharacterStatus& player);
    void StartCharms(const std::string& objectName, CharacterStatus& player) const;
    void LoadAmmunition(const ItemSub& good) const;
    // Nothing on the list can be offered: the buzzer and the clerk's refusal, no list.
    void RefuseUnloadable();
    void Thank() const;

    std::vector<std::string> rows_;  // kept between lists: no allocation once warmed up
    static inline engine::Ref<ShoppingSentakuManager> instance;
};

}  // namespace game
