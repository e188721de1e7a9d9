/*
 * Checks what the static Physics queries report against small scenes whose answers can be worked
 * out by hand. Most tests place colliders with the fixture's builders and query at once, relying
 * on Refresh to have the sizes taken in; tests that move a body or leave out Refresh step the
 * engine first. Expected distances come from the shapes' faces, so changing a position or size in
 * a scene means working out the numbers below it again. Layers, trigger modes, result order and
 * bad arguments each have their own scene.
 */
#include <span>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

class Queries : public PhysicsTest {
protected:
    // One collider of each shape, each topping out at y = 1, spaced along x.
    void BuildShapes() {
        Box("Box", {0, 0.5f, 0}, {1, 1, 1});
        // Built by hand because Ball would add a Rigidbody, and the ray test expects hit.rigidbody
        // to be empty for all four shapes.
        auto* ball = Make("Sphere", {5, 0.5f, 0})->AddComponent<SphereCollider>();
        ball->radius = 0.5f;
        Refresh(*ball);
        auto* capsule = Make("Capsule", {10, 0, 0})->AddComponent<CapsuleCollider>();
        capsule->radius = 0.25f;
        capsule->height = 1.0f;
        // The height includes the rounded ends, so height 1 about a centre at 0.5 spans y = 0 to
        // 1.
        capsule->center = {0, 0.5f, 0};
        Refresh(*capsule);
        auto* mesh = Make("Mesh", {15, 1, 0})->AddComponent<MeshCollider>();
        mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
        // Both triangles wind so that their normal points up. For 0, 2, 1 the edges are (2, 0, 2)
        // and (2, 0, 0), whose cross product is (0, 4, 0). Swapping two indices would turn that
        // face's normal downwards.
        mesh->triangles = {0, 2, 1, 0, 3, 2};
        Refresh(*mesh);
    }
};

TEST_F(Queries, RaycastDownHitsEachShapeKindOnItsTop) {
    BuildShapes();
    for (const auto& [name, x] : std::vector<std::pair<std::string, float>>{
             {"Box", 0.0f}, {"Sphere", 5.0f}, {"Capsule", 10.0f}, {"Mesh", 15.0f}}) {
        SCOPED_TRACE(name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({x, 10, 0}, {0, -1, 0}, hit));
        EXPECT_EQ(hit.collider->gameObject().name(), name);
        // From y = 10 down to the shared top at y = 1.
        EXPECT_NEAR(hit.distance, 9.0f, 0.02f);
        EXPECT_NEAR(hit.point.y, 1.0f, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 0.01f);
        EXPECT_EQ(hit.transform.get(), &hit.collider->transform());
        EXPECT_FALSE(hit.rigidbody);
    }
    // x = 2.5 lies in the gap between the box, which ends at 0.5, and the sphere, which starts at
    // 4.5.
    EXPECT_FALSE(Physics::Raycast({2.5f, 10, 0}, {0, -1, 0}));
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 8.5f));  // stops short of the top
}

TEST_F(Queries, RaysHitALongRoadAnywhereAlongIt) {
    Box("Road", {0, -0.5f, 0}, {40, 1, 2000});
    for (float x : {-15.0f, -0.8f, 0.8f, 5.0f}) {
        for (float z : {-900.0f, 1.4f, 700.0f}) {
            for (float tilt : {-0.001f, 0.0f, 0.001f}) {
                RaycastHit hit;
                // The top is at y = 0, so the ray needs 0.6 of its 0.65 and has 0.05 to spare. An
                // error of one part in ten thousand of the road's 2000 length would be 0.2, enough
                // to miss. The tilt makes the direction longer than 1 by less than a millionth,
                // far below the tolerance.
                ASSERT_TRUE(Physics::Raycast({x, 0.6f, z}, {tilt, -1, 0}, hit, 0.65f)) << x << " " << z << " " << tilt;
                EXPECT_NEAR(hit.distance, 0.6f, 1e-3f);
            }
        }
    }
}

