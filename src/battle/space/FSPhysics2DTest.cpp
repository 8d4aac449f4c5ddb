/*
 * Runs the overlap and cast queries against small circles placed at known positions. The fixture
 * starts a world for each test, Circle puts a named body into it, and Names turns a result into
 * object names to compare. The expected results follow from the geometry, so moving or resizing a
 * circle means working out the cases again.
 */
#include "battle/space/FSPhysics2D.h"

#include <gtest/gtest.h>

#include "battle/space/FSBoxCollider2D.h"
#include "battle/space/FSCircleCollider2D.h"
#include "battle/space/FSTransform2D.h"
#include "battle/space/SpaceTestSupport.h"

namespace naval {
namespace {

class FSPhysics2DTest : public testing::SpaceTest {
  protected:
    void SetUp() override {
        SpaceTest::SetUp();
        InitWorld(true);
    }
    // Layer and radius are set before the collider is handed to the manager, and the position is
    // set last, once the transform has been initialized.
    FSCollider2D* Circle(const std::string& name, Vector2d at, FInt radius, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        auto* t = go->AddComponent<FSTransform2D>();
        auto* c = go->AddComponent<FSCircleCollider2D>();
        c->SetRadius(radius);
        Physics2DWorldManager::instance->AddBody(c);
        t->Initialize();
        t->SetPosition(at);
        return c;
    }
    // Turns nullopt into an empty list and keeps the order of the results, so comparisons depend
    // on that order too.
    static std::vector<std::string> Names(const FSPhysics2D::Colliders& found) {
        std::vector<std::string> out;
        if (found)
            for (FSCollider2D* c : *found) out.push_back(c->gameObject()->name());
        return out;
    }
    // All 32 bits are set, so every layer is admitted.
    static constexpr int32_t kAll = -1;
};

TEST_F(FSPhysics2DTest, PointQueryFindsTheBodyAroundIt) {
    FSCollider2D* a = Circle("a", {FInt(0), FInt(0)}, FInt(1));
    Circle("b", {FInt(5), FInt(0)}, FInt(1));
    // Counted after both circles are in, as the baseline for showing that the query bodies are
    // gone again.
    const size_t bodies = Physics2DWorldManager::instance->GetWorld()->BodyCount();
    EXPECT_EQ(FSPhysics2D::OverlapPoint({FInt::Half, FInt(0)}, kAll), a);
    EXPECT_EQ(Names(FSPhysics2D::OverlapPointAll({FInt::Half, FInt(0)}, kAll)),
              std::vector<std::string>{"a"});
    // Circle a ends at x = 1 and b begins at x = 4, so x = 3 lies in the gap.
    EXPECT_EQ(FSPhysics2D::OverlapPoint({FInt(3), FInt(0)}, kAll), nullptr);
    EXPECT_FALSE(FSPhysics2D::OverlapPointAll({FInt(3), FInt(0)}, kAll).has_value());
    EXPECT_EQ(Physics2DWorldManager::instance->GetWorld()->BodyCount(), bodies)
        << "queries leave nothing behind";
}

TEST_F(FSPhysics2DTest, ShapesFindWhatOverlapsThem) {
    Circle("inside", {FInt(1), FInt(1)}, FInt::Zero + FInt::EN1);
    Circle("edge", {FInt(3), FInt(0)}, FInt::Half);  // reaches to 2.5
    Circle("out", {FInt(4), FInt(4)}, FInt::EN1);
    struct Case {
        const char* what;
        FSPhysics2D::Colliders found;
        std::vector<std::string> names;
    };
    const Vector2d p{FInt(1), FInt(0)};
    // The queries run while this array is built, so all of them see the same three circles. Around
    // p, the 2 by 2 box spans x 0 to 2 and misses "edge", which begins at 2.5. The 4 by 2 box
    // reaches x = 3 and finds it, and turned by 90 degrees it spans 0 to 2 again. The capsule
    // covers x -2 to 4 but only y -0.5 to 0.5, which leaves out "inside" at y = 1.
    const Case cases[] = {
        {"box", FSPhysics2D::OverlapBoxAll(p, {FInt(2), FInt(2)}, FInt::Zero, kAll), {"inside"}},
        {"wide box", FSPhysics2D::OverlapBoxAll(p, {FInt(4), FInt(2)}, FInt::Zero, kAll), {"inside", "edge"}},
        {"turned box", FSPhysics2D::OverlapBoxAll(p, {FInt(4), FInt(2)}, FInt(90), kAll), {"inside"}},
        {"area", FSPhysics2D::OverlapAreaAll({FInt(0), FInt(-1)}, {FInt(2), FInt(1)}, kAll), {"inside"}},
        {"circle", FSPhysics2D::OverlapCircleAll({FInt(4), FInt(3)}, FInt(1), kAll), {"out"}},
        {"capsule",
         FSPhysics2D::OverlapCapsuleAll(p, {FInt(6), FInt(1)}, FSPhysics2D::FSCapsuleDirection2D::HORIZONTAL,
                                        FInt::Zero, kAll),
         {"edge"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Names(c.found), c.names) << c.what;
}

TEST_F(FSPhysics2DTest, LayerMaskKeepsOutOtherLayers) {
    Circle("sight", {FInt(0), FInt(0)}, FInt(1), 6);
    Circle("hero", {FInt(0), FInt::Half}, FInt(1), 1);
    // Both circles overlap the query, so only the mask decides. Bit 1 admits "hero" on layer 1,
    // and bit 3 matches neither circle.
    EXPECT_EQ(Names(FSPhysics2D::OverlapCircleAll({FInt(0), FInt(0)}, FInt(1), 1 << 1)),
              std::vector<std::string>{"hero"});
    EXPECT_FALSE(FSPhysics2D::OverlapCircleAll({FInt(0), FInt(0)}, FInt(1), 1 << 3).has_value());
}

TEST_F(FSPhysics2DTest, CircleCastSweepsAlongTheDirection) {
    // The world is still empty, so the cast finds nothing.
    EXPECT_FALSE(FSPhysics2D::CircleCast({FInt(0), FInt(0)}, FInt(1), {FInt(1), FInt(0)}, FInt(10), kAll));
    Circle("ahead", {FInt(6), FInt(0)}, FInt::Half);
    Circle("aside", {FInt(0), FInt(6)}, FInt::Half);
    // The sweep covers x -1 to 11 and y -1 to 1, which takes in "ahead" and stays below "aside".
    const auto hit = FSPhysics2D::CircleCast({FInt(0), FInt(0)}, FInt(1), {FInt(1), FInt(0)}, FInt(10), kAll);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject()->name(), "ahead");
    // Sweeping down from y = 8 covers y 9 to 3 and x -1 to 1. This checks the handling of a
    // negative direction.
    const auto down =
        FSPhysics2D::CircleCastAll({FInt(0), FInt(8)}, FInt(1), {FInt(0), FInt(-1)}, FInt(4), kAll);
    ASSERT_TRUE(down.has_value());
    ASSERT_EQ(down->size(), 1u);
    EXPECT_EQ((*down)[0].collider->gameObject()->name(), "aside");
}

}  // namespace
}  // namespace naval
