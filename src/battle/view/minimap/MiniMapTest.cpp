// The minimap model: ids, the hub, the controller's listeners and mapping,
// role icon rules, the rate-limited pings, team signals, role elements,
// and timed icons.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "battle/roles/testing/RoleWorld.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/testing/FakeMiniMapWindow.h"
#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

using T = MiniMapElementIconType;
using S = MiniMapElementStateType;

// Drives the minimap model end to end against a fake window and a hand-set combat clock. A test
// posts element messages on the static hub, or asks the ping manager or an element component to do
// so; the controller listens there and passes the work to the window, and the test reads the
// outcome from window.icons and window.places. The hub, the managers and the signal slot are
// shared by the whole process, so each test's traces are removed in TearDown. The plain tests
// above the fixture's first use call static functions only and clean up after themselves.
class MiniMapTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The lambda reads the member on every call, so assigning now in a test moves the clock at
        // once.
        CommonFunc::SetCombatTimeFunc([this] { return now; });
        controller.OnCreate(&window);
    }
    void TearDown() override {
        // Takes the controller's listeners off the static hub while the window it draws on still
        // exists.
        controller.Teardown();
        MiniMapCheckRoleMgr::Clear();
        // The instance is static: without this, the id entries of one test would still be found by
        // the next.
        MiniMapRoleTypeMgr::Clear();
        // The slot is static, while a test's callback may capture its own locals by reference;
        // left in place it would outlive them. The clock function below, which captures the
        // fixture, is dropped for the same reason.
        MiniMapCheckRoleMgr::SetRightUpSignal() = nullptr;
        CommonFunc::SetCombatTimeFunc(nullptr);
    }
    testing::LogCapture log;
    testing::RoleWorld world;
    testing::FakeMiniMapWindow window;
    // Declared after window, so it is destroyed first and the window pointer given to OnCreate
    // stays valid for its whole life.
    MiniMapController controller;
    int now = 0;
};

TEST(MiniMapIdTest, IdsStartAtTenThousandAndOnlyGrow) {
    const int32_t a = MiniMapController::MakeId();
    const int32_t b = MiniMapController::MakeId();
    // A lower bound and not an equality: the counter is shared, so tests run earlier in the same
    // process may already have drawn ids.
    EXPECT_GE(a, 10000);
    EXPECT_EQ(b, a + 1);
}

TEST(MiniMapHubTest, AnObserverCountsOnceAndItsLastRemovalDropsTheState) {
    std::vector<std::string> calls;
    const int owner = 0;
    const MiniMapDataObserver first{&owner, 1,
                                    [&](int32_t id, T) { calls.push_back("1:" + std::to_string(id)); }};
    // Same owner as the first observer but another number, and both are kept: the owner alone does
    // not make two observers equal.
    const MiniMapDataObserver second{&owner, 2,
                                     [&](int32_t id, T) { calls.push_back("2:" + std::to_string(id)); }};
    MiniMapMessageDispatcher::AddElementObserver(S::Destroy, first);
    MiniMapMessageDispatcher::AddElementObserver(S::Destroy, second);
    MiniMapMessageDispatcher::AddElementObserver(S::Destroy, first);
    EXPECT_EQ(MiniMapMessageDispatcher::DataObserverCount(S::Destroy), 2u);
    MiniMapMessageDispatcher::PostElementMessage(S::Destroy, 7, T::Empty);
    // Checks order as well as number: observers are called in the order they were added, and the
    // repeated add neither moves the first one nor calls it twice.
    EXPECT_EQ(calls, (std::vector<std::string>{"1:7", "2:7"}));
    MiniMapMessageDispatcher::RemoveElementObserver(S::Destroy, first);
    MiniMapMessageDispatcher::RemoveElementObserver(S::Destroy, second);
    EXPECT_FALSE(MiniMapMessageDispatcher::HasDataEntry(S::Destroy));
    // Nobody listens: the post is lost, nothing fails.
    MiniMapMessageDispatcher::PostElementMessage(S::Destroy, 8, T::Empty);
    EXPECT_EQ(calls.size(), 2u);
}

