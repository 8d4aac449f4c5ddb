// Capture points on rows of their own (war level 9): presence and progress,
// contested points, captures and the functions they make, tower points and
// their towers, and the rows that must not break a battle.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeModule.h"
#include "battle/common/Global.h"
#include "battle/common/StateHasher.h"
#include "battle/economy/CurrencyManager.h"
#include "battle/economy/MyCurrencyClass.h"
#include "battle/objects/capture/OccupyFunctions.h"
#include "battle/objects/capture/OccupyPointMgr.h"
#include "battle/objects/capture/OccupyPoint_CD.h"
#include "battle/objects/capture/OccupyPoint_Tower.h"
#include "battle/objects/capture/testing/CaptureTestTables.h"
#include "battle/roles/testing/RoleWorld.h"
#include "battle/space/BodyBehaviour.h"
#include "foundation/Constant.h"
#include "foundation/OccupyMessage.h"
#include "foundation/tables/AttributeTarget.h"
#include "foundation/tables/OccupyFunctionTableItem.h"
#include "foundation/tables/OccupyPointTableItem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/TestSupport.h"

namespace naval {
namespace {

[[maybe_unused]] const auto* const kTables =
    ::testing::AddGlobalTestEnvironment(new testing::CaptureTestTables);

using PD = ProgressDirection;

struct RecordingView final : IOccupyPointView {
    void PointPlaced(int32_t p, Transform*, FInt) override { calls.push_back("placed " + std::to_string(p)); }
    void PointCaptured(int32_t p, WarRoleOwn o, Transform*) override {
        calls.push_back("captured " + std::to_string(p) + " by " + std::to_string(static_cast<int>(o)));
    }
    void CreatEffect(Transform*, int32_t id) override { calls.push_back("effect " + std::to_string(id)); }
    void TowerKilled(WarRole*, WarRole*, bool wasNeutral) override {
        calls.push_back(std::string("tower killed") + (wasNeutral ? " neutral" : ""));
    }
    std::vector<std::string> calls;
};

struct RecordingWorld final : IOccupyPointWorld {
    int32_t CreatEyes(Vector2d, WarRoleOwn own, int32_t durationMs, FInt range) override {
        eyes.push_back({++last, own, durationMs, range});
        return last;
    }
    void DeleEyes(int32_t index) override { deleted.push_back(index); }
    struct Eye {
        int32_t index;
        WarRoleOwn own;
        int32_t duration;
        FInt range;
    };
    int32_t last = 0;
    std::vector<Eye> eyes;
    std::vector<int32_t> deleted;
};

class CaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Constant::WarlevelId = 9;
        IOccupyPointView::Install(&view);
        IOccupyPointWorld::Install(&eyes);
        Global::SetCombatTime(0);
        OccupyPointMgr::GetInstance().Init(nullptr);
    }
    void TearDown() override {
        OccupyPointMgr::Clear();
        IOccupyPointView::Install(nullptr);
        IOccupyPointWorld::Install(nullptr);
        Constant::WarlevelId = 1;
        Global::SetCombatTime(0);
    }
    OccupyPointMgr& Mgr() { return OccupyPointMgr::GetInstance(); }
    OccupyPoint_CD& Progress(int32_t index) {
        return *dynamic_cast<OccupyPoint_CD*>(Mgr().GetPointByIndex(index));
    }
    OccupyPoint_Tower& Tower(int32_t index) {
        return *dynamic_cast<OccupyPoint_Tower*>(Mgr().GetPointByIndex(index));
    }
    // One logic step: the clock, then the points and their functions.
    void Step() {
        ++step_;
        Global::SetCombatTime(step_);
        Mgr().Logic();
    }
    // One tick of a point, whatever its interval.
    static void Tick(OccupyPoint_CD& p) {
        p.m_nCurTime = Global::CombatTime - p.LogicTime - 1;
        p.Logic();
    }
    // The point's last tick of a capture by `by`, a hero of that camp standing inside.
    static void Capture(OccupyPoint_CD& p, WarRoleOwn by) {
        p.m_RoleRedList.clear();
        p.m_RoleBlueList.clear();
        (by == WarRoleOwn::RedTeam ? p.m_RoleRedList : p.m_RoleBlueList).push_back(1);
        p.oldPD = p.NowPD = by == WarRoleOwn::RedTeam ? PD::R_B : PD::B_R;
        p._progress = 99;
        Tick(p);
    }
    std::vector<int32_t> FunctionTypes(int32_t point) {
        std::vector<int32_t> out;
        if (const auto* list = Mgr().Functions().GetFuncList(point))
            for (const auto& f : *list)
                out.push_back(f->pOccupyFunction ? f->pOccupyFunction->E_Function_Type : 0);
        return out;
    }