// The ray comes down from y = 10 and meets Volume, a trigger topping out at 3.5, before Solid at
// 0.5. Volume therefore hides Solid whenever both the mask and the trigger mode let it in.
TEST_F(Queries, LayerMaskAndTriggerInteractionChooseWhatACastSees) {
    Box("Solid", {0, 0, 0}, {1, 1, 1}, false, 8);
    Box("Volume", {0, 3, 0}, {1, 1, 1}, true, 0);
    RaycastHit hit;
    struct Case {
        int mask;
        QueryTriggerInteraction triggers;
        bool globalHitsTriggers;
        const char* expect;  // nullptr: nothing
    };
    // UseGlobal follows the global switch, while Ignore and Collide override it in either
    // direction. With mask 1 << 8 Solid is hit although Volume is nearer, since Volume is on layer
    // 0. In the last case the mask drops Solid and the trigger mode drops Volume, so nothing is
    // left.
    const Case cases[] = {
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, true, "Volume"},
        {Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, false, "Solid"},
        {Physics::kAllLayers, QueryTriggerInteraction::Ignore, true, "Solid"},
        {Physics::kAllLayers, QueryTriggerInteraction::Collide, false, "Volume"},
        {1 << 8, QueryTriggerInteraction::Collide, true, "Solid"},
        {~(1 << 8), QueryTriggerInteraction::Ignore, true, nullptr},
    };
    for (const Case& c : cases) {
        Physics::setQueriesHitTriggers(c.globalHitsTriggers);
        bool got = Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 100, c.mask, c.triggers);
        // Fatal on a mismatch, so the name check below never reads a hit left over from an earlier
        // case.
        ASSERT_EQ(got, c.expect != nullptr) << c.mask << " " << static_cast<int>(c.triggers);
        if (got) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        }
    }
    // The cast below passes no trigger mode and finds Volume only with this switch on, so it is
    // set here whatever the table's last case left behind.
    Physics::setQueriesHitTriggers(true);
    // The default mask leaves out the "Ignore Raycast" layer.
    Box("Hidden", {0, 6, 0}, {1, 1, 1}, false, Physics::kIgnoreRaycastLayer);
    // Hidden tops out at 6.5, above Volume, so a cast that saw its layer would report it first.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Volume");
}

// Room spans -2 to 2 on each axis and holds the origin, where the casts start. Far has its near
// face at z = 9.5.
TEST_F(Queries, CastsStartingInsideAColliderSkipIt) {
    Box("Room", {0, 0, 0}, {4, 4, 4});
    Box("Far", {0, 0, 10}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.25f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    // A sphere cast's distance is how far the centre travels until the surface touches: the face
    // at 9.5 less the radius 0.25 gives 9.25.
    EXPECT_NEAR(hit.distance, 9.5f - 0.25f, 0.05f);
    ASSERT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Far");
    // The line ends half a unit before Far, and Room does not count because the line starts inside
    // it.
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 9}));
    for (const RaycastHit& h : Physics::RaycastAll({0, 0, 0}, {0, 0, 1}))
        EXPECT_NE(h.collider->gameObject().name(), "Room");
    // From outside, the same collider is hit on its face.
    ASSERT_TRUE(Physics::Raycast({0, 0, -10}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Room");
    // From z = -10 to Room's face at z = -2.
    EXPECT_NEAR(hit.distance, 8.0f, 0.02f);
}

TEST_F(Queries, RaysMeetCapsulesOnTheirSidesAndEndsExactly) {
    // Standing: radius 0.5, ends' centres at y = +-1. Lying: the same, turned so its axis runs along z.
    auto* standing = Make("Standing", {0, 0, 0})->AddComponent<CapsuleCollider>();
    standing->radius = 0.5f;
    standing->height = 3.0f;
    Refresh(*standing);
    GameObject* lying = Make("Lying", {10, 0, 0});
    lying->transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
    auto* lyingCapsule = lying->AddComponent<CapsuleCollider>();
    lyingCapsule->radius = 0.5f;
    lyingCapsule->height = 3.0f;
    // Direction 0 lays the capsule along its local x axis, and the quarter turn about y carries
    // that onto world z. The lying cases fail if either the setting or the object's rotation is
    // left out.
    lyingCapsule->direction = 0;
    Refresh(*lyingCapsule);
    struct Case {
        const char* what;
        Vec3 origin, direction;
        float distance;  // below 0: no hit
        Vec3 normal;
    };
    // On a rounded end the numbers follow from a circle of radius 0.5 about the end's centre. At
    // 0.3 off the axis the surface is sqrt(0.25 - 0.09) = 0.4 above the centre at y = 1, so the
    // distance is 10 - 1.4 = 8.6 and the normal (0.3, 0.4) / 0.5 = (0.6, 0.8). At y = 1.2, 0.2
    // above the centre, the half width is sqrt(0.25 - 0.04) = sqrt(0.21). The ray beside the
    // capsule passes at z = 0.6, outside the radius.
    const Case cases[] = {
        {"side", {-5, 0.5f, 0}, {1, 0, 0}, 4.5f, {-1, 0, 0}},
        {"top", {0, 10, 0}, {0, -1, 0}, 8.5f, {0, 1, 0}},
        {"top, off the axis", {0.3f, 10, 0}, {0, -1, 0}, 8.6f, {0.6f, 0.8f, 0}},
        {"past the side's end, onto the rounded end",
         {-5, 1.2f, 0},
         {1, 0, 0},
         5 - std::sqrt(0.21f),
         {-std::sqrt(0.21f) / 0.5f, 0.4f, 0}},
        {"beside it", {-5, 0.5f, 0.6f}, {1, 0, 0}, -1, {}},
        {"lying, onto its side", {10, 10, 0.9f}, {0, -1, 0}, 9.5f, {0, 1, 0}},
        {"lying, onto its end from above", {10, 10, 1.3f}, {0, -1, 0}, 9.6f, {0, 0.8f, 0.6f}},
        {"lying, along its axis", {10, 0, -10}, {0, 0, 1}, 8.5f, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, 20);
        ASSERT_EQ(got, c.distance >= 0);
        // A miss has no distance, normal or point to compare.
        if (!got) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The length of the difference checks the normal's direction and its unit length at once.
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * c.distance)), 0, 1e-4f);
    }
}

