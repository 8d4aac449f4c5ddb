// The sample sea map headless: lane waves of both camps spawn and walk their
// lanes, a hero's order past an island is routed round it, a hero's walk
// through grass, a shoal and a transfer point raises its zone events, and two
// runs give the same per-frame hashes. On the archipelago and the storm sea,
// orders past the rocks in the lanes go round them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "battle/space/BattleMapSetUp.h"
#include "battle/space/ISoldierFactory.h"
#include "battle/space/IZoneRole.h"
#include "battle/space/MAStar_Dll.h"
#include "battle/space/MapInfoMgr.h"
#include "battle/space/MapPathDate.h"
#include "battle/space/MapWalls.h"
#include "battle/space/PathL.h"
#include "battle/space/PlayPosDetection.h"
#include "battle/space/RoleMarch.h"
#include "battle/space/RoleMarchPathCheck.h"
#include "battle/space/SpaceStateHash.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/space/ZoneSetUp.h"
#include "foundation/CommonFunc.h"
#include "foundation/Constant.h"
#include "foundation/tables/TeamCreatePointItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

const FInt kDt = FInt::One / FInt(30);

// A role of the scenario: moves straight at its steering point each frame.
class SimRole : public IZoneRole, public IMoveControl {
  public:
    SimRole(int index, WarRoleOwn own, Vector2d pos, int lane)
        : index_(index), own_(own), pos_(pos), lane_(lane) {
        check_.Init(this);
        detection.ConnectRegistries();
    }
    // IZoneRole
    Vector2d GetPoint2d() const override { return pos_; }
    WarRoleOwn GetOwn() const override { return own_; }
    int GetMarchLineId() const override { return lane_; }
    RoleMarchPathCheck* GetMarchPathCheck() override { return lane_ > 0 ? &check_ : nullptr; }
    int GetRoleIndex() const override { return index_; }
    bool bMarchPath() const override { return ordered_; }
    void SetMarthNextPos(Vector2d next) override { laneTarget_ = next; }
    void SetMarthNowID(const std::string& id) override { nowId = id; }
    // IMoveControl
    FInt endReachedDistance2d() const override { return FInt::One; }
    void setStartMove(bool m) override { moving_ = m; }
    void setTargetReached(bool r) override { reached = r; }
    void OnDistanceTooSmall() override {}
    PathL* GetPathLObj() override { return &path_; }

    bool Order(Vector2d target) {
        ordered_ = true;
        path_.Clear();
        moving_ = PathL::GetPath(this, pos_, target);
        return moving_;
    }
    void StartLane() { laneTarget_ = MapInfoMgr::GetInstance().GetNextMarchPathPos(this, true, lane_); }

    void Tick(FInt speed) {
        detection.MovePosDetection(this);
        Vector2d target = pos_;
        if (ordered_) {
            if (!moving_ || path_.bArrive()) return;
            target = path_.GetNextPosition2d();
            if (Vector2d::Distance(pos_, target) <= endReachedDistance2d()) {
                path_.AddAlreadyGo();
                if (path_.bArrive()) {
                    reached = true;
                    return;
                }
                target = path_.GetNextPosition2d();
            }
        } else {
            target = laneTarget_;
        }
        const Vector2d d = target - pos_;
        const FInt step = speed * kDt;
        if (d.magnitude() <= step)
            pos_ = target;
        else
            pos_ = pos_ + d.normalized() * step;
    }
    uint64_t Hash(uint64_t h) const {
        h = SpaceStateHash::Mix(h, static_cast<uint64_t>(pos_.x.RawValue()));
        h = SpaceStateHash::Mix(h, static_cast<uint64_t>(pos_.y.RawValue()));
        h = SpaceStateHash::Mix(h, static_cast<uint64_t>(detection.OldType()));
        return SpaceStateHash::Mix(h, static_cast<uint64_t>(detection.OldSState()));
    }
    void Place(Vector2d p) { pos_ = p; }

    PlayPosDetection detection;
    std::string nowId;
    bool reached = false;
    const PathL& Path() const { return path_; }

  private:
    int index_;
    WarRoleOwn own_;
    Vector2d pos_;
    int lane_;
    RoleMarchPathCheck check_;
    PathL path_;
    Vector2d laneTarget_;
    bool ordered_ = false;
    bool moving_ = false;
};

