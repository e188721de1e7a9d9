/*
 * Keeps a packed, ordered list of the bodies within reach of the played character. Three parallel
 * arrays hold object, name and tag, and places 0 to hits - 1 are the used ones. Entering colliders
 * go through Add and leaving ones through Remove, both after being resolved to their body. Enter
 * and FriendTarget are summaries of the list, so code that changes entries must update them too,
 * as Refresh does after removals.
 */
#include "game/character/EnemyHitTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/character/CharacterStatus.h"

namespace game {

KV_REGISTER_COMPONENT(EnemyHitTrigger);

namespace {

constexpr const char* kEnemyTag = "Enemy";

// The character a collider belongs to: its body when it has one.
engine::GameObject& BodyOf(engine::Collider& c) {
    // Several colliders of one character resolve to the same object here, which is what lets Add
    // recognise a duplicate by address.
    engine::Rigidbody* rb = c.attachedRigidbody();
    return rb ? rb->gameObject() : c.gameObject();
}

}  // namespace

void EnemyHitTrigger::Reflect(engine::Reflector<EnemyHitTrigger>& r) {
    r.field("Enemy", &EnemyHitTrigger::Enemy)
        .field("EnemyName", &EnemyHitTrigger::EnemyName)
        .field("EnemyTag", &EnemyHitTrigger::EnemyTag)
        .field("hits", &EnemyHitTrigger::hits)
        .field("Enter", &EnemyHitTrigger::Enter)
        .field("FriendTarget", &EnemyHitTrigger::FriendTarget)
        .method("DeleteHitEnemy", &EnemyHitTrigger::DeleteHitEnemy)
        .method("DeleteFriendNum", &EnemyHitTrigger::DeleteFriendNum)
        .method("DeleteAll", &EnemyHitTrigger::DeleteAll);
}

bool EnemyHitTrigger::Counts(const engine::GameObject& target) {
    return target.CompareTag("Character 1") || target.CompareTag("Character 2") || target.CompareTag(kEnemyTag);
}

void EnemyHitTrigger::OnTriggerEnter(engine::Collider& other) {
    // Only the played body locks on.
    const engine::Rigidbody* own = gameObject().GetComponentInParent<engine::Rigidbody>();
    // The tag is read from the body above the volume, or from this object when no rigidbody is
    // found there.
    const engine::GameObject& body = own ? own->gameObject() : gameObject();
    if (!body.CompareTag("Player") || other.isTrigger) return;
    Add(BodyOf(other));
}

void EnemyHitTrigger::OnTriggerExit(engine::Collider& other) {
    // Leaving does not ask for the Player tag, so entries still go after the owning body has
    // stopped being the played one.
    if (!other.isTrigger) Remove(BodyOf(other));
}

bool EnemyHitTrigger::Add(engine::GameObject& target) {
    if (!Counts(target)) return false;
    for (int i = 0; i < hits; ++i)
        if (Enemy[static_cast<size_t>(i)].get() == &target) return false;
    const bool enemy = target.CompareTag(kEnemyTag);
    // Friends are cleared before the space check, so an enemy gets in even when six friends fill
    // the list: hits drops from 6 to 0 and the enemy takes place 0. A friend arriving after an
    // enemy is simply appended behind it.
    if (enemy && FriendTarget) DeleteFriendNum();
    if (hits >= kPlaces) return false;
    const auto at = static_cast<size_t>(hits);
    const CharacterStatus* status = target.GetComponent<CharacterStatus>();
    Enemy[at] = engine::Ref<engine::GameObject>(&target);
    EnemyName[at] = status ? status->Name : std::string();
    // The tag is copied because the object may be destroyed while listed, and later checks still
    // need to know what it was.
    EnemyTag[at] = target.tag();
    if (!enemy) FriendTarget = true;
    ++hits;
    Enter = true;
    return true;
}

void EnemyHitTrigger::Remove(const engine::GameObject& target) {
    for (int i = 0; i < hits; ++i) {
        if (Enemy[static_cast<size_t>(i)].get() != &target) continue;
        DeleteHitEnemy(i);
        return;
    }
}

void EnemyHitTrigger::DeleteHitEnemy(int index) {
    if (index < 0 || index >= hits) return;
    // Later entries move down one place to keep the order without gaps: removing index 0 from A,
    // B, C leaves B, C and hits at 2. The last place has no successor, so it is emptied
    // separately.
    for (int i = index; i + 1 < kPlaces; ++i) {
        const auto to = static_cast<size_t>(i);
        Enemy[to] = Enemy[to + 1];
        EnemyName[to] = std::move(EnemyName[to + 1]);
        EnemyTag[to] = std::move(EnemyTag[to + 1]);
    }
    Enemy[kPlaces - 1] = {};
    EnemyName[kPlaces - 1].clear();
    EnemyTag[kPlaces - 1].clear();
    // The count must drop before Refresh, which scans only the first hits places.
    --hits;
    Refresh();
}

// Every place is looked at, and a removal looks at the place again, so neighbours both go.
void EnemyHitTrigger::DeleteFriendNum() {
    int i = 0;
    while (i < hits) {
        // An enemy whose object is gone fails the first test and is dropped too, although its
        // stored tag still matches.
        const bool keep = Enemy[static_cast<size_t>(i)].get() && EnemyTag[static_cast<size_t>(i)] == kEnemyTag;
        if (keep) {
            ++i;
        } else {
            DeleteHitEnemy(i);
        }
    }
    Refresh();
}

void EnemyHitTrigger::DeleteAll() {
    Enemy.fill({});
    for (auto& n : EnemyName) n.clear();
    for (auto& t : EnemyTag) t.clear();
    hits = 0;
    Enter = false;
    FriendTarget = false;
}

// Recomputes the flags from the stored tags. It clears Enter on an empty list but does not set it;
// Add does that.
void EnemyHitTrigger::Refresh() {
    if (hits <= 0) {
        hits = 0;
        Enter = false;
    }
    FriendTarget = false;
    for (int i = 0; i < hits; ++i)
        if (EnemyTag[static_cast<size_t>(i)] != kEnemyTag) FriendTarget = true;
}

}  // namespace game