    testing::LogCapture log;
    testing::RoleWorld world;
    RecordingView view;
    RecordingWorld eyes;
    uint32_t step_ = 0;
};

TEST_F(CaptureTest, BuildsTheLevelsPointsAndSkipsTheRowsThatCannotBeOne) {
    std::vector<int32_t> indices;
    for (const auto& [index, point] : Mgr().Points()) indices.push_back(index);
    // 904 is of no kind; the second 905 is skipped with an error naming it.
    EXPECT_EQ(indices, (std::vector<int32_t>{901, 902, 903, 905, 906, 907, 908}));
    EXPECT_TRUE(log.Has(LogType::Error, "point index 905 twice"));
    // The first 905 keeps its own position.
    EXPECT_EQ(Mgr().GetPointByIndex(905)->GetPoint(), Vector3d(100, 0, 20));
    // A point without a scene object stays inert rather than failing.
    const OccupyPointBase* inert = Mgr().GetPointByIndex(906);
    EXPECT_EQ(inert->Obj, nullptr);
    EXPECT_EQ(inert->m_Body, nullptr);
    EXPECT_EQ(inert->GetPoint(), Vector3d::zero);
    const OccupyPointBase& p = Progress(901);
    ASSERT_NE(p.m_triggerBody, nullptr);
    EXPECT_EQ(p.m_triggerBody->Radius, FInt(4));
    EXPECT_EQ(p.GetPoint(), Vector3d(20, 0, 20));
    // Tower points have no circle.
    EXPECT_EQ(Tower(903).m_triggerBody, nullptr);
    EXPECT_EQ(Progress(901).LogicTime, 100);
    EXPECT_EQ(Progress(902).LogicTime, 0);
}

TEST_F(CaptureTest, ATickNeedsMoreThanItsIntervalOnTheCombatClock) {
    // 10000 ms of need time: a tick every 100 ms, so (three steps making exactly 100 ms) every
    // fourth step, and 100 ticks take a lone camp from neutral to owner.
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(20), FInt(20)});
    ASSERT_NE(red, nullptr);
    OccupyPoint_CD& p = Progress(901);
    p.RoleEnter(red->RoleObject());
    std::vector<uint32_t> ticks;
    int32_t last = p.progress();
    for (int i = 0; i < 12; ++i) {
        Step();
        if (p.progress() != last) ticks.push_back(step_);
        last = p.progress();
    }
    EXPECT_EQ(ticks, (std::vector<uint32_t>{4, 8, 12}));
    EXPECT_EQ(p.oldPD, PD::R_B);
    while (p.GetNowOwn() == WarRoleOwn::Neutral && step_ < 1000) Step();
    EXPECT_EQ(step_, 400u);
    EXPECT_EQ(p.progress(), 0);
    EXPECT_EQ(p.GetNowOwn(), WarRoleOwn::RedTeam);
    // The capture empties the lists: the hero is reported again by the next distance pass.
    EXPECT_TRUE(p.m_RoleRedList.empty());
}