// The rays start at the centre of the walker's own capsule, which must not block them or turn up
// in the results.
TEST_F(Queries, ARayFromInsideACharactersCapsuleSeesWhatIsAroundIt) {
    GameObject* walker = Make("Walker", {0, 0.9f, 0});
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    auto* rb = walker->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* other = Make("Other", {1, 0.9f, 0});
    auto* otherCapsule = other->AddComponent<CapsuleCollider>();
    otherCapsule->radius = 0.3f;
    otherCapsule->height = 1.8f;
    other->AddComponent<Rigidbody>()->isKinematic = true;
    Box("Wall", {0, 1, 3}, {4, 2, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0.9f, 0}, {1, 0, 0}, hit, 5));
    EXPECT_EQ(hit.collider.get(), otherCapsule);
    // Other's axis is 1 away and its radius is 0.3, so its near side is at 0.7.
    EXPECT_NEAR(hit.distance, 0.7f, 1e-4f);
    ASSERT_TRUE(Physics::Raycast({0, 0.9f, 0}, {0, 0, 1}, hit, 5));
    EXPECT_EQ(hit.collider->gameObject().name(), "Wall");
    // Only the walker's own capsule lies this way, so a hit here would mean the ray had met the
    // collider it started in.
    EXPECT_FALSE(Physics::Raycast({0, 0.9f, 0}, {0, 0, -1}, 5));
    auto all = Physics::RaycastAll({0, 0.9f, 0}, {1, 0, 0}, 5);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].collider.get(), otherCapsule);
    EXPECT_EQ(all[0].rigidbody.get(), other->GetComponent<Rigidbody>());
}

TEST_F(Queries, RaycastAllSortsByDistanceThenColliderId) {
    // Created before First though it lies further away, so creation order and distance order
    // differ and the result shows which one was used.
    BoxCollider* second = Box("Second", {0, 0, 6}, {1, 1, 1});
    BoxCollider* first = Box("First", {0, 0, 3}, {1, 1, 1});
    // Two thin plates at the same depth: the older collider comes first.
    BoxCollider* older = Box("Older", {-0.25f, 0, 9}, {1, 1, 0.1f});
    // The plates overlap from x = -0.25 to 0.25, so the ray at x = 0 crosses both. Their front
    // faces share z = 8.95, which leaves only the collider id to decide the order.
    BoxCollider* newer = Box("Newer", {0.25f, 0, 9}, {1, 1, 0.1f});
    ASSERT_LT(older->colliderId(), newer->colliderId());
    auto hits = Physics::RaycastAll({0, 0, -5}, {0, 0, 1});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider.get(), first);
    EXPECT_EQ(hits[1].collider.get(), second);
    EXPECT_EQ(hits[2].collider.get(), older);
    EXPECT_EQ(hits[3].collider.get(), newer);
    EXPECT_FLOAT_EQ(hits[2].distance, hits[3].distance);
}