// The map's own bounds fill the minimap, whatever its corner: every corner of the sea lands on
// a corner of the minimap, and a minimap point goes back to the world point it shows.
TEST(MiniMapMappingTest, TheMapsBoundsFillTheMinimapBothWays) {
    // World x becomes minimap x and world z becomes minimap y; each is (world - origin) / size *
    // window - window / 2. For (101, 0, 53) with origin 0 that is 101 / 256 * 512 - 256 = -54 and
    // 53 / 160 * 320 - 160 = -54.
    struct Case {
        Vector3 origin;
        Vector3 world;
        Vector2 mini;
    };
    const Vector3 size{256.0f, 1.0f, 160.0f};
    const Vector2 window{512.0f, 320.0f};
    for (const Case c : {Case{{}, {0, 0, 0}, {-256, -160}}, Case{{}, {256, 0, 160}, {256, 160}},
                         Case{{}, {128, 7, 80}, {0, 0}}, Case{{}, {256, 0, 0}, {256, -160}},
                         Case{{}, {101, 0, 53}, {-54, -54}}, Case{{-128, 0, -80}, {0, 0, 0}, {0, 0}},
                         Case{{-128, 0, -80}, {128, 0, 80}, {256, 160}}}) {
        SCOPED_TRACE(std::to_string(c.world.x) + "," + std::to_string(c.world.z) + " from " +
                     std::to_string(c.origin.x));
        const Vector3 local = MiniMapController::WorldToMiniMap(c.world, c.origin, size, window);
        EXPECT_FLOAT_EQ(local.x, c.mini.x);
        EXPECT_FLOAT_EQ(local.y, c.mini.y);
        const Vector3 back = MiniMapController::MiniMapToWorld(c.mini, c.origin, size, window);
        // Only x and z are compared, since the height is lost on the way to the minimap: the row
        // with y = 7 lands on the same centre as a height of 0 would.
        EXPECT_FLOAT_EQ(back.x, c.world.x);
        EXPECT_FLOAT_EQ(back.z, c.world.z);
    }
    // A map without extent has no place for anything but the centre.
    EXPECT_EQ(MiniMapController::WorldToMiniMap({50, 0, 50}, {}, {0, 1, 0}, window).x, 0.0f);
}

