/*
 * Checks the wall tests and the mirror manager against small hand-made wall sets, then the scene
 * component that puts a blocking body into the same space. The first fixture mostly parses walls
 * from text and hands them to the shared manager, where the static wall tests find them. The
 * second builds scene objects and asks the manager whether a point is covered. Both drop the
 * manager after each test, because walls, bodies and offsets live in it and would otherwise reach
 * the next test.
 */
#include "battle/space/TRoleMirror.h"

#include <gtest/gtest.h>

#include "battle/space/IMarchRole.h"
#include "battle/space/MirrorWallBody.h"
#include "battle/space/SpaceStateHash.h"
#include "battle/space/SpaceTestSupport.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "platform/engine/Transform.h"

namespace naval {
namespace {

Vector2d V(double x, double y) {
    return Vector2d(FInt::FromDouble(x), FInt::FromDouble(y));
}

// Slide directions come out of several FInt steps and may miss the decimal value by rounding, so
// they are held to 1e-6; vectors that must come back unchanged are compared exactly.
void ExpectNear(Vector2d got, Vector2d want) {
    EXPECT_NEAR(got.x.ToDouble(), want.x.ToDouble(), 1e-6) << got.ToString();
    EXPECT_NEAR(got.y.ToDouble(), want.y.ToDouble(), 1e-6) << got.ToString();
}

class TRoleMirrorTest : public ::testing::Test {
  protected:
    void TearDown() override { TRoleMirrorMgr::Release(); }
    // A wall whose face is x = 10 (facing -x), and optionally a wall below
    // the slide and two narrow walls beside the origin.
    static void Walls(bool below, bool sides) {
        // One wall per line: layer, name and outline corners, separated by tabs. The outline's
        // left edge is the face at x = 10.
        std::string text = "RaycastMap2D\tface\t10.0,-10.0 12.0,-10.0 12.0,10.0 10.0,10.0\n";
        if (below) text += "RaycastShallow2D_wall\tbelow\t0.0,-5.0 9.0,-5.0 9.0,-3.0 0.0,-3.0\n";
        if (sides)
            text +=
                "RaycastShallow2D\tleft\t-1.0,0.3 1.0,0.3 1.0,1.0 -1.0,1.0\n"
                "RaycastMap2D\tright\t-1.0,-1.0 1.0,-1.0 1.0,-0.3 -1.0,-0.3\n";
        // Replaces the whole wall set, so a test may call this repeatedly without walls piling up.
        TRoleMirrorMgr::GetInstance().SetWalls(MapWalls::Parse(text, "test"));
    }
};

TEST_F(TRoleMirrorTest, WorldPositionShiftsByTheOffsets) {
    TRoleMirrorMgr& m = TRoleMirrorMgr::GetInstance();
    EXPECT_EQ(m.GetWorldPosition(V(3, 4)), V(3, 4));
    m.SetOffsets(V(1, 2), V(3, 4));
    // The x offsets are subtracted and the y offsets added, because GetWorldPosition negates x
    // before and after the shift: x = 0 - 1 - 3 = -4, y = 0 + 2 + 4 = 6. GetWorldPosition2 adds
    // both, which gives 10 + 1 + 3 = 14 below.
    EXPECT_EQ(m.GetWorldPosition(V(0, 0)), V(-4, 6));
    EXPECT_EQ(m.GetWorldPosition(V(10, -1)), V(6, 5));
    EXPECT_EQ(m.GetWorldPosition2(V(10, -1)), V(14, 5));
    // The id counter is static and outlives the manager, so only the step between two ids can be
    // tested, not their values.
    const int a = TRoleMirrorMgr::MakeId();
    EXPECT_EQ(TRoleMirrorMgr::MakeId(), a + 1);
}

TEST_F(TRoleMirrorTest, SlideAlongAWall) {
    struct Case {
        bool below;
        double radius;
        bool result;
        Vector2d dir;
    };
    // Straight at the wall: k = 0 lifted to 0.01 along the wall's direction (0, -1).
    const Case cases[] = {
        {false, 2.5, true, V(0, -0.01)},
        {false, 1.0, false, V(0, -0.01)},  // too far from the wall: free, though modifyDir was rewritten
        {true, 2.5, true, V(0, 0)},        // another wall 3 below blocks the slide: stop
    };
    for (const Case& c : cases) {
        Walls(c.below, false);
        Vector2d dir;
        // From (8, 0) the face is 2 ahead: radius 2.5 reaches it, radius 1 does not. In the third
        // case the slide down (0, -1) meets the top of the lower wall at y = -3.
        EXPECT_EQ(TRoleMirror::IntersectionFunC(V(8, 0), V(1, 0), FInt::FromDouble(c.radius), dir), c.result);
        ExpectNear(dir, c.dir);
    }
    Walls(false, false);
    Vector2d untouched = V(7, 7);
    EXPECT_FALSE(TRoleMirror::IntersectionFunC(V(0, 0), V(1, 0), FInt(2), untouched));  // 10 away: no hit
    EXPECT_EQ(untouched, V(7, 7));
    // At an angle the slide keeps the along-wall part of the direction.
    Vector2d slide;
    // The heading reaches the face after 2 / 0.6 = 3.33, within the 5 ahead. Its x part points
    // into the wall and is dropped, leaving (0, 0.8) without scaling it back to length 1.
    EXPECT_TRUE(TRoleMirror::IntersectionFunC(V(8, 0), V(0.6, 0.8), FInt(3), slide));
    ExpectNear(slide, V(0, 0.8));
}

TEST_F(TRoleMirrorTest, SidePushLeftFirst) {
    Walls(false, true);
    Vector2d F;
    // Heading along +x, left is +y. Both side walls start 0.3 away, inside the 0.5 reach, so the
    // right one would push the other way if it were not skipped once the left one is found.
    EXPECT_TRUE(TRoleMirror::NoIntersectionFunC(V(0, 0), V(1, 0), F));
    EXPECT_EQ(F, V(0, -1));  // away from the left wall only
    Vector2d G;
    // At y = 5 the nearest side wall ends 4 below, so nothing pushes and G keeps its zero.
    EXPECT_FALSE(TRoleMirror::NoIntersectionFunC(V(0, 5), V(1, 0), G));
    EXPECT_EQ(G, Vector2d());
}

// Where InOpenWater says so, neither test may find a wall: both answer false and leave their
// vectors as they were. Swept over the walls and the water about them, headings along the axes,
// slanted and very short.
TEST_F(TRoleMirrorTest, InOpenWaterNeitherTestFindsAWall) {
    Walls(true, true);
    // The headings are deliberately not all of length 1: (3, 4) has length 5 and the last is a
    // tiny raw value, so the answer must hold whatever the length of the direction.
    const Vector2d headings[] = {V(1, 0), V(0, -1), V(-0.6, 0.8), V(3, 4),
                                 Vector2d(FInt::FromRaw(1 << 20), FInt::Zero)};
    int open = 0, closed = 0;
    for (int x = -20; x <= 40; ++x) {
        for (int y = -30; y <= 30; ++y) {
            const Vector2d at = V(x * 0.5, y * 0.5);
            for (const Vector2d heading : headings) {
                if (!TRoleMirror::InOpenWater(at, heading)) {
                    ++closed;
                    continue;
                }
                ++open;
                // Start values that neither test would produce by chance, so that a write to the
                // vector shows even when the answer is false.
                Vector2d push = V(7, 7), slide = V(7, 7);
                ASSERT_FALSE(TRoleMirror::NoIntersectionFunC(at, heading, push)) << at.ToString();
                ASSERT_FALSE(TRoleMirror::IntersectionFunC(at, heading, FInt(3), slide)) << at.ToString();
                ASSERT_EQ(push, V(7, 7));
                ASSERT_EQ(slide, V(7, 7));
            }
        }
    }
    // Guards against an empty sweep: if InOpenWater said false everywhere, the assertions above
    // would never run. The grid gives 61 * 61 * 5 = 18605 queries to share between the two counts.
    EXPECT_GT(open, 1000);
    EXPECT_GT(closed, 1000);
    // Right beside a wall it is never open, and with no walls it always is.
    EXPECT_FALSE(TRoleMirror::InOpenWater(V(0, 0), V(1, 0)));
    // This heading runs parallel to the face, 2 beside it, and does not cross it, yet the place
    // counts as closed. False means only that a wall may be near, while true is a promise.
    EXPECT_FALSE(TRoleMirror::InOpenWater(V(8, 0), V(0, 1)));
    TRoleMirrorMgr::GetInstance().SetWalls(std::nullopt);
    EXPECT_TRUE(TRoleMirror::InOpenWater(V(8, 0), V(1, 0)));
}

TEST_F(TRoleMirrorTest, MirrorFollowsItsRole) {
    struct Role : IMarchRole {
        Vector2d p;
        Vector2d GetPoint2d() const override { return p; }
        WarRoleOwn GetOwn() const override { return WarRoleOwn::RedTeam; }
        int GetMarchLineId() const override { return 0; }
        RoleMarchPathCheck* GetMarchPathCheck() override { return nullptr; }
    } role;
    role.p = V(5, 6);
    TRoleMirror mirror(&role);
    EXPECT_FALSE(TRoleMirror(nullptr).Init());
    ASSERT_TRUE(mirror.Init());
    // Ids are handed out from 2000 upwards and earlier tests may have taken some, hence no exact
    // value.
    EXPECT_GE(mirror.Index(), 2000);
    EXPECT_EQ(mirror.MirrorPosition(), V(5, 6));
    role.p = V(1, 2);
    // The mirror keeps its own copy of the point, so the role's move shows only after Logic() has
    // run.
    mirror.Logic();
    EXPECT_EQ(mirror.MirrorPosition(), V(1, 2));
}

// A body placed for a battle-plane point blocks the queries made for that point, also when
// the mirror space is shifted.
TEST_F(TRoleMirrorTest, ABodyAtTheLocalMirrorPositionOfAPointBlocksThere) {
    TRoleMirrorMgr& m = TRoleMirrorMgr::GetInstance();
    for (const Vector2d offset : {V(0, 0), V(7, -3)}) {
        SCOPED_TRACE(offset.ToString());
        // An empty wall set for each round; otherwise the first round's body would still stand
        // there during the second.
        m.SetWalls(MapWalls());
        m.SetOffsets(offset, V(0, 0));
        // With offset (7, -3) the point (20, 30) maps to (13, 27), and the body is placed there.
        const Vector3d local = m.GetlocalMirrorPosition(V(20, 30));
        EXPECT_EQ(local.z, -FInt::One);
        const std::vector<Vector2d> box = {V(-0.5, -5), V(0.5, -5), V(0.5, 5), V(-0.5, 5)};
        ASSERT_GE(m.AddBody(MapWalls::LayerMap, "gate", box, Vector2d(local.x, local.y)), 0);
        EXPECT_TRUE(m.Walls()->OverlapPoint(m.GetWorldPosition(V(20, 30)), MapWalls::LayerMap));
        Vector2d slide;
        // Also shifted, (18, 30) becomes (11, 27). The box is 0.5 wide to each side, so its near
        // face is at 12.5, 1.5 ahead and within the radius of 2.
        EXPECT_TRUE(TRoleMirror::IntersectionFunC(m.GetWorldPosition(V(18, 30)), V(1, 0), FInt(2), slide));
    }
}

class MirrorWallBodyTest : public testing::SpaceTest {
  protected:
    void TearDown() override {
        TRoleMirrorMgr::Release();
        SpaceTest::TearDown();
    }
    // The object is made inactive and activated last, so that the component first registers its
    // body with position and size already set. Set later, the size would come too late for that
    // registration.
    static MirrorWallBody* Wall(const char* name, Vector3 at, const char* size = "1,10") {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetLocalPosition(at);
        auto* body = go->AddComponent<MirrorWallBody>();
        body->Size = size;
        go->SetActive(true);
        return body;
    }
    // Having no wall set at all counts as not blocked. The offsets stay zero in these tests, so p
    // is the same in the battle plane and in the mirror space.
    static bool Blocked(Vector2d p) {
        const MapWalls* walls = TRoleMirrorMgr::GetInstance().Walls();
        return walls != nullptr && walls->OverlapPoint(p, TRoleMirrorMgr::RaycastMapAndShallow2D);
    }
};

TEST_F(MirrorWallBodyTest, BlocksWhereItStandsWhileActive) {
    // The hash of a space without the body, compared again at the end: a destroyed body must leave
    // no trace in the state.
    const uint64_t empty = SpaceStateHash::Compute();
    MirrorWallBody* wall = Wall("FengQiang_0", {-500, 0, -1});
    ASSERT_GE(wall->BodyKey(), 0);
    // Size "1,10" is centred on the object and reaches 5 up and down, so y = 4 is covered and y =
    // 6 is not.
    EXPECT_TRUE(Blocked(V(-500, 4)));
    EXPECT_FALSE(Blocked(V(-500, 6)));
    const uint64_t parked = SpaceStateHash::Compute();
    EXPECT_NE(parked, empty);
    wall->SetLocalPosition(Vector3d(FInt(40), FInt(20), -FInt::One));
    EXPECT_TRUE(Blocked(V(40, 20)));
    EXPECT_FALSE(Blocked(V(-500, 0)));
    EXPECT_FLOAT_EQ(wall->transform()->localPosition().x, 40.0f);
    EXPECT_NE(SpaceStateHash::Compute(), parked);
    // Inactive it blocks nothing; active again it stands where it was moved last.
    wall->gameObject()->SetActive(false);
    EXPECT_EQ(wall->BodyKey(), -1);
    EXPECT_FALSE(Blocked(V(40, 20)));
    // A move while inactive is remembered but places no body; the activation below then uses the
    // new position.
    wall->SetLocalPosition(Vector3d(FInt(60), FInt(20), -FInt::One));
    EXPECT_FALSE(Blocked(V(60, 20)));
    wall->gameObject()->SetActive(true);
    EXPECT_TRUE(Blocked(V(60, 20)));
    Object::DestroyImmediate(wall->gameObject());
    EXPECT_FALSE(Blocked(V(60, 20)));
    EXPECT_EQ(SpaceStateHash::Compute(), empty);
}

TEST_F(MirrorWallBodyTest, ANewBattleSpaceGetsTheBodyAtItsNextMoveAndTheMapReloadKeepsIt) {
    MirrorWallBody* wall = Wall("w", {0, 0, -1});
    // No such map exists, so the load fails, but LoadWalls still carries the bodies over into the
    // empty set.
    TRoleMirrorMgr::GetInstance().LoadWalls("NoSuchMap");
    EXPECT_GE(wall->BodyKey(), 0) << "a reload of the map's walls dropped the body";
    TRoleMirrorMgr::Release();
    // The key belonged to the dropped instance and no longer counts. The component does not
    // register by itself; the next SetLocalPosition puts the body into the new instance.
    EXPECT_EQ(wall->BodyKey(), -1);
    wall->SetLocalPosition(Vector3d(FInt(5), FInt(5), -FInt::One));
    EXPECT_GE(wall->BodyKey(), 0);
    EXPECT_TRUE(Blocked(V(5, 9)));
    ASSERT_EQ(TRoleMirrorMgr::GetInstance().Walls()->Bodies().size(), 1u);
}

TEST_F(MirrorWallBodyTest, ABadSizeOrLayerBlocksNothingAndSaysSo) {
    // Zero width, a missing number, text in place of a number and a negative width: each must
    // leave the body unregistered.
    for (const char* size : {"0,10", "1", "a,2", "-1,3"}) {
        MirrorWallBody* wall = Wall("bad", {0, 0, 0}, size);
        EXPECT_EQ(wall->BodyKey(), -1) << size;
    }
    GameObject* go = GameObject::Create("lava");
    go->SetActive(false);
    auto* wall = go->AddComponent<MirrorWallBody>();
    wall->Layer = "Lava";
    go->SetActive(true);
    EXPECT_EQ(wall->BodyKey(), -1);
    EXPECT_FALSE(Blocked(V(0, 0)));
    // Only the first bad size has its message checked; the others are checked by their key.
    EXPECT_TRUE(log.Has(LogType::Error, "\"bad\": size \"0,10\""));
    EXPECT_TRUE(log.Has(LogType::Error, "unknown wall layer \"Lava\""));
}

}  // namespace
}  // namespace naval
