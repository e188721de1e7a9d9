// The path mover walks its object along a named path and ends, loops or turns back.
#include "AnimTestSupport.h"
#include "engine/anim/PathManager.h"
#include "engine/anim/SplineMove.h"

namespace animtest {

// Walks an object along a three-point path at 10 m/s and checks where it stands after a given
// time, so half a second means 5 m. The fixture builds the path from child objects, finds it by
// its object's name and hands it to the mover, which sets off on StartMove. When the path ends,
// the mover sends the message named in endMessage to its object, where this probe counts it.
class EndProbe final : public engine::Component {
    KV_COMPONENT(EndProbe, engine::Component)
public:
    // The name registered here has to match the endMessage string set in the fixture; that string
    // is the only link between the mover and this probe.
    static void Reflect(engine::Reflector<EndProbe>& r) { r.method("OnPathEnd", &EndProbe::OnPathEnd); }
    void OnPathEnd() { ++ends; }
    int ends = 0;
};
KV_REGISTER_COMPONENT(EndProbe);

}  // namespace animtest

namespace {

using animtest::AnimTest;
using engine::SplineLoopType;
using engine::SplineMove;
using engine::Vec3;

class PathTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        // "SchoolPath": (0,0,0) -> (10,0,0) -> (10,0,10), 20 m long.
        engine::GameObject* path = engine::GameObject::Create("SchoolPath");
        // The component is added before its points exist, so they can't be gathered at this
        // moment; they become its children in the loop below.
        path->AddComponent<engine::PathManager>();
        int i = 0;
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{10, 0, 0}, Vec3{10, 0, 10}}) {
            engine::GameObject* point = engine::GameObject::Create("Waypoint " + std::to_string(i++));
            point->transform().SetParent(&path->transform(), false);
            point->transform().setPosition(p);
        }
        engine::GameObject* walker = engine::GameObject::Create("Walker");
        // Stands 10 m short of the first point, so jumping onto the path and walking to it give
        // different positions.
        walker->transform().setPosition({0, 0, -10});
        mover = walker->AddComponent<SplineMove>();
        mover->SetPath(engine::PathManager::Find("SchoolPath"));
        mover->speed = 10;
        mover->endMessage = "OnPathEnd";
        ends = walker->AddComponent<animtest::EndProbe>();
    }
    Vec3 Position() const { return mover->transform().position(); }
    void ExpectAt(Vec3 expected) const {
        EXPECT_NEAR(engine::math::Distance(Position(), expected), 0.0f, 1e-3f)
            << Position().x << "," << Position().y << "," << Position().z;
    }

    SplineMove* mover = nullptr;
    animtest::EndProbe* ends = nullptr;
};

TEST_F(PathTest, PathsAreFoundByName) {
    EXPECT_NE(engine::PathManager::Find("SchoolPath"), nullptr);
    EXPECT_EQ(engine::PathManager::Find("SchoolIN1"), nullptr);
    EXPECT_EQ(engine::PathManager::Find("SchoolPath")->pointCount(), 3u);
}

TEST_F(PathTest, ReachesTheEndOfAPathAndReportsIt) {
    mover->StartMove();
    ExpectAt({0, 0, 0});  // starts on the first point
    Run(0.5f);
    ExpectAt({5, 0, 0});
    EXPECT_NEAR(engine::math::Angle(mover->transform().forward(), {1, 0, 0}), 0.0f, 0.01f);  // faces its way
    // That makes 15 m in all: the 10 m of the first leg and 5 m of the second.
    Run(1.0f);
    ExpectAt({10, 0, 5});  // round the corner
    // At this speed 2.5 s would cover 25 m, but the path is 20 m long: the walker stops on the
    // last point and does not run past it.
    Run(1.0f);
    ExpectAt({10, 0, 10});
    EXPECT_FALSE(mover->isMoving());
    EXPECT_TRUE(mover->hasEnded());
    EXPECT_EQ(ends->ends, 1);
    // Time goes on after the end, and neither the position nor the message count may change again.
    Run(1.0f);
    ExpectAt({10, 0, 10});
    EXPECT_EQ(ends->ends, 1);
}

TEST_F(PathTest, MoveToPathWalksFromWhereItStands) {
    mover->moveToPath = true;
    // Set before StartMove, because without it that call puts the walker straight onto the first
    // point.
    mover->StartMove();
    ExpectAt({0, 0, -10});
    Run(0.5f);
    ExpectAt({0, 0, -5});
    // After 1.5 s the walker has gone 15 m: 10 m of approach at the same speed, then 5 m along the
    // path.
    Run(1.0f);
    ExpectAt({5, 0, 0});
}

TEST_F(PathTest, LoopingPathsGoRoundAgainOrTurnBack) {
    struct Case {
        SplineLoopType loop;
        float seconds;
        Vec3 expected;
        int loops;
    };
    // 20 m out; a loop walks the 14.14 m back to the first point, a ping-pong turns back.
    const Case cases[] = {
        {SplineLoopType::Loop, 2.5f, {10 - 3.5355f, 0, 10 - 3.5355f}, 1},
        {SplineLoopType::Loop, 4.25f, {42.5f - 34.1421f, 0, 0}, 1},
        {SplineLoopType::PingPong, 2.5f, {10, 0, 5}, 1},
        {SplineLoopType::PingPong, 4.5f, {5, 0, 0}, 2},
    };
    for (const Case& c : cases) {
        mover->loopType = c.loop;
        // One mover serves all rows, so StartMove has to put it back on the first point and clear
        // its loop count; otherwise each row would go on from the one before.
        mover->StartMove();
        Run(c.seconds);
        ExpectAt(c.expected);
        EXPECT_TRUE(mover->isMoving());
        EXPECT_EQ(mover->loops(), c.loops);
        EXPECT_EQ(ends->ends, 0);
    }
}

TEST_F(PathTest, StopHaltsAndScaledTimeDrivesIt) {
    mover->StartMove();
    Run(0.5f);
    mover->Stop();
    Run(0.5f);
    ExpectAt({5, 0, 0});
    // Starting after Stop begins the path anew and does not resume at 5 m. With the time scale at
    // 0 the walker then stays on the first point.
    mover->StartMove();
    engine::Time::setTimeScale(0);
    Run(0.5f);
    ExpectAt({0, 0, 0});
}

TEST_F(PathTest, StartingWithoutAPathIsLoggedAndStaysPut) {
    // StartMove must log one error and leave the walker where it stood, without a jump to any
    // point.
    mover->SetPath(nullptr);
    size_t before = engine::Log::CountAtLeast(engine::LogLevel::Error);
    mover->StartMove();
    EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error), before + 1);
    Run(0.5f);
    ExpectAt({0, 0, -10});
}

}  // namespace
