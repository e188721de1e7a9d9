#pragma once
// Trigger pairs at rest. Bullet's test of a pair is a fixed function of the two shapes, the two
// poses and the contacts the pair keeps: run again on the same ones, it finds the same contact
// (a capsule inside a box volume: the same penetration, at the cost of Bullet's penetration solver)
// and puts it in the place of the one it found before, so the pair's contacts stay as they are.
// A trigger pair whose two objects stand exactly (to the bit) where they stood at its last test,
// with the same shapes and parts in the same places, therefore keeps its contacts untested: a character standing in a room or
// talk volume, a sleeping body in a trigger. The pairs of two objects Bullet never moves are kept by
// the step's own test mark; this table serves the pairs with a body Bullet integrates, whose moves
// Bullet does not count.
#include <cstdint>
#include <vector>

#include <LinearMath/btTransform.h>

struct btBroadphasePair;
struct btBroadphaseProxy;
class btCollisionObject;
class btCollisionShape;

namespace engine {

class RestingTriggerPairs {
public:
    RestingTriggerPairs();

    // Called once before each step's narrow phase.
    void NextStep() { ++step_; }
    // Whether the pair (with a trigger on one side) may keep the contacts of its last test: both
    // objects have the pose and shape they had then, and the pair still holds the contacts made then.
    bool Unmoved(const btBroadphasePair& pair);
    // The value the pair keeps in its free slot after a test: a record of its objects as the test
    // left them for a trigger pair, 0 for any other.
    void* Tested(const btBroadphasePair& pair);

private:
    struct Side {
        btTransform pose;
        // The place of the only part of a body of one part; a body of several parts is compared by
        // Bullet's change count of the object (which this system moves on when it moves a part).
        btTransform partPose;
        const btCollisionShape* shape = nullptr;
        int shapeRevision = 0;
        int objectRevision = 0;
    };
    struct Record {
        const btBroadphaseProxy* proxy0 = nullptr;
        const btBroadphaseProxy* proxy1 = nullptr;
        Side side0, side1;
        uint64_t lastStep = 0;
    };
    static void Take(Side& side, const btCollisionObject& o);
    static bool Same(const Side& side, const btCollisionObject& o);
    Record* RecordOf(const btBroadphasePair& pair);
    uint32_t Acquire();

    std::vector<Record> records_;
    std::vector<uint32_t> free_;
    uint64_t step_ = 1;
    uint64_t sweptStep_ = 0;  // the step whose records were last looked over for stale ones
};

}  // namespace engine
