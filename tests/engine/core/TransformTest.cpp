// The world pose and matrix a transform keeps between reads must be the ones a walk up the parent chain gives,
// to the bit, whatever order writes and reads come in.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {

// The uncached walks, from local values only.
Vec3 WalkPoint(const Transform& t, const Vec3& p) {
    const Vec3 v = t.localRotation() * (p * t.localScale()) + t.localPosition();
    return t.parent() ? WalkPoint(*t.parent(), v) : v;
}
Vec3 WalkPosition(const Transform& t) {
    return t.parent() ? WalkPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
Quat WalkRotation(const Transform& t) {
    return t.parent() ? WalkRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
Vec3 WalkScale(const Transform& t) {
    Vec3 s = t.localScale();
    for (const Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale();
    return s;
}

Mat4 WalkMatrix(const Transform& t) {
    const Mat4 local = glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                       glm::scale(Mat4(1.0f), t.localScale());
    return t.parent() ? WalkMatrix(*t.parent()) * local : local;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

std::string Text(const Vec3& v) {
    return std::to_string(v.x) + " " + std::to_string(v.y) + " " + std::to_string(v.z);
}

class TransformCache : public ::testing::Test {
protected:
    // A chain of 12 with a short branch off every other link: depth enough for bones.
    void SetUp() override {
        Transform* parent = nullptr;
        for (int i = 0; i < 12; ++i) {
            nodes_.push_back(Make("Link" + std::to_string(i), parent));
            parent = nodes_.back();
            if (i % 2 == 0) nodes_.push_back(Make("Twig" + std::to_string(i), parent));
        }
    }

    Transform* Make(const std::string& name, Transform* parent) {
        Transform& t = engine_.CreateGameObject(name)->transform();
        if (parent) t.SetParent(parent, false);
        t.setLocalPosition({Uniform(-3, 3), Uniform(-3, 3), Uniform(-3, 3)});
        t.setLocalEulerAngles({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)});
        return &t;
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
    Transform& Any() { return *nodes_[std::uniform_int_distribution<size_t>(0, nodes_.size() - 1)(rng_)]; }
    Vec3 AnyVector(float reach) { return {Uniform(-reach, reach), Uniform(-reach, reach), Uniform(-reach, reach)}; }
    Quat AnyRotation() { return math::Euler({Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180)}); }

    void ExpectWalked(const Transform& t, int op) {
        ASSERT_TRUE(SameBits(t.position(), WalkPosition(t)))
            << "op " << op << " " << t.name() << ": " << Text(t.position()) << " vs " << Text(WalkPosition(t));
        ASSERT_TRUE(SameBits(t.rotation(), WalkRotation(t))) << "op " << op << " " << t.name();
        ASSERT_TRUE(SameBits(t.lossyScale(), WalkScale(t))) << "op " << op << " " << t.name();
        ExpectWalkedMatrix(t, op);
    }
    void ExpectWalkedMatrix(const Transform& t, int op) {
        ASSERT_TRUE(SameBits(t.localToWorldMatrix(), WalkMatrix(t))) << "op " << op << " " << t.name();
    }

    Engine engine_;
    std::mt19937 rng_{2024};
    std::vector<Transform*> nodes_;
};

}  // namespace

TEST_F(TransformCache, MixedWritesAndReadsGiveTheWalkedPoseToTheBit) {
    for (int op = 0; op < 4000; ++op) {
        Transform& t = Any();
        switch (std::uniform_int_distribution<int>(0, 9)(rng_)) {
            case 0: t.setLocalPosition(AnyVector(4)); break;
            case 1: t.setLocalRotation(AnyRotation()); break;
            case 2: t.setLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)}); break;
            case 3: {
                // A world write lands where the uncached inverse walk puts it.
                const Vec3 target = AnyVector(10);
                const Vec3 wantLocal = t.parent() ? t.parent()->InverseTransformPoint(target) : target;
                t.setPosition(target);
                ASSERT_TRUE(SameBits(t.localPosition(), wantLocal)) << "op " << op;
                break;
            }
            case 4: {
                const Quat q = AnyRotation();
                const Quat local = t.parent() ? glm::inverse(WalkRotation(*t.parent())) * q : q;
                t.setRotation(q);
                ASSERT_TRUE(SameBits(t.localRotation(), local / glm::length(local))) << "op " << op;
                break;
            }
            case 5: t.SetPositionAndRotation(AnyVector(10), AnyRotation()); break;
            case 6: {
                // Move a subtree under another link (never under itself), keeping or not its world pose.
                Transform& to = Any();
                if (!to.IsChildOf(t)) t.SetParent(&to, op % 2 == 0);
                break;
            }
            case 7:
                // The matrix alone (as the renderers read it): the pose stays stale under a fresh matrix.
                ExpectWalkedMatrix(t, op);
                break;
            default:
                // Reads clear the cache of a chain, so later writes must reach it again.
                ExpectWalked(t, op);
                break;
        }
        if (op % 97 == 0)
            for (Transform* n : nodes_) ExpectWalked(*n, op);
    }
    for (Transform* n : nodes_) ExpectWalked(*n, -1);
}

TEST_F(TransformCache, AMoveUpTheChainReachesReadAndUnreadDescendants) {
    Transform& root = *nodes_.front();
    Transform& leaf = *nodes_.back();
    Transform& middle = *nodes_[nodes_.size() / 2];
    const uint32_t leafCount = leaf.changeCount();
    const Vec3 before = leaf.position();
    middle.Translate({1, 0, 0}, true);  // the leaf was read: its cache is fresh
    const Vec3 afterMiddle = leaf.position();
    EXPECT_NEAR(afterMiddle.x - before.x, 1, 1e-3);
    EXPECT_NE(leaf.changeCount(), leafCount);
    // Two moves with no read between: the second meets a subtree already stale.
    const uint32_t middleCount = middle.changeCount();
    root.Translate({0, 2, 0}, true);
    root.Translate({0, 2, 0}, true);
    EXPECT_NEAR(leaf.position().y - afterMiddle.y, 4, 1e-3);
    EXPECT_NE(middle.changeCount(), middleCount);
    leaf.hasChanged = false;
    root.Translate({0, 0, 1}, true);
    EXPECT_NEAR(leaf.position().z - afterMiddle.z, 1, 1e-3);
    EXPECT_TRUE(leaf.hasChanged);
    // A read of an unmoved transform keeps its count.
    const uint32_t settled = leaf.changeCount();
    leaf.position();
    nodes_[1]->setLocalPosition(nodes_[1]->localPosition());  // a twig's move is not the leaf's
    EXPECT_EQ(leaf.changeCount(), settled);
}