TEST_F(CaptureTest, ProgressFollowsWhoStandsInside) {
    struct Case {
        const char* name;
        WarRoleOwn own;
        int32_t progress;
        PD oldPD;
        int red, blue, ticks;
        int32_t wantProgress;
        PD wantPD;
    };
    const Case cases[] = {
        {"red's 60 is pushed back by blue, then blue rises", WarRoleOwn::Neutral, 60, PD::R_B, 0, 1, 65, 5,
         PD::B_R},
        {"an owner alone wears blue's 40 away", WarRoleOwn::RedTeam, 40, PD::B_R, 1, 0, 45, 0, PD::Null},
        {"nobody in an owned point: the attacker's part shrinks", WarRoleOwn::BlueTeam, 30, PD::R_B, 0, 0, 10,
         20, PD::R_B},
        {"both inside a neutral point: no change", WarRoleOwn::Neutral, 30, PD::R_B, 1, 1, 10, 30, PD::R_B},
        {"both inside an owned point: no change", WarRoleOwn::RedTeam, 30, PD::B_R, 2, 1, 10, 30, PD::B_R},
        {"an empty neutral point stays at 0", WarRoleOwn::Neutral, 0, PD::Null, 0, 0, 10, 0, PD::Null},
        {"an empty neutral point loses its progress", WarRoleOwn::Neutral, 5, PD::B_R, 0, 0, 10, 0, PD::Null},
        {"the owner's own progress does not decay", WarRoleOwn::RedTeam, 0, PD::Null, 1, 0, 10, 0, PD::Null},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OccupyPoint_CD& p = Progress(902);
        p.own = c.own;
        p._progress = c.progress;
        p.oldPD = p.NowPD = c.oldPD;
        p.m_RoleRedList.assign(static_cast<size_t>(c.red), 1);
        p.m_RoleBlueList.assign(static_cast<size_t>(c.blue), 2);
        for (int i = 0; i < c.ticks; ++i) Tick(p);
        EXPECT_EQ(p.progress(), c.wantProgress);
        EXPECT_EQ(p.oldPD, c.wantPD);
        EXPECT_EQ(p.GetNowOwn(), c.own);
    }
}

TEST_F(CaptureTest, ACaptureMakesTheFunctionsAndTheNextRemakesThemInPlace) {
    OccupyPoint_CD& p = Progress(901);
    // Nothing before the first capture.
    EXPECT_EQ(Mgr().Functions().GetFuncList(901), nullptr);
    p.m_RoleRedList = {1};
    p.oldPD = p.NowPD = PD::R_B;
    p._progress = 99;
    Tick(p);
    EXPECT_EQ(p.GetNowOwn(), WarRoleOwn::RedTeam);
    EXPECT_EQ(FunctionTypes(901), (std::vector<int32_t>{100, 103, 104}));
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"placed 901", "placed 902", "placed 905", "placed 906", "placed 907",
                                        "placed 908", "captured 901 by 0", "effect 1007"}));
    const OccupyFunctionBase* first = (*Mgr().Functions().GetFuncList(901))[0]->pOccupyFunction.get();

    view.calls.clear();
    p.m_RoleBlueList = {2};
    p.oldPD = p.NowPD = PD::B_R;
    p._progress = 99;
    Tick(p);
    EXPECT_EQ(p.GetNowOwn(), WarRoleOwn::BlueTeam);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"captured 901 by 1", "effect 1008"}));
    // Released and made again for blue, in the same factories.
    EXPECT_EQ(FunctionTypes(901), (std::vector<int32_t>{100, 103, 104}));
    EXPECT_EQ((*Mgr().Functions().GetFuncList(901))[0]->pOccupyFunction.get(), first);
    const auto* ship = dynamic_cast<const OccupyFunction_ChangeShip*>(
        (*Mgr().Functions().GetFuncList(901))[2]->pOccupyFunction.get());
    ASSERT_NE(ship, nullptr);
    EXPECT_TRUE(ship->bCanChange);
}