TEST_F(Queries, RaycastAllReportsAMeshOnceAtItsNearestTriangle) {
    auto* mesh = Make("Shelves", {0, 0, 0})->AddComponent<MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {-1, 2, -1}, {1, 2, -1}, {1, 2, 1}, {-1, 2, 1}};
    // Two level squares in one mesh, at y = 0 and y = 2. The second pair of triangles repeats the
    // first with each index raised by 4.
    mesh->triangles = {0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    Refresh(*mesh);
    auto hits = Physics::RaycastAll({0.2f, 10, 0.3f}, {0, -1, 0});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider.get(), mesh);
    // The ray crosses the upper square after 8 and the lower one after 10; only the nearer
    // crossing is reported.
    EXPECT_NEAR(hits[0].distance, 8.0f, 1e-3f);
}

TEST_F(Queries, OverlapsFindTouchingCollidersIntoTheCallersBuffer) {
    Box("Near", {1, 0, 0}, {1, 1, 1});
    Box("Layered", {-1, 0, 0}, {1, 1, 1}, false, 9);
    Box("Volume", {0, 1, 0}, {1, 1, 1}, true);
    Box("Far", {10, 0, 0}, {1, 1, 1});
    // Sorted by name so that the comparisons do not depend on the order in which an overlap
    // returns its colliders.
    auto names = [](std::span<const Ref<Collider>> cs) {
        std::vector<std::string> out;
        for (const auto& c : cs) out.push_back(c->gameObject().name());
        std::sort(out.begin(), out.end());
        return out;
    };
    // Near, Layered and Volume each have a face 0.5 from the origin, well within the radius of 1.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f)), (std::vector<std::string>{"Layered", "Near", "Volume"}));
    // The mask drops Layered, on layer 9, and the trigger mode drops Volume.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.0f, ~(1 << 9), QueryTriggerInteraction::Ignore)),
              (std::vector<std::string>{"Near"}));
    EXPECT_TRUE(Physics::OverlapSphere({5, 0, 0}, 1.0f).empty());
    // A box turned 45 degrees about y reaches the far box's corner region only when turned.
    EXPECT_EQ(names(Physics::OverlapBox({8.9f, 0, 0}, {0.5f, 0.5f, 0.5f})), std::vector<std::string>{});
    // Unturned, the box reaches x = 8.9 + 0.5 = 9.4, short of Far's face at 9.5. Turned, its
    // corner reaches 8.9 + 0.707 = 9.607.
    EXPECT_EQ(names(Physics::OverlapBox({8.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, math::Euler({0, 45, 0}))),
              std::vector<std::string>{"Far"});

    Ref<Collider> buffer[2];
    int n = Physics::OverlapSphereNonAlloc({0, 0, 0}, 1.0f, buffer);
    EXPECT_EQ(n, 2);  // three touch; the buffer holds two
    // The return value is capped by the buffer, so the full number of touching colliders has to be
    // read from the system.
    EXPECT_EQ(physics().lastOverlapCount(), 3);
    n = Physics::OverlapBoxNonAlloc({1, 0, 0}, {0.2f, 0.2f, 0.2f}, buffer);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(buffer[0]->gameObject().name(), "Near");
}

// Casts and overlaps see a body's parts one by one: a part on a layer the mask leaves out is passed,
// a part it takes in is met, and a body with no part taken in lets the cast reach the wall behind it.
TEST_F(Queries, CastsAndOverlapsChooseABodysPartsByTheirLayers) {
    constexpr int kSkin = 9, kArmour = 10;
    GameObject* body = Make("Body", {0, 1, 0});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    Collider* parts[2] = {};
    for (int i = 0; i < 2; ++i) {
        GameObject* part = Make(i ? "Armour" : "Skin", {0, 1, i ? -0.5f : 0.5f}, i ? kArmour : kSkin);
        // The part was placed in world space, and SetParent keeps that placement: both parts stay
        // at y = 1, half a unit either side of the body's centre.
        part->transform().SetParent(&body->transform());
        parts[i] = part->AddComponent<SphereCollider>();
        static_cast<SphereCollider*>(parts[i])->radius = 0.4f;
    }
    Box("Wall", {0, 1, -4}, {4, 2, 1});
    // The radii were set after AddComponent and without Refresh, so a step is needed before the
    // queries see them.
    Steps(1);
    // The cast runs from z = 3 towards -z and would meet Skin, then Armour, then the wall's face
    // at z = -3.5. The bare 1 is layer 0, which Make gives the wall by default. The overlap sphere
    // ends at z = -1 and never reaches the wall.
    const struct {
        int mask;
        const char* castHits;
        int overlaps;
    } cases[] = {
        {(1 << kSkin) | (1 << kArmour) | 1, "Skin", 2},
        {1 << kArmour, "Armour", 1},
        {1, "Wall", 0},  // the wall's layer only: the cast goes through the whole body
    };
    for (const auto& c : cases) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast({0, 1, 3}, 0.2f, {0, 0, -1}, hit, 10, c.mask)) << c.mask;
        EXPECT_EQ(hit.collider->gameObject().name(), c.castHits) << c.mask;
        // Larger than the two parts that can match, so the returned count is not cut short.
        Ref<Collider> found[4];
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 1, 0}, 1.0f, found, c.mask), c.overlaps) << c.mask;
    }
}

