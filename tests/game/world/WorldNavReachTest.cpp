// The world scene's nav mesh joins every place the school day sends a character: each point a
// timetable entry names (start points, targets, patrol points, seats and beds of its events), the
// points of walkers and crowd templates, every seat, bed, home and lectern, reached from the school
// gate by a complete path. A point it does not
// reach is named with where the path stopped.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSystem.h"
#include "game/character/CharacterStatus.h"
#include "game/character/SitObject.h"
#include "game/character/SleepObject.h"
#include "game/npc/AI_MovePointManager.h"
#include "game/npc/CharacterAI.h"
#include "game/npc/CharacterAI_Time.h"

namespace {

constexpr const char* kGate = "Schedules/Points/School/Gate";
// A path that ends farther from its point ends on another floor or on the far side of a wall.
constexpr float kNear = 1.5f;

class WorldNavReachTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine_ = std::make_unique<engine::Engine>();
        loaded_ = engine_->scenes().LoadNow("wkarstvale") != nullptr;
    }
    static void TearDownTestSuite() { engine_.reset(); }

    void SetUp() override {
        ASSERT_TRUE(loaded_);
        mesh = engine::NavMesh::Current();
        ASSERT_NE(mesh, nullptr) << "the world scene has no nav mesh";
        CollectPoints();
    }

    void Add(const engine::Transform* t) {
        if (t) points.emplace(t->gameObject().path(), t->position());
    }
    void Add(const engine::GameObject* go) {
        if (go) Add(&go->transform());
    }

    void CollectPoints() {
        std::vector<game::CharacterAI_Time*> timetables;
        engine_->FindObjectsOfType(timetables, true);
        for (const game::CharacterAI_Time* tt : timetables) {
            for (const game::TimetableEntry& e : tt->GetNextMove()) {
                Add(e.StartPoint.get());
                Add(e.Agent_Target.get());
                Add(e.nextTarget.get());
                if (const game::SitObject* seat = e.SitEventObj.get()) Add(&seat->transform());
                if (const game::SleepObject* bed = e.SleepEventObj.get()) Add(&bed->transform());
                if (e.PatrolPoint)
                    for (const auto& p : *e.PatrolPoint) Add(p.get());
            }
        }
        // Walkers that patrol without a timetable, and the crowd's templates.
        std::vector<game::CharacterAI*> walkers;
        engine_->FindObjectsOfType(walkers, true);
        for (const game::CharacterAI* ai : walkers) {
            Add(ai->Agent_Target.get());
            Add(ai->nextTarget.get());
            if (ai->PatrolPoint)
                for (const auto& p : *ai->PatrolPoint) Add(p.get());
        }
        std::vector<game::CharacterStatus*> records;
        engine_->FindObjectsOfType(records, true);
        for (const game::CharacterStatus* s : records) {
            Add(s->MySeat.get());
            Add(s->HomePoint.get());
        }
        std::vector<game::SitObject*> seats;
        engine_->FindObjectsOfType(seats, true);
        for (const game::SitObject* s : seats) Add(&s->transform());
        std::vector<game::SleepObject*> beds;
        engine_->FindObjectsOfType(beds, true);
        for (const game::SleepObject* b : beds) Add(&b->transform());
        // The lecterns a teacher's lesson is moved onto, by class.
        if (const game::AI_MovePointManager* moves = game::AI_MovePointManager::Instance())
            for (const auto* table :
                 {&moves->KyodanPosC, &moves->KyodanPosL, &moves->KyodanPosR, &moves->KyodanPosRotate})
                for (const auto& grade : *table)
                    for (const auto& t : grade.trm) Add(t.get());
    }

    static inline std::unique_ptr<engine::Engine> engine_;
    static inline bool loaded_ = false;
    engine::NavMesh* mesh = nullptr;
    std::map<std::string, engine::Vec3> points;  // by object path
};

TEST_F(WorldNavReachTest, EveryPointOfTheSchoolDayIsReachedFromTheGate) {
    const engine::GameObject* gate = engine_->FindPath(kGate);
    ASSERT_NE(gate, nullptr) << kGate;
    // The upper floors' seats and lecterns are among them, so the stairs are checked too.
    EXPECT_TRUE(points.count("NpcWorld/MovePoints/Kyodan/KyodanC2_1"));
    EXPECT_TRUE(points.count("Schedules/Seats/Class3_2/Seat15"));
    EXPECT_GT(points.size(), 100u);
    engine::NavMeshPath path;
    for (const auto& [name, at] : points) {
        const bool complete = mesh->CalculatePath(gate->transform().position(), at, engine::NavMesh::kAllAreas, path);
        if (complete && glm::length(path.corners.back() - at) <= kNear) continue;
        const std::string stop =
            path.corners.empty() ? std::string("off the mesh")
                                 : fmt::format("{} path ends at ({:.1f}, {:.1f}, {:.1f})", complete ? "a" : "a partial",
                                               path.corners.back().x, path.corners.back().y, path.corners.back().z);
        ADD_FAILURE() << fmt::format("{} at ({:.1f}, {:.1f}, {:.1f}) is not reached: {}", name, at.x, at.y, at.z, stop);
    }
}

}  // namespace
