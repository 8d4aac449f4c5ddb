/*
 * Drives the role registry through a small battle world and checks its lists, lookups, walks,
 * front lines and state hash. Roles are made through the world, which registers them, and the
 * assertions then read the registry by index, camp, kind or player. Death is read at the moment of
 * a nearest query, while front lines are gathered by Logic(), so the front-line cases run it again
 * after changing units. The fixture tests each get a new world, which lets them name indices as
 * plain numbers. The last test builds a world per case instead, because its table of writes would
 * otherwise spoil the lists for one another.
 */
#include "battle/roles/WarRoleMgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/common/RoomInformation.h"
#include "battle/common/StateHasher.h"
#include "battle/common/testing/KeptHashChecks.h"
#include "battle/roles/testing/RoleWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using V = std::vector<int32_t>;

class WarRoleMgrTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is built first and destroyed last: what the world logs
    // while it is set up or torn down falls within the capture's life.
    testing::LogCapture log;
    testing::RoleWorld world;
};

TEST_F(WarRoleMgrTest, IndicesFollowCreationFromOneAndAreNeverReused) {
    WarRoleMgr& reg = world.Registry();
    WarRole* tower = world.Create(100, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    WarRole* hero = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    WarRole* soldier = world.Create(200, WarRoleOwn::Neutral, WarRoleType::Soldier);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(soldier, nullptr);
    EXPECT_EQ(reg.GetRoleList(), (V{1, 2, 3}));
    // Tower and soldier are both created with type Soldier, yet only the tower (unit 100) is
    // listed as a building, so this list does not follow the type argument.
    EXPECT_EQ(reg.GetArchitectureList(), V{1});
    EXPECT_EQ(reg.GetHeroList(), V{2});
    EXPECT_EQ(reg.GetRedRoleList(), V{2});
    EXPECT_EQ(reg.GetBlueRoleList(), V{1});
    EXPECT_EQ(reg.GetNeutralRoleList(), V{3});
    EXPECT_EQ(hero->RoleObject()->name(), "Self_2");
    // Numbering starts at 1, so 0 and negative numbers name no role; the lookup answers null for
    // them.
    EXPECT_EQ(reg.GetWarRole(0), nullptr);
    EXPECT_EQ(reg.GetWarRole(-1), nullptr);
    EXPECT_EQ(reg.GetWarRole(2), hero);

    reg.DelWarRole(42);  // never registered
    EXPECT_EQ(reg.GetRoleList(), (V{1, 2, 3}));
    reg.DelWarRole(tower);
    EXPECT_EQ(reg.GetRoleList(), (V{2, 3}));
    EXPECT_TRUE(reg.GetArchitectureList().empty());
    EXPECT_TRUE(reg.GetBlueRoleList().empty());
    EXPECT_EQ(reg.GetWarRole(1), nullptr);
    reg.DelWarRole(1);  // twice: nothing
    // Index 1 is free again, but the counter goes on from 3 to 4. An index kept elsewhere
    // therefore cannot come to name a different role.
    WarRole* next = world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster);
    EXPECT_EQ(next->GetRoleIndex(), 4);

    // Clearing also sets the counter back: the next role gets 1, not 5. Indices are unique only
    // between two clears.
    reg.ClearAllRoleMap();
    EXPECT_TRUE(reg.GetRoleList().empty());
    EXPECT_TRUE(reg.GetNeutralRoleList().empty());
    EXPECT_EQ(world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero)->GetRoleIndex(), 1);
}