TEST_F(Queries, CollidersOnABodyReportItAndFollowItsMoves) {
    GameObject* car = Make("Car", {0, 0, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    GameObject* bumper = Make("Bumper", {0, 0, 2});
    bumper->transform().SetParent(&car->transform());
    auto* box = bumper->AddComponent<BoxCollider>();
    RaycastHit hit;
    // The bumper has no Rigidbody of its own, so the hit names its own collider but its parent's
    // body.
    ASSERT_TRUE(Physics::Raycast({0, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_EQ(hit.rigidbody.get(), rb);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    car->transform().setPosition({20, 0, 0});
    // The colliders follow the moved transform at the step; afterwards the old place must be empty
    // and the new one filled.
    Steps(1);
    EXPECT_FALSE(Physics::Raycast({0, 10, 2}, {0, -1, 0}));
    ASSERT_TRUE(Physics::Raycast({20, 10, 2}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider.get(), box);
    EXPECT_NEAR(hit.point.y, 0.5f, 0.02f);
}

TEST_F(Queries, BoundsAndTrianglesAreInWorldSpace) {
    BoxCollider* box = Box("Box", {2, 3, 4}, {2, 4, 6});
    box->transform().setLocalScale({2, 1, 1});
    Bounds b = box->bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-4f);
    // Half of size 2 times scale 2 is 2. The scale was set after the box was refreshed and no step
    // follows, so bounds() has to take in the current transform.
    EXPECT_NEAR(b.extents.x, 2, 1e-3f);
    EXPECT_NEAR(b.extents.y, 2, 1e-3f);
    EXPECT_NEAR(b.extents.z, 3, 1e-3f);
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    box->AppendTriangles(vertices, indices);
    ASSERT_EQ(vertices.size(), 8u);
    // Six faces of two triangles with three indices each, sharing the 8 corners.
    ASSERT_EQ(indices.size(), 36u);
    for (const Vec3& v : vertices) EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v - b.center), b.extents + 1e-3f)));
}

TEST_F(Queries, BadArgumentsReportAndHitNothing) {
    Box("Box", {0, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // A zero direction gives the ray no way to go.
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, 0, 0}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 10, 0}, -1.0f, {0, -1, 0}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, -2.0f).empty());
    auto* mesh = Make("BadMesh", {0, 5, 0})->AddComponent<MeshCollider>();
    mesh->vertices = {{0, 0, 0}};
    // Indices 1 and 2 point past the single vertex.
    mesh->triangles = {0, 1, 2};
    Refresh(*mesh);  // reported, no surface, no crash
    Steps(1);
    // BadMesh sits at y = 5 on the ray's path, so reaching Box shows that it added nothing to hit.
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Box");
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

TEST_F(PhysicsTest, SphereCastsAndCapsulesMeetALongRoad) {
    Box("Road", {0, -0.5f, 0}, {40, 1, 2000});
    for (float x : {-15.0f, -0.8f, 0.8f, 5.0f}) {
        for (float z : {-900.0f, 1.4f, 700.0f}) {
            RaycastHit hit;
            ASSERT_TRUE(Physics::SphereCast({x, 2, z}, 0.3f, {0, -1, 0}, hit, 5)) << x << " " << z;
            // The centre starts at y = 2 and stops one radius above the road: 2 - 0.3 = 1.7.
            EXPECT_NEAR(hit.distance, 1.7f, 0.02f);
        }
    }
    GameObject* walker = Make("Walker", {5, 1.2f, 700});
    auto* capsule = walker->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Without this the upright capsule could tip over, and its resting height would no longer be
    // half its length.
    walker->AddComponent<Rigidbody>()->constraints = RigidbodyConstraints::FreezeRotation;
    Steps(100);
    // Half of the height 1.8, after falling the 0.3 that it started above the road.
    EXPECT_NEAR(walker->transform().position().y, 0.9f, 0.05f);
}

}  // namespace
}  // namespace physicstest