struct Spawned {
    int time;
    WarRoleOwn own;
    int lane;
};

// The battle of a war level (by default level 1 on "SeaMap") without the role system: lane
// soldiers and heroes are SimRoles.
class Battle : public ISoldierFactory {
  public:
    explicit Battle(const std::string& mapName = "SeaMap", int level = 1) {
        Constant::WarlevelId = level;
        CommonFunc::SetCombatTimeFunc([this] { return now; });
        ok = InitBattleMap(mapName, this);
        walls = TRoleMirrorMgr::GetInstance().Walls() != nullptr;
    }
    ~Battle() override {
        ReleaseBattleMap();
        ClearBattleMap();
        MAStar_Dll::Reset();
        CommonFunc::SetCombatTimeFunc({});
    }
    int CreatSoldier(WarRoleOwn own, int lane, int, int, const Vector3d& pos, const Vector3d&) override {
        auto r = std::make_unique<SimRole>(static_cast<int>(roles.size()), own, Vector2d(pos.x, pos.z), lane);
        r->StartLane();
        spawned.push_back({now, own, lane});
        roles.push_back(std::move(r));
        return static_cast<int>(roles.size()) - 1;
    }
    SimRole& AddHero(Vector2d at) {
        roles.push_back(
            std::make_unique<SimRole>(static_cast<int>(roles.size()), WarRoleOwn::RedTeam, at, 0));
        return *roles.back();
    }
    uint64_t Step() {
        ++step;
        now = (kDt * FInt(1000) * FInt(step)).ToInt();
        for (auto& r : roles) r->Tick(FInt(6));
        RoleMarch::GetInstance().Logic();
        uint64_t h = SpaceStateHash::Seed;
        for (const auto& r : roles) h = r->Hash(h);
        h = RoleMarch::GetInstance().StateHash(h);
        return SpaceStateHash::Mix(h, static_cast<uint64_t>(now));
    }

    bool ok = false;
    bool walls = false;
    int now = 0;
    int step = 0;
    std::vector<std::unique_ptr<SimRole>> roles;
    std::vector<Spawned> spawned;
};

Vector2d Cell(int x, int z) {
    return MapInfoMgr::GetInstance().GetVector2dByPoint(Point(x, z));
}

class MapScenarioTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        const char* src = std::getenv("NAVAL_SOURCE_DIR");
        engine_ = new Engine(EngineConfig{std::filesystem::path(src ? src : ".") / "data", {}, nullptr});
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }
    static Engine* engine_;
};
Engine* MapScenarioTest::engine_ = nullptr;

TEST_F(MapScenarioTest, LaneWavesSpawnOnTimeAndWalkTheirLanes) {
    Battle b;
    ASSERT_TRUE(b.ok);
    const int t0 = b.now;
    while (b.now < 50000) b.Step();
    (void)t0;
    ASSERT_FALSE(b.spawned.empty());
    // The first soldiers of every lane and camp at the first step at 30 s.
    int firstStep = 0;
    while ((kDt * FInt(1000) * FInt(firstStep)).ToInt() < 30000) ++firstStep;
    const int first = (kDt * FInt(1000) * FInt(firstStep)).ToInt();
    int atFirst = 0;
    for (const Spawned& s : b.spawned) atFirst += s.time == first;
    EXPECT_EQ(atFirst, 6);
    for (int lane = 1; lane <= 3; ++lane)
        for (WarRoleOwn own : {WarRoleOwn::RedTeam, WarRoleOwn::BlueTeam}) {
            int n = 0;
            for (const Spawned& s : b.spawned) n += s.lane == lane && s.own == own;
            EXPECT_EQ(n, 8) << "lane " << lane;
        }
    // 20 s after spawning, soldiers have passed lane points in their camp's direction.
    for (const auto& r : b.roles) {
        if (r->GetMarchLineId() == 0) continue;
        ASSERT_FALSE(r->nowId.empty())
            << r->GetRoleIndex() << " own " << static_cast<int>(r->GetOwn()) << " lane "
            << r->GetMarchLineId() << " at " << r->GetPoint2d().ToString() << " cell "
            << MapInfoMgr::GetInstance().GetPoint(r->GetPoint2d()).ToString();
        const int point = std::stoi(r->nowId.substr(r->nowId.find('_') + 1));
        const int lanePoints =
            static_cast<int>(MapInfoMgr::GetInstance().GetMarchLanes().at(r->GetMarchLineId()).size());
        if (r->GetOwn() == WarRoleOwn::RedTeam)
            EXPECT_GT(point, 3) << r->nowId;
        else
            EXPECT_LT(point, lanePoints - 2) << r->nowId;
        EXPECT_NE(MapInfoMgr::GetInstance().GetPointType(r->GetPoint2d()), GridType::NotWalk);
    }
}