TEST_F(WarRoleMgrTest, AWalkVisitsEveryRoleWhileRolesComeAndGo) {
    WarRoleMgr& reg = world.Registry();
    for (int i = 0; i < 5; ++i) world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
    struct Case {
        const char* what;
        int32_t at;      // the visit that changes the list
        int32_t remove;  // index removed then (0: none)
        bool add;        // a role created then
        V visited;
    };
    // The second case is the one a plain position counter gets wrong. At visit 3 the position is
    // 2; removing role 1 shifts the list to {2, 3, 4, 5}, and stepping to position 3 would reach 5
    // and skip 4. A role removed ahead of the walk must not be visited, and one added during the
    // last visit still is.
    const Case cases[] = {
        {"the visited role removes itself", 2, 2, false, {1, 2, 3, 4, 5}},
        {"an earlier role is removed", 3, 1, false, {1, 2, 3, 4, 5}},
        {"a later role is removed", 2, 4, false, {1, 2, 3, 5}},
        {"a role is created", 5, 0, true, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        // Restarts the numbering, so the five roles are 1 to 5 in each case and the table's
        // numbers hold.
        reg.ClearAllRoleMap();
        for (int i = 0; i < 5; ++i) world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
        V visited;
        reg.ForEachRoleIndex([&](int32_t index) {
            // Recorded before the change, so a role that removes itself still counts as visited.
            visited.push_back(index);
            if (index != c.at) return;
            if (c.remove != 0) reg.DelWarRole(c.remove);
            if (c.add) world.Create(200, WarRoleOwn::RedTeam, WarRoleType::Soldier);
        });
        EXPECT_EQ(visited, c.visited) << c.what;
    }
}

TEST_F(WarRoleMgrTest, FrontLinesPerCampAndLaneGroup) {
    WarRoleMgr& reg = world.Registry();
    // The lane is set after creation, so a role made here has its lane in place only for the next
    // Logic().
    const auto at = [&](WarRoleOwn own, int lane, int x) {
        WarRole* r = world.Create(200, own, WarRoleType::Soldier, {FInt(x), FInt::Zero});
        r->marchLineId = lane;
        return r;
    };
    WarRole* back = at(WarRoleOwn::RedTeam, 1, 10);
    WarRole* front = at(WarRoleOwn::RedTeam, 1, 14);
    WarRole* lane2 = at(WarRoleOwn::RedTeam, 2, 12);
    WarRole* blue = at(WarRoleOwn::BlueTeam, 3, 5);
    WarRole* blueBack = at(WarRoleOwn::BlueTeam, 4, 9);
    reg.Logic();
    // Red's front is its foremost unit towards +x, blue's towards -x; lanes 1 and 2 are one group.
    // The tests are strict: a distance of 150 table units is 2 world units.
    EXPECT_FALSE(reg.IsAtTheFront(front, 0));    // 14 > 14 fails
    EXPECT_TRUE(reg.IsAtTheFront(front, 75));    // 14 > 13
    EXPECT_FALSE(reg.IsAtTheFront(back, 150));   // 10 > 12 fails
    EXPECT_FALSE(reg.IsAtTheFront(lane2, 150));  // 12 > 12 fails
    // One unit past 150 moves the bound just below 12, which is enough for the strict test: 75
    // table units make one world unit.
    EXPECT_TRUE(reg.IsAtTheFront(lane2, 151));
    // Lanes 3 and 4 form the other group: the unit in lane 4 is measured against the one in lane
    // 3, and blue's front is the smaller x, 5 rather than 9.
    EXPECT_FALSE(reg.IsAtTheFront(blue, 0));        // 5 < 5 fails
    EXPECT_TRUE(reg.IsAtTheFront(blueBack, 375));   // 9 < 5 + 5
    EXPECT_FALSE(reg.IsAtTheFront(blueBack, 300));  // 9 < 5 + 4 fails
    // A dead or invisible unit is no front; without any front the answer is false.
    front->GetUnit()->dead = true;
    lane2->GetUnit()->Invisible->invisibleOnSkill = true;
    reg.Logic();
    // With 14 and 12 out of the count, red's front falls back to this unit's own 10: 10 > 10
    // fails, and any distance above zero passes.
    EXPECT_FALSE(reg.IsAtTheFront(back, 0));
    EXPECT_TRUE(reg.IsAtTheFront(back, 1));
    // The first unit of its group, when it does not count, leaves the front to the next.
    blue->GetUnit()->Invisible->invisibleOnSkill = true;
    reg.Logic();
    EXPECT_FALSE(reg.IsAtTheFront(blueBack, 0));  // 9 < 9 fails
    EXPECT_TRUE(reg.IsAtTheFront(blueBack, 1));
    WarRole* lone = at(WarRoleOwn::Neutral, 0, 1);
    // Even a huge distance does not help a neutral role in lane 0, since there is no front to
    // measure from.
    EXPECT_FALSE(reg.IsAtTheFront(lone, 10000));
}

TEST_F(WarRoleMgrTest, NearestRolesSkipTheDeadAndKeepTheEarlierOfATie) {
    WarRoleMgr& reg = world.Registry();
    WarRole* me = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt::Zero, FInt::Zero});
    WarRole* mate = world.Create(1002, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(1), FInt::Zero});
    WarRole* near = world.Create(1003, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(3), FInt::Zero});
    WarRole* tie = world.Create(1004, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(-3), FInt::Zero});
    WarRole* tower = world.Create(100, WarRoleOwn::RedTeam, WarRoleType::Soldier, {FInt(50), FInt::Zero});
    ASSERT_TRUE(me && mate && near && tie && tower);
    // Both blue heroes are 3 away, at +3 and -3, and the one created first wins. The mate is
    // nearer, at 1, but shares the camp.
    EXPECT_EQ(reg.GetNearestEnemyHero(me), near);
    near->GetUnit()->dead = true;
    // No Logic() in between: the query looks at the dead flag itself.
    EXPECT_EQ(reg.GetNearestEnemyHero(me), tie);
    // The asking role is not left out: a building asking for a building gets itself.
    EXPECT_EQ(reg.GetNearestArchitecture(tower), tower);
    EXPECT_EQ(reg.GetNearestWarRole(nullptr, reg.GetHeroList(), nullptr), nullptr);
}