TEST_F(CaptureTest, AShipChangeNeedsTheOwnersPointWithThePermission) {
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(20), FInt(20)});
    ASSERT_NE(red, nullptr);
    OccupyPoint_CD& p = Progress(901);
    p.RoleEnter(red->RoleObject());
    EXPECT_FALSE(Mgr().BInOccupyPointAndCanChangeShip(*red));
    p.oldPD = p.NowPD = PD::R_B;
    p._progress = 99;
    Tick(p);
    // After the capture the hero is reported again, now into a point that holds the permission.
    p.RoleEnter(red->RoleObject());
    EXPECT_TRUE(red->bInOccupyPoint);
    EXPECT_TRUE(Mgr().BInOccupyPointAndCanChangeShip(*red));
    p.RoleLeave(red->RoleObject());
    EXPECT_FALSE(red->bInOccupyPoint);
    EXPECT_FALSE(Mgr().BInOccupyPointAndCanChangeShip(*red));
}

TEST_F(CaptureTest, GoldIsPaidFromTheLateSalaryOnToTheOwnersLivingHeroes) {
    GameObject* host = GameObject::Create("Currency");
    CurrencyManager* currency = host->AddComponent<CurrencyManager>();
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(2), FInt(2)});
    WarRole* blue = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(4), FInt(4)});
    ASSERT_TRUE(red && blue && red->MyCurrency && blue->MyCurrency);
    OccupyPoint_CD& p = Progress(902);
    Capture(p, WarRoleOwn::RedTeam);
    ASSERT_EQ(p.GetNowOwn(), WarRoleOwn::RedTeam);
    std::vector<uint32_t> paid;
    int32_t before = red->MyCurrency->SamplingCoin_5s;
    // Nothing before the salaries start.
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_EQ(red->MyCurrency->SamplingCoin_5s, before);
    currency->SalaryStart = true;
    // The late salary (30 s) plus one second; then once a second.
    while (step_ < 960) {
        Step();
        if (red->MyCurrency->SamplingCoin_5s != before) paid.push_back(Global::CombatTime);
        before = red->MyCurrency->SamplingCoin_5s;
    }
    EXPECT_EQ(paid, (std::vector<uint32_t>{31000, 32000}));
    EXPECT_EQ(red->MyCurrency->SamplingCoin_5s % 5, 0);
    EXPECT_EQ(blue->MyCurrency->SamplingCoin_5s, 0);
    Object::DestroyImmediate(host);
}