TEST_F(MapScenarioTest, HeroOrderPastAnIslandIsRoutedRoundIt) {
    Battle b;
    ASSERT_TRUE(b.ok);
    ASSERT_TRUE(b.walls);
    SimRole& hero = b.AddHero(Cell(30, 50));
    const Vector2d target = Cell(51, 50);
    ASSERT_FALSE(PathL::CheckMapCollider2D(hero.GetPoint2d(), target));  // the island is in the way
    ASSERT_TRUE(hero.Order(target));
    EXPECT_GT(hero.Path().Route().size(), 20u);
    const std::vector<Point> route(hero.Path().Route().begin(), hero.Path().Route().end());
    const MapInfoMgr& map = MapInfoMgr::GetInstance();
    for (Point c : route) EXPECT_NE(map.GetPointType(c), GridType::NotWalk) << c.ToString();
    // Steering on within reach of a point cuts cell corners, never the island:
    // every position lies in a free cell or beside a route cell.
    const auto besideRoute = [&](Point p) {
        for (Point c : route)
            if (std::abs(c.X - p.X) <= 1 && std::abs(c.Y - p.Y) <= 1) return true;
        return false;
    };
    int frames = 0;
    while (!hero.reached && frames++ < 30 * 30) {
        b.Step();
        const Point at = map.GetPoint(hero.GetPoint2d());
        EXPECT_TRUE(map.GetPointType(at) != GridType::NotWalk || besideRoute(at)) << at.ToString();
    }
    EXPECT_TRUE(hero.reached);
    EXPECT_LE(Vector2d::Distance(hero.GetPoint2d(), target), FInt::One);
}

// Every soldier lane of the archipelago and the storm sea has a rock on the straight line between
// two of its points. A ship ordered from the one point to the next is routed round the rock by the
// search and reaches the far point, never off its route into the rock (steering on within reach
// of a point cuts cell corners: every position is in a free cell or beside a route cell); the same
// order again is answered from the path cache with the same route.
TEST_F(MapScenarioTest, OrdersPastTheRocksInTheLanesAreRoutedRoundThem) {
    struct Level {
        const char* map;
        int level;
    };
    for (const Level& l : {Level{"IslesMap", 3}, Level{"StormMap", 4}}) {
        Battle b(l.map, l.level);
        ASSERT_TRUE(b.ok) << l.map;
        ASSERT_TRUE(b.walls) << l.map;
        const MapInfoMgr& map = MapInfoMgr::GetInstance();
        std::set<int> lanesWithARock;
        for (const auto& [lane, points] : map.GetMarchLanes()) {
            for (size_t i = 0; i + 1 < points.size(); ++i) {
                const Vector2d* from = map.LanePoint(lane, points[i]);
                const Vector2d* to = map.LanePoint(lane, points[i + 1]);
                ASSERT_TRUE(from != nullptr && to != nullptr);
                if (PathL::CheckMapCollider2D(*from, *to)) continue;
                const std::string where = std::string(l.map) + " lane " + std::to_string(lane) + " point " +
                                          std::to_string(points[i]);
                lanesWithARock.insert(lane);
                const Point s = map.GetPoint(*from), e = map.GetPoint(*to);
                MapPathDate* cache = map.pCurrMapPathDate;
                ASSERT_NE(cache, nullptr);
                ASSERT_EQ(cache->Find(s, e), nullptr) << where;
                SimRole& ship = b.AddHero(*from);
                ASSERT_TRUE(ship.Order(*to)) << where;
                const std::vector<Point> route(ship.Path().Route().begin(), ship.Path().Route().end());
                EXPECT_GT(route.size(), 2u) << where;  // not the straight line
                for (Point c : route) EXPECT_NE(map.GetPointType(c), GridType::NotWalk) << where << c.ToString();
                ASSERT_NE(cache->Find(s, e), nullptr) << where;
                const auto besideRoute = [&](Point p) {
                    for (Point c : route)
                        if (std::abs(c.X - p.X) <= 1 && std::abs(c.Y - p.Y) <= 1) return true;
                    return false;
                };
                int frames = 0;
                while (!ship.reached && frames++ < 20 * 30) {
                    b.Step();
                    const Point at = map.GetPoint(ship.GetPoint2d());
                    ASSERT_TRUE(map.GetPointType(at) != GridType::NotWalk || besideRoute(at)) << where << at.ToString();
                }
                EXPECT_TRUE(ship.reached) << where;
                EXPECT_LE(Vector2d::Distance(ship.GetPoint2d(), *to), FInt::One) << where;
                // The same order once more: the cache's route, not a new search.
                SimRole& next = b.AddHero(*from);
                ASSERT_TRUE(next.Order(*to)) << where;
                EXPECT_EQ(std::vector<Point>(next.Path().Route().begin(), next.Path().Route().end()), route)
                    << where;
            }
        }
        for (const int lane : {1, 2, 3}) EXPECT_EQ(lanesWithARock.count(lane), 1u) << l.map << " lane " << lane;
    }
}