TEST_F(WarRoleMgrTest, PlayersParkedHeroesAndTheLocalHero) {
    WarRoleMgr& reg = world.Registry();
    int signals = 0;
    // The signal is set on the class, not on this registry, and holds a reference to a local
    // counter. It has to be taken off again before the counter goes out of scope.
    WarRoleMgr::SetRoleInitSignal([&] { ++signals; });
    WarRole* mine = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {}, 16, true);
    WarRole* theirs = world.Create(1002, WarRoleOwn::BlueTeam, WarRoleType::Hero, {}, 17);
    WarRole* soldier = world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    WarRoleMgr::SetRoleInitSignal(nullptr);
    EXPECT_EQ(signals, 1);
    EXPECT_EQ(reg.GetProtagonistIndex(), mine->GetRoleIndex());
    EXPECT_EQ(reg.GetRole(17), theirs);
    EXPECT_EQ(reg.GetRole(-1), soldier);  // the first non-player role met
    EXPECT_EQ(reg.GetRole(99), nullptr);
    // The protagonist index is already set here, so GetSelf() does not rest on it: it needs the
    // room's player id.
    EXPECT_EQ(reg.GetSelf(), nullptr);  // no room
    RoomInformation room;
    room.SetMyPlayerId(16);
    LockStepTools::SetPlayerInfo(&room);
    EXPECT_EQ(reg.GetSelf(), mine);

    reg.AddNoDelRole(theirs);
    reg.AddNoDelRole(mine);
    EXPECT_TRUE(reg.BHaveNoDelRole(17));
    EXPECT_EQ(reg.GetNoDelRole(17), theirs);
    EXPECT_EQ(reg.GetNoDelRole(-1), nullptr);
    // No parked hero has id -1, so this removes nothing and both entries stay for the checks
    // below.
    reg.DeleNoDelRole(-1);
    reg.DeleNoDelRole(17);
    EXPECT_FALSE(reg.BHaveNoDelRole(17));
    EXPECT_TRUE(reg.BHaveNoDelRole(16));
    // A parked hero whose object goes away is forgotten there too.
    Object::DestroyImmediate(mine->RoleObject());
    EXPECT_FALSE(reg.BHaveNoDelRole(16));
    // Destroying the object was enough to unregister the role: index 1 is gone without a call to
    // DelWarRole().
    EXPECT_EQ(reg.GetRoleList(), (V{2, 3}));
}