TEST_F(MiniMapTest, TheControllerKeepsIconsAndMapsWorldToMinimap) {
    MiniMapMessageDispatcher::PostElementMessage(S::Create, 20001, Vector3{10.0f, 5.0f, 20.0f}, T::Owner_Hero,
                                                 false);
    ASSERT_EQ(window.icons.count(20001), 1u);
    // The map's middle (128, 80) is the minimap's centre.
    EXPECT_EQ(window.places[20001].x, -236.0f);
    // Two minimap units per world unit on both axes: (10 - 128) * 2 = -236 and (20 - 80) * 2 =
    // -120. The height of 5 plays no part.
    EXPECT_EQ(window.places[20001].y, -120.0f);
    // Local already.
    MiniMapMessageDispatcher::PostElementMessage(S::Create, 20002, Vector3{3.0f, 4.0f, 9.0f}, T::Effect1,
                                                 true);
    EXPECT_EQ(window.places[20002].x, 3.0f);
    // For a local position y is taken as it is and z is ignored, unlike a world position, whose z
    // gives the minimap's y.
    EXPECT_EQ(window.places[20002].y, 4.0f);
    MiniMapMessageDispatcher::PostElementMessage(S::Update, 20001, Vector3{1.0f, 0.0f, 2.0f});
    EXPECT_EQ(window.places[20001].x, -254.0f);
    EXPECT_EQ(window.places[20001].y, -156.0f);
    // The third argument selects the overload: a Vector3 moves the icon, a type swaps it. Both the
    // window's icon and the controller's record must follow the new type.
    MiniMapMessageDispatcher::PostElementMessage(S::Update, 20001, T::Enemy_Hero);
    EXPECT_EQ(window.icons[20001], T::Enemy_Hero);
    EXPECT_EQ(controller.TypeOf(20001), T::Enemy_Hero);
    // An unknown id's update records the type only.
    MiniMapMessageDispatcher::PostElementMessage(S::Update, 20003, T::Owner_Tower);
    EXPECT_TRUE(controller.Knows(20003));
    EXPECT_EQ(window.icons.count(20003), 0u);
    // An Empty type is recorded without an icon.
    MiniMapMessageDispatcher::PostElementMessage(S::Create, 20004, T::Empty);
    EXPECT_TRUE(controller.Knows(20004));
    EXPECT_EQ(window.icons.count(20004), 0u);
    // The id alone decides what goes: the type sent here is Empty although the element is an
    // Enemy_Hero.
    MiniMapMessageDispatcher::PostElementMessage(S::Destroy, 20001, T::Empty);
    EXPECT_FALSE(controller.Knows(20001));
    EXPECT_EQ(window.icons.count(20001), 0u);
    // Gone with its window: the hub holds none of its listeners.
    controller.Teardown();
    // TearDown calls Teardown again after this test, so a second call has to be harmless.
    EXPECT_EQ(MiniMapController::Current(), nullptr);
    EXPECT_FALSE(MiniMapMessageDispatcher::HasPlacementEntry(S::Create));
    EXPECT_FALSE(MiniMapMessageDispatcher::HasDataEntry(S::Destroy));
}

TEST_F(MiniMapTest, RoleIconsFollowUnitKindCampAndOtherType) {
    struct Case {
        int32_t unit;
        WarRoleOwn own;
        WarRoleType type;
        WarRoleOtherType other;
        T want;
    };
    // The rows for unit 100 keep the unit and kind fixed and vary the camp and the other type: an
    // occupy point has an icon for each of three camps, an ordinary one of the blue camp is
    // Enemy_Tower, and the value 2 gives Empty.
    const Case cases[] = {
        {1001, WarRoleOwn::RedTeam, WarRoleType::Hero, WarRoleOtherType::OtherType_Ordinary, T::Owner_Hero},
        {1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, WarRoleOtherType::OtherType_Ordinary, T::Enemy_Hero},
        {100, WarRoleOwn::Neutral, WarRoleType::Monster, WarRoleOtherType::OtherType_OccupyPoint,
         T::Neutral_OccupyPointTower},
        {100, WarRoleOwn::BlueTeam, WarRoleType::Monster, WarRoleOtherType::OtherType_OccupyPoint,
         T::Enemy_OccupyPointTower},
        {100, WarRoleOwn::RedTeam, WarRoleType::Monster, WarRoleOtherType::OtherType_OccupyPoint,
         T::owner_OccupyPointTower},
        {100, WarRoleOwn::BlueTeam, WarRoleType::Monster, WarRoleOtherType::OtherType_Ordinary,
         T::Enemy_Tower},
        {100, WarRoleOwn::BlueTeam, WarRoleType::Monster, static_cast<WarRoleOtherType>(2), T::Empty},
        {300, WarRoleOwn::Neutral, WarRoleType::Monster, WarRoleOtherType::OtherType_Ordinary,
         T::Neutral_Monster},
    };
    MiniMapRoleTypeMgr& types = MiniMapRoleTypeMgr::GetInstance();
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.unit) + " camp " + std::to_string(static_cast<int>(c.own)));
        WarRole* role = world.Create(c.unit, c.own, c.type, {FInt(x += 5), FInt(5)}, -1, false, c.other);
        ASSERT_NE(role, nullptr);
        // Takes the role's registry index and returns a new element id. The same call files the id
        // with the type manager, which is why the lookups below find it.
        const int32_t id = MiniMapCheckRoleMgr::GetInstance().AddSignal(role->GetRoleIndex());
        // Red is the local camp here. Neutral roles also pass false yet expect neutral icons, so
        // false by itself does not mean enemy.
        EXPECT_EQ(types.GetIconTyoe(id, c.own == WarRoleOwn::RedTeam), c.want);
        EXPECT_EQ(types.GetRoleIndex(id), role->GetRoleIndex());
    }
    EXPECT_EQ(types.GetIconTyoe(-1, true), T::Empty);
    EXPECT_EQ(types.GetIconTyoe(999999, true), T::Empty);
    EXPECT_EQ(types.GetRoleOwn(999999), WarRoleOwn::Neutral);
    // No role has this index, so no element is made; the -1 returned is the id that GetIconTyoe
    // answered with Empty above.
    EXPECT_EQ(MiniMapCheckRoleMgr::GetInstance().AddSignal(4242), kNoMiniMapElement);
}

