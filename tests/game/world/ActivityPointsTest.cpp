// The school's basketball points: a ball is made at a point.
#include <gtest/gtest.h>

#include "SkyWorldFixture.h"
#include "game/world/BasketManager.h"

namespace {

class ActivityPointsTest : public world_test::SkyWorldFixture {};

TEST_F(ActivityPointsTest, ABallIsMadeUnderThePointFromTheTemplateAndNothingWithoutOne) {
    auto* basket = Obj("BasketManager")->AddComponent<game::BasketManager>();
    EXPECT_EQ(game::BasketManager::Instance(), basket);
    engine::GameObject* point = Obj("ShootPoint");
    point->transform().setPosition(engine::Vec3(3, 0, 4));
    // This has to run before BasketBall is set below: the point is valid here, so the null result
    // can only come from the lack of a template.
    EXPECT_EQ(basket->Add(&point->transform()), nullptr) << "no ball template";

    engine::GameObject* ball = Obj("BasketBall", false);
    basket->BasketBall = RefOf(ball);
    engine::GameObject* made = basket->Add(&point->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform().parent(), &point->transform());
    EXPECT_EQ(made->name(), "BasketBall(Clone)");
    EXPECT_EQ(basket->Add(nullptr), nullptr);
    // The one child is the ball made above, so neither the call without a template nor the call
    // with a null point left anything behind.
    EXPECT_EQ(point->transform().childCount(), 1u);
}

}  // namespace