TEST_F(CaptureTest, ATowerPointsTowerComesAtItsTimeAndChangesHandsWithItsKiller) {
    OccupyPoint_Tower& t = Tower(903);
    while (!t.bCreate && step_ < 100) Step();
    // 1000 ms after the set-up: the first step at or past it.
    EXPECT_EQ(Global::CombatTime, 1000);
    ASSERT_GE(t.tTower, 1);
    WarRole* tower = world.Registry().GetWarRole(t.tTower);
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->m_otherType, WarRoleOtherType::OtherType_OccupyPoint);
    // Formation 0: on the point itself.
    EXPECT_EQ(tower->GetPoint2d(), Vector2d(FInt(60), FInt(20)));
    // Made while neutral: the owner's camp rule gives a neutral tower, at full health.
    EXPECT_EQ(tower->m_Own, WarRoleOwn::Neutral);
    const FInt max = tower->Attrib()->GetAttribValue(AttribType::Max, AttributeTarget::HP, ValueType::Final);
    EXPECT_EQ(tower->Attrib()->CurrentAttrib()->GetFinalValue(AttributeTarget::HP), max);
    EXPECT_EQ(FunctionTypes(903), (std::vector<int32_t>{101, 103, 102}));
    ASSERT_EQ(eyes.eyes.size(), 1u);
    EXPECT_EQ(eyes.eyes[0].own, WarRoleOwn::Neutral);
    EXPECT_EQ(eyes.eyes[0].range, FInt::FromFloat(12.5f));

    // A neutral role kills it: the point stays neutral, its gold income is remade, not doubled.
    WarRole* monster = world.Create(300, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(70), FInt(20)});
    ASSERT_NE(monster, nullptr);
    OccupyPoint::OccupyMessage::Broadcast<IUnitRole*, IUnitRole*>(OccupyPoint::Event::Manager::OneRoleDie,
                                                                  tower, monster);
    EXPECT_EQ(t.GetNowOwn(), WarRoleOwn::Neutral);
    EXPECT_EQ(FunctionTypes(903), (std::vector<int32_t>{101, 103, 102}));
    EXPECT_EQ(view.calls[view.calls.size() - 2], "tower killed neutral");
    EXPECT_EQ(view.calls.back(), "effect 1007");

    // A blue hero kills the next one: blue's tower at half health, blue's eye.
    const int32_t second = t.tTower;
    ASSERT_NE(second, tower->GetRoleIndex());
    WarRole* blue = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(62), FInt(20)});
    WarRole* secondTower = world.Registry().GetWarRole(second);
    ASSERT_TRUE(blue && secondTower);
    OccupyPoint::OccupyMessage::Broadcast<IUnitRole*, IUnitRole*>(OccupyPoint::Event::Manager::OneRoleDie,
                                                                  secondTower, blue);
    EXPECT_EQ(t.GetNowOwn(), WarRoleOwn::BlueTeam);
    WarRole* third = world.Registry().GetWarRole(t.tTower);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->m_Own, WarRoleOwn::BlueTeam);
    const FInt max3 = third->Attrib()->GetAttribValue(AttribType::Max, AttributeTarget::HP, ValueType::Final);
    EXPECT_EQ(third->Attrib()->CurrentAttrib()->GetFinalValue(AttributeTarget::HP), max3 / FInt(2));
    EXPECT_EQ(eyes.eyes.back().own, WarRoleOwn::BlueTeam);
    EXPECT_EQ(eyes.deleted.size(), 2u);
    EXPECT_EQ(FunctionTypes(903), (std::vector<int32_t>{101, 103, 102}));
    // Another role's death is not the tower's.
    OccupyPoint::OccupyMessage::Broadcast<IUnitRole*, IUnitRole*>(OccupyPoint::Event::Manager::OneRoleDie,
                                                                  monster, blue);
    EXPECT_EQ(t.GetNowOwn(), WarRoleOwn::BlueTeam);
}

TEST_F(CaptureTest, BrokenFunctionRowsAreLoggedAndMakeNothing) {
    OccupyPoint_CD& broken = Progress(908);
    Capture(broken, WarRoleOwn::RedTeam);
    ASSERT_EQ(broken.GetNowOwn(), WarRoleOwn::RedTeam);
    // 90 (empty parameters), 91 (no class) and 93 (gold "abc") hold no function; 92 spawns three
    // roles for blue, the camp opposite the owner, in formation 1.
    EXPECT_EQ(FunctionTypes(908), (std::vector<int32_t>{0, 0, 0, 101}));
    EXPECT_TRUE(log.Has(LogType::Error, "OccupyFunction row 90: Function_Parameter1"));
    EXPECT_TRUE(log.Has(LogType::Error, "OccupyFunction row 93: Function_Parameter1 \"abc\""));
    const auto* spawn = dynamic_cast<const OccupyFunction_CreatRole*>(
        (*Mgr().Functions().GetFuncList(908))[3]->pOccupyFunction.get());
    ASSERT_NE(spawn, nullptr);
    ASSERT_EQ(spawn->roleList.size(), 3u);
    const Vector2d offsets[] = {{FInt(0), FInt(0)}, {FInt(2), FInt(-2)}, {FInt(-2), FInt(-2)}};
    for (size_t i = 0; i < 3; ++i) {
        const WarRole* role = world.Registry().GetWarRole(spawn->roleList[i]);
        ASSERT_NE(role, nullptr);
        EXPECT_EQ(role->m_Own, WarRoleOwn::BlueTeam);
        EXPECT_EQ(role->GetPoint2d(), Vector2d(FInt(40), FInt(60)) + offsets[i]);
    }

    // A function id without a row ends the point's list there.
    OccupyPoint_CD& missing = Progress(907);
    Capture(missing, WarRoleOwn::BlueTeam);
    EXPECT_EQ(FunctionTypes(907), (std::vector<int32_t>{103}));

    // Recapturing 908 removes the spawned roles still alive and spawns them for the new side.
    const std::vector<int32_t> old = spawn->roleList;
    Capture(broken, WarRoleOwn::BlueTeam);
    for (const int32_t r : old) EXPECT_EQ(world.Registry().GetWarRole(r), nullptr);
    EXPECT_EQ(world.Registry().GetWarRole(spawn->roleList[0])->m_Own, WarRoleOwn::RedTeam);
}