TEST_F(MapScenarioTest, ZoneEventsOfAHeroWalk) {
    Battle b;
    ASSERT_TRUE(b.ok);
    SimRole& hero = b.AddHero(Cell(10, 33));
    std::vector<std::string> events;
    hero.detection.m_pEnterGrassFunc = [&](IZoneRole* r) {
        events.push_back("grass enter " +
                         std::to_string(MapInfoMgr::GetInstance().GetGridID(r->GetPoint2d())));
    };
    hero.detection.m_pExitGrassFunc = [&](IZoneRole*, Vector2d old) {
        events.push_back("grass exit " + std::to_string(MapInfoMgr::GetInstance().GetGridID(old)));
    };
    ::naval::testing::LogCapture log;
    // Scripted straight legs through cell centres at 6 units/s.
    const Point legs[] = {{22, 33}, {22, 17}, {38, 17}, {38, 5}, {24, 5}};
    hero.Order(hero.GetPoint2d());  // under orders: lanes raise nothing
    for (Point leg : legs) {
        const Vector2d to = Cell(leg.X, leg.Y);
        while (hero.GetPoint2d() != to) {
            const Vector2d d = to - hero.GetPoint2d();
            const FInt step = FInt(6) * kDt;
            hero.Place(d.magnitude() <= step ? to : hero.GetPoint2d() + d.normalized() * step);
            hero.detection.MovePosDetection(&hero);
        }
    }
    for (const auto& m : log.Messages())
        if (m.find("编号") != std::string::npos) events.push_back(m);
    const std::vector<std::string> want = {"grass enter 1", "grass exit 1", "进入浅滩，编号：1",
                                           "出浅滩，编号：1", "进入传送点，编号：1"};
    EXPECT_EQ(events, want);
}

TEST_F(MapScenarioTest, AMapThatDoesNotLoadStopsTheSetUp) {
    ::naval::testing::LogCapture log;
    EXPECT_FALSE(InitBattleMap("NoSuchSea", nullptr));
    EXPECT_TRUE(log.Has(LogType::Error, "battle set-up stops: the grid of map \"NoSuchSea\""));
    EXPECT_TRUE(RoleMarch::GetInstance().Spawners().empty());
    ClearBattleMap();
}

TEST_F(MapScenarioTest, TwoRunsGiveTheSameFrameHashes) {
    std::vector<uint64_t> runs[2];
    for (auto& hashes : runs) {
        Battle b;
        ASSERT_TRUE(b.ok);
        SimRole& hero = b.AddHero(Cell(30, 50));
        hero.Order(Cell(51, 50));
        while (b.now < 40000) hashes.push_back(b.Step());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0].front(), runs[0].back());
}

}  // namespace
}  // namespace naval
