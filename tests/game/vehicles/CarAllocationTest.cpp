// Steady driving on the car test scene makes no heap allocation: the layer's cars on pedals and
// wheel, the simple car and the test cars on the stick.
#include <atomic>

#include "CarFixture.h"
#include "support/CountingAllocator.h"

using kvtest::g_allocations;

namespace cartest {
namespace {

TEST_F(CarScene, SteadyDrivingAllocatesNothing) {
    for (const char* name : {"CompactCar (White)", "SedanCar1", "KyukyuSyaNew1"}) ASSERT_TRUE(Drive(name));
    input().SetAxis("Vertical", 1);
    input().SetAxis("Horizontal", 0);
    Gas(true);
    Seconds(1);  // warm up: first contacts, the cars leaving their brakes
    input().SetAxis("Horizontal", 0.3f);
    const long before = g_allocations.load();
    Seconds(1);
    EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
}  // namespace cartest