TEST_F(MiniMapTest, HurtBuildingPingsAreLimitedToOnePerIntervalAndTheirIdsAreUsedUp) {
    MiniMapCheckRoleMgr& pings = MiniMapCheckRoleMgr::GetInstance();
    // Draws the id before asking for the ping, so a refused ping has used one up too; the again ==
    // swallowed + 1 check relies on this.
    const auto ping = [&] {
        const int32_t id = MiniMapController::MakeId();
        pings.AddSignal(id, Vector3{}, T::Effect2, true, false);
        return id;
    };
    now = 1000;
    const int32_t first = ping();
    EXPECT_EQ(window.icons.count(first), 1u);
    now = 20000;
    // The real window re-arms the manager in every Update; the fake one does not, so the test does
    // it by hand.
    pings.ReArm();
    const int32_t swallowed = ping();
    EXPECT_EQ(window.icons.count(swallowed), 0u);
    // 30000 after the first ping but only 11000 after the refused one. A gap of 19000 was refused
    // above, so passing here shows that the interval runs from the last ping shown, not the last
    // one asked for.
    now = 31000;
    pings.ReArm();
    const int32_t again = ping();
    EXPECT_EQ(window.icons.count(again), 1u);
    EXPECT_EQ(again, swallowed + 1);
    // Unlimited pings pass whatever the limiter says.
    const int32_t free = MiniMapController::MakeId();
    // No ReArm since the last limited ping, and the clock has not moved either: the fourth
    // argument, false, bypasses the limiter.
    pings.AddSignal(free, Vector3{}, T::Effect1, false, false);
    EXPECT_EQ(window.icons.count(free), 1u);
}

TEST_F(MiniMapTest, ATeamSignalShowsOnlyForTheOwnCamp) {
    std::vector<std::pair<int32_t, int32_t>> prompts;
    MiniMapCheckRoleMgr::SetRightUpSignal() = [&](int32_t s, int32_t p) { prompts.emplace_back(s, p); };
    ASSERT_NE(world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt(2)}, 16), nullptr);
    ASSERT_NE(world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(4), FInt(4)}, 17), nullptr);
    const size_t before = window.icons.size();
    MiniMapCheckRoleMgr::GetInstance().AddSignal(1, 17);
    // No role was created for player 99; it is ignored just like player 17 of the other camp, with
    // neither icon nor prompt.
    MiniMapCheckRoleMgr::GetInstance().AddSignal(1, 99);
    EXPECT_EQ(window.icons.size(), before);
    EXPECT_TRUE(prompts.empty());
    MiniMapCheckRoleMgr::GetInstance().AddSignal(2, 16);
    EXPECT_EQ(window.icons.size(), before + 1);
    // The test is not told the new icon's id, but ids only grow, so the newest icon has the
    // largest key.
    EXPECT_EQ(window.icons.rbegin()->second, T::Effect1);
    EXPECT_EQ(prompts, (std::vector<std::pair<int32_t, int32_t>>{{2, 16}}));
}

