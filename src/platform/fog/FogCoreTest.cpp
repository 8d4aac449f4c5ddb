// The fog core: discs and inner radii, blockers and line-of-sight modes, the
// explored memory, records that come and go, the worker's hand-off, and
// bad input (a blocker grid of the wrong size, points off the grid).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fog/FogCore.h"

namespace naval {
namespace {

// 64 x 64 world units in 64 cells: one unit per cell, passes on the test's thread.
FogSettings Small(bool threaded = false) {
    FogSettings s;
    s.worldSize = 64.0f;
    s.cells = 64;
    s.threaded = threaded;
    return s;
}

FogRevealer* Eye(float x, float z, float outer, float inner = 0.0f,
                 FogLineOfSight los = FogLineOfSight::None) {
    FogRevealer* r = FogCore::CreateRevealer();
    r->isActive = true;
    r->x = x;
    r->z = z;
    r->outer = outer;
    r->inner = inner;
    r->los = los;
    return r;
}

TEST(FogCoreTest, ARevealerClearsItsDiscAndTheCellsItLeavesStayExplored) {
    FogCore core(Small());
    EXPECT_EQ(FogCore::Instance(), &core);
    FogRevealer* r = Eye(10.5f, 10.5f, 5.0f);
    EXPECT_FALSE(core.IsVisible(10.5f, 10.5f)) << "nothing is published before the first pass";
    core.UpdateNow();
    EXPECT_TRUE(core.IsVisible(10.5f, 10.5f));
    EXPECT_TRUE(core.IsVisible(14.5f, 10.5f));
    EXPECT_FALSE(core.IsVisible(16.5f, 10.5f));
    EXPECT_FALSE(core.IsVisible(14.5f, 14.5f)) << "a disc, not a square";
    r->x = 40.5f;
    core.UpdateNow();
    EXPECT_FALSE(core.IsVisible(10.5f, 10.5f));
    EXPECT_TRUE(core.IsExplored(10.5f, 10.5f));
    EXPECT_TRUE(core.IsVisible(40.5f, 10.5f));
    // Texture: clear where visible, dimmed where explored, dark elsewhere.
    const std::vector<uint8_t> tex = core.Texture();
    ASSERT_EQ(tex.size(), 64u * 64u * 4u);
    auto alpha = [&](int x, int z) { return tex[(static_cast<size_t>(z) * 64 + x) * 4 + 3]; };
    EXPECT_EQ(alpha(40, 10), 0);
    EXPECT_EQ(alpha(10, 10), core.settings().exploredAlpha);
    EXPECT_EQ(alpha(60, 60), 255);
    EXPECT_EQ(core.Passes(), 2u);
}

TEST(FogCoreTest, InactiveAndDeletedRevealersRevealNothing) {
    FogCore core(Small());
    FogRevealer* off = Eye(10.5f, 10.5f, 4.0f);
    off->isActive = false;
    FogRevealer* gone = Eye(30.5f, 30.5f, 4.0f);
    FogCore::DeleteRevealer(gone);
    FogCore::DeleteRevealer(gone);  // twice: the second finds nothing
    EXPECT_EQ(core.RevealerCount(), 1u);
    core.UpdateNow();
    EXPECT_FALSE(core.IsVisible(10.5f, 10.5f));
    EXPECT_FALSE(core.IsVisible(30.5f, 30.5f));
}

// A wall along x = 20 from z = 0 to 40; the eye sits at (10, 10).
struct BlockedFog : ::testing::Test {
    FogCore core{Small()};
    void SetUp() override {
        std::vector<uint8_t> cells(64 * 64, 0);
        for (int z = 0; z < 40; ++z) cells[static_cast<size_t>(z) * 64 + 20] = 1;
        ASSERT_TRUE(core.SetBlockers(std::move(cells)));
    }
};

TEST_F(BlockedFog, LineOfSightHidesWhatLiesBehindABlockerButNotInsideTheInnerRadius) {
    struct Case {
        FogLineOfSight los;
        float inner;
        bool behindVisible;
        bool nearBehindVisible;
    };
    for (const Case c :
         {Case{FogLineOfSight::None, 0.0f, true, true}, Case{FogLineOfSight::EveryUpdate, 0.0f, false, false},
          Case{FogLineOfSight::EveryUpdate, 12.0f, false, true},
          Case{FogLineOfSight::OnlyOnce, 0.0f, false, false}}) {
        FogRevealer* r = Eye(10.5f, 10.5f, 16.0f, c.inner, c.los);
        core.UpdateNow();
        EXPECT_TRUE(core.IsVisible(20.5f, 10.5f)) << "the blocker itself is seen";
        EXPECT_EQ(core.IsVisible(24.5f, 10.5f), c.behindVisible) << static_cast<int>(c.los) << " " << c.inner;
        EXPECT_EQ(core.IsVisible(21.5f, 10.5f), c.nearBehindVisible)
            << static_cast<int>(c.los) << " " << c.inner;
        FogCore::DeleteRevealer(r);
    }
}

TEST_F(BlockedFog, AMaskComputedOnceMovesWithItsRevealerUntilItIsDropped) {
    // The wall is 6 cells to the right: cells 7 and 8 to the right lie in its shadow.
    FogRevealer* r = Eye(14.5f, 10.5f, 8.0f, 0.0f, FogLineOfSight::OnlyOnce);
    core.UpdateNow();
    EXPECT_FALSE(core.IsVisible(21.5f, 10.5f));
    EXPECT_TRUE(core.IsVisible(18.5f, 10.5f));
    // Past the wall, in the open: the kept mask still carries the shadow 7 and 8 cells right.
    r->x = 22.5f;
    core.UpdateNow();
    EXPECT_FALSE(core.IsVisible(29.5f, 10.5f));
    EXPECT_TRUE(core.IsVisible(26.5f, 10.5f));
    r->DropMask();
    core.UpdateNow();
    EXPECT_TRUE(core.IsVisible(29.5f, 10.5f)) << "recomputed where it stands";
    EXPECT_FALSE(core.IsVisible(16.5f, 10.5f)) << "now the wall is to its left";
}

TEST(FogCoreTest, BadInputIsRefusedAndPointsOffTheGridAreNeverVisible) {
    FogCore core(Small());
    EXPECT_FALSE(core.SetBlockers(std::vector<uint8_t>(10, 1)));
    Eye(1.0f, 1.0f, 200.0f);
    core.UpdateNow();
    EXPECT_TRUE(core.IsVisible(63.9f, 63.9f));
    for (float v : {-0.1f, 64.0f, 1e30f, std::numeric_limits<float>::quiet_NaN(),
                    std::numeric_limits<float>::infinity()})
        EXPECT_FALSE(core.IsVisible(v, 10.0f)) << v;
    // Non-finite or huge records reach nothing and break nothing.
    Eye(std::nanf(""), 3.0f, std::nanf(""));
    Eye(1e30f, 3.0f, 1e30f);
    Eye(3.0f, 3.0f, 1e30f);
    core.UpdateNow();
    EXPECT_TRUE(core.IsVisible(10.0f, 10.0f));
}

TEST(FogCoreTest, TheWorkerPublishesWholePassesOnItsIntervalAndIsJoinedAtTheEnd) {
    auto core = std::make_unique<FogCore>(Small(true));
    FogRevealer* r = Eye(10.5f, 10.5f, 3.0f);
    core->Update(0.0f);
    core->WaitIdle();
    EXPECT_TRUE(core->IsVisible(10.5f, 10.5f));
    r->x = 50.5f;
    core->Update(0.05f);  // before the interval: no pass
    core->WaitIdle();
    EXPECT_EQ(core->Passes(), 1u);
    core->Update(0.1f);
    core->WaitIdle();
    EXPECT_EQ(core->Passes(), 2u);
    EXPECT_TRUE(core->IsVisible(50.5f, 10.5f));
    // Gone while a pass may run: the destructor joins the worker.
    core->Update(0.3f);
    core.reset();
    EXPECT_EQ(FogCore::Instance(), nullptr);
    EXPECT_EQ(FogCore::CreateRevealer(), nullptr);
}

}  // namespace
}  // namespace naval