// The numbers of the capture tables read by the battle's text-to-fixed-point rule: a position
// cell part by part, an eye's range parameter as a whole; empty and unreadable parameters are
// logged with their row and make nothing.
TEST(CaptureTextNumbersTest, PositionsAndRangesReadSinglePrecisionAndSaturate) {
    testing::LogCapture log;
    OccupyPointTableItem point;
    point.OccupyPoint_Position = "101.3, 0 ,3e9";
    EXPECT_EQ(point.Position(), Vector3d(FInt::FromFloat(101.3f), FInt::Zero, FInt::MaxValue));
    point.OccupyPoint_Position = "-1e39,0,1e-50";
    EXPECT_EQ(point.Position(), Vector3d(FInt::MinValue, FInt::Zero, FInt::Zero));

    struct Probe : OccupyFunctionBase {
        using OccupyFunctionBase::Param;
    };
    struct Case {
        const char* text;
        std::optional<FInt> want;
    };
    const Case cases[] = {
        {"12.5", FInt::FromRaw(53687091200LL)},
        {"0.3", FInt::FromFloat(0.3f)},
        {"2147483648", FInt::MaxValue},
        {"-1e12", FInt::MinValue},
        {"", std::nullopt},
        {"12,5", std::nullopt},
    };
    OccupyFunctionTableItem row;
    row.Function_Index = 77;
    Probe probe;
    probe.pTableItem = &row;
    probe.Function_Index = 77;
    for (const Case& c : cases) {
        row.Function_Parameter1 = c.text;
        EXPECT_EQ(probe.Param<FInt>(1), c.want) << '"' << c.text << '"';
    }
    EXPECT_EQ(log.Count(LogType::Error), 2);
    EXPECT_TRUE(log.Has(LogType::Error, "OccupyFunction row 77: Function_Parameter1 \"12,5\""));
}

TEST_F(CaptureTest, ReleaseEndsEverythingThePointsMade) {
    OccupyPoint_Tower& t = Tower(903);
    while (!t.bCreate && step_ < 100) Step();
    const int32_t tower = t.tTower;
    ASSERT_NE(world.Registry().GetWarRole(tower), nullptr);
    Mgr().Release();
    EXPECT_TRUE(Mgr().Points().empty());
    EXPECT_EQ(Mgr().Functions().GetFuncList(903), nullptr);
    EXPECT_EQ(world.Registry().GetWarRole(tower), nullptr);
    EXPECT_EQ(eyes.deleted, (std::vector<int32_t>{1}));
    // The released tower point no longer listens.
    EXPECT_EQ(OccupyPoint::OccupyMessage::ListenerCount(OccupyPoint::Event::Manager::OneRoleDie), 0u);
}

TEST_F(CaptureTest, TheHashSeesProgressOwnersPresenceAndFunctions) {
    const auto hash = [&] {
        StateHasher h;
        Mgr().Hash(h);
        return h.Value();
    };
    OccupyPoint_CD& p = Progress(902);
    const uint64_t start = hash();
    p.m_RoleRedList = {1};
    const uint64_t inside = hash();
    EXPECT_NE(inside, start);
    Tick(p);
    const uint64_t ticked = hash();
    EXPECT_NE(ticked, inside);
    p._progress = 99;
    Tick(p);
    EXPECT_NE(hash(), ticked);
    EXPECT_EQ(FunctionTypes(902), (std::vector<int32_t>{103}));
}

}  // namespace
}  // namespace naval