TEST_F(MiniMapTest, ARoleElementComesAndGoesWithItsComponent) {
    WarRole* enemy = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(6)});
    ASSERT_NE(enemy, nullptr);
    GameObject* go = GameObject::Create("element");
    auto* element = go->AddComponent<MiniMapElement>();
    element->Init(1001, false, enemy);
    const int32_t id = element->id;
    EXPECT_EQ(window.icons[id], T::Enemy_Hero);
    // Init makes the icon at once, but its place comes only with a frame; a step of 0 runs one
    // without advancing time.
    world.engine->Tick(0.0f);
    // Uses count because operator[] would insert the very entry being looked for.
    EXPECT_EQ(window.places.count(id), 1u);
    // Out of sight and back: the same id, a fresh icon placed on the next frame.
    element->SetEnabled(false);
    EXPECT_EQ(window.icons.count(id), 0u);
    element->SetEnabled(true);
    EXPECT_EQ(window.icons.count(id), 1u);
    EXPECT_EQ(window.places.count(id), 0u);
    world.engine->Tick(0.0f);
    EXPECT_EQ(window.places.count(id), 1u);
    // Destroying the object takes its icon away immediately, with no further frame needed.
    Object::DestroyImmediate(go);
    EXPECT_EQ(window.icons.count(id), 0u);
}

// Frames nobody sees place no icon; the first one seen places it where its role is then.
TEST_F(MiniMapTest, AnIconIsPlacedOnlyInFramesThatAreSeen) {
    WarRole* enemy = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(6), FInt(6)});
    ASSERT_NE(enemy, nullptr);
    GameObject* go = GameObject::Create("element");
    auto* element = go->AddComponent<MiniMapElement>();
    element->Init(1001, false, enemy);
    const int32_t id = element->id;
    world.engine->SetFramesSeen(false);
    world.engine->Tick(0.0f);
    // A second unseen frame shows that the placement waits for a seen one and is not merely a
    // frame late.
    world.engine->Tick(0.0f);
    EXPECT_EQ(window.places.count(id), 0u);
    world.engine->SetFramesSeen(true);
    world.engine->Tick(0.0f);
    EXPECT_EQ(window.places.count(id), 1u);
    Object::DestroyImmediate(go);
}

TEST_F(MiniMapTest, APingEndsOnTheCombatClockAndWaitsWhileItStands) {
    GameObject* go = GameObject::Create("ping");
    auto* effect = go->AddComponent<MiniMapEffect>();
    // The component and the signal below must share this id, as the effect removes the icon by it
    // when its time is up.
    effect->m_Id = MiniMapController::MakeId();
    MiniMapCheckRoleMgr::GetInstance().AddSignal(effect->m_Id, Vector3{}, T::Effect1, false, false);
    now = 500;
    // Started at 500 for 3000, the ping ends at 3500: it is still there at 3499 and gone at
    // exactly 3500. The two ticks add only 0.2 of engine time, so it is now that ends it.
    effect->SetTime(3000, true);
    now = 3499;
    world.engine->Tick(0.1f);
    EXPECT_EQ(window.icons.count(effect->m_Id), 1u);
    now = 3500;
    world.engine->Tick(0.1f);
    EXPECT_EQ(window.icons.count(effect->m_Id), 0u);
    // A lifetime of 0 or less keeps an icon that never had one for ever.
    GameObject* pin = GameObject::Create("pin");
    auto* forever = pin->AddComponent<MiniMapElementBase>();
    forever->SetTime(0, true);
    EXPECT_TRUE(forever->bforever);
    Object::DestroyImmediate(go);
    Object::DestroyImmediate(pin);
}

}  // namespace
}  // namespace naval