TEST_F(WarRoleMgrTest, TheHashSeesEveryRoleAndTheLists) {
    WarRoleMgr& reg = world.Registry();
    const auto hash = [&] {
        // A new hasher for each call, so two results differ only when the state does.
        StateHasher h;
        reg.Hash(h);
        return h.Value();
    };
    WarRole* a = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
    world.Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
    const uint64_t base = hash();
    // Unchanged state must hash the same twice, or the inequalities below would prove nothing.
    EXPECT_EQ(hash(), base);
    a->SetPoint2d({FInt(1), FInt::Zero});
    const uint64_t moved = hash();
    EXPECT_NE(moved, base);
    // This only queues the direction. The hash must see the queue already, before SetVelocity()
    // applies it.
    a->ExecuteMove(3);
    EXPECT_NE(hash(), moved);
    a->SetVelocity();
    const uint64_t applied = hash();
    a->marchLineId = 2;
    reg.Logic();
    EXPECT_NE(hash(), applied);
    const uint64_t front = hash();
    reg.AddNoDelRole(a);
    EXPECT_NE(hash(), front);
    // Whether a role is the local player's is not battle state.
    a->SetProtagonist(true);
    a->isSame = false;
    const uint64_t parked = hash();
    // The flags go back to their other values and the hash must not move. Each machine has its own
    // local player, so hashing them would make equal battles look different.
    a->SetProtagonist(false);
    a->isSame = true;
    EXPECT_EQ(hash(), parked);
}

// The role lists are kept as a run of the hash: every way a list or the next index changes
// reaches it, so the hash kept over the old lists is never the one added after the change.
TEST(WarRoleMgrListsTest, EveryWriteToTheListsReachesTheHash) {
    // A battle of its own for each case.
    std::optional<testing::RoleWorld> world;
    WarRoleMgr* reg = nullptr;
    // Goes through the pointer at call time, so it hashes the registry of the current case's
    // world.
    const auto hash = [&](StateHasher& h) { reg->Hash(h); };
    struct Case {
        const char* what;
        std::function<void(WarRole* hero, WarRole* soldier)> write;
    } cases[] = {
        {"a new hero",
         [&](WarRole*, WarRole*) { world->Create(1002, WarRoleOwn::BlueTeam, WarRoleType::Hero); }},
        {"a new tower",
         [&](WarRole*, WarRole*) { world->Create(100, WarRoleOwn::Neutral, WarRoleType::Soldier); }},
        {"a role out of its camp", [&](WarRole* hero, WarRole*) { reg->RoleChange(hero, false); }},
        {"a role into another camp",
         [&](WarRole*, WarRole* soldier) {
             // The order matters: the role leaves its old camp's list while it still names that
             // camp, and joins the new list only once m_Own is changed.
             reg->RoleChange(soldier, false);
             soldier->m_Own = WarRoleOwn::RedTeam;
             reg->RoleChange(soldier, true);
         }},
        {"a role deleted", [&](WarRole* hero, WarRole*) { reg->DelWarRole(hero); }},
        {"a role deleted by index",
         [&](WarRole*, WarRole* soldier) { reg->DelWarRole(soldier->GetRoleIndex()); }},
        {"a role whose object goes",
         [&](WarRole*, WarRole* soldier) { Object::DestroyImmediate(soldier->RoleObject()); }},
        {"every role released", [&](WarRole*, WarRole*) { reg->ClearAllRoleMap(); }},
    };
    for (const Case& c : cases) {
        testing::LogCapture log;
        world.reset();
        world.emplace();
        // Must be taken again after each rebuild, as the previous registry went with its world.
        reg = &world->Registry();
        WarRole* hero = world->Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero);
        WarRole* soldier = world->Create(200, WarRoleOwn::BlueTeam, WarRoleType::Soldier);
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(soldier, nullptr);
        // A fatal failure inside the helper only returns from the helper; the macro ends the test
        // there.
        ASSERT_NO_FATAL_FAILURE(
            testing::ExpectWriteReachesHash(c.what, hash, [&] { c.write(hero, soldier); }));
    }
    world.reset();
}

}  // namespace
}  // namespace naval
