// The tutorial's set pieces in a local battle of war level 2 ("NoviceGuide"),
// run as the tutorial runs them: walls, soldier groups, enemy tags and the
// arrows on the sea appear and go, a second tutorial in the same process
// starts from its own scene, and two runs give the same battle frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/windows/LoadingWindowMediator.h"
#include "battle/actions/units/Unit.h"
#include "battle/attributes/AttributeInfo.h"
#include "battle/attributes/buffs/BuffCheckInfo.h"
#include "battle/loop/SceneObjSprite.h"
#include "battle/roles/WarAPI.h"
#include "battle/roles/WarRole.h"
#include "battle/roles/WarRoleMgr.h"
#include "battle/space/MirrorWallBody.h"
#include "battle/space/TRoleMirrorMgr.h"
#include "battle/view/effects/EffectMgr.h"
#include "foundation/tables/NoviceGuideItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/TextAsset.h"
#include "platform/input/Input.h"
#include "platform/input/VirtualJoystick.h"
#include "ui/battle/testing/BattleHudFixture.h"
#include "ui/guide/GuideSeams.h"
#include "ui/guide/setpieces/FengQiang.h"
#include "ui/guide/setpieces/GuideCreatSoldie.h"
#include "ui/guide/setpieces/GuideSetPieces.h"
#include "ui/guide/setpieces/GuideSoldierTargetSetting.h"
#include "ui/guide/setpieces/NoviceGuideSign.h"
#include "ui/guide/setpieces/SetPieceHandles.h"
#include "ui/guide/setpieces/SetPieceMap.h"
#include "ui/guide/setpieces/WarSituation.h"
#include "ui/guide/windows/testing/RecordedGuideSeams.h"

namespace naval {
namespace {

NoviceGuideItem Row(std::vector<std::string> params) {
    NoviceGuideItem row;
    params.resize(7);
    row.Guide_Param_1 = params[0];
    row.Guide_Param_2 = params[1];
    row.Guide_Param_3 = params[2];
    row.Guide_Param_4 = params[3];
    row.Guide_Param_5 = params[4];
    row.Guide_Param_6 = params[5];
    row.Guide_Param_other = params[6];
    return row;
}

// The running copies of one effect id.
int Running(int id) {
    int n = 0;
    for (const auto& [key, data] : EffectMgr::GetInstance().LoopEffects())
        if (data != nullptr && data->nEffectId == id && data->pObj != nullptr && data->pObj->activeSelf())
            ++n;
    return n;
}

class SetPiecesBattleTest : public testing::BattleHudFixture {
  protected:
    SetPiecesBattleTest() : BattleHudFixture(2) {
        GuideSetPieces::Register();
        AddLocalBattle();
    }
    ~SetPiecesBattleTest() override {
        testing::RecordedGuideSeams::Reset();
        Input::Reset();
    }

    void StartTutorial() {
        hashes.clear();
        engine_.sceneManager().LoadScene("NoviceGuide");
        ASSERT_TRUE(FramesUntil([&] {
            return engine_.sceneManager().activeSceneName() == "NoviceGuide" && Hero() != nullptr &&
                   !hashes.empty();
        })) << "the tutorial battle did not start";
        input_->joystick = &stick_;
        PlaceSceneObjects();
    }
    // The scene's listed objects, as the loading window places them and shows them at its end.
    void PlaceSceneObjects() {
        const std::string path = std::string(LoadingWindowMediator::kSceneListFolder) + "NoviceGuide";
        const auto* list = Resources::Load<TextAsset>(path);
        ASSERT_NE(list, nullptr);
        GameObject* root = GameObject::Find("scene_root");
        if (root == nullptr) root = GameObject::Create("scene_root");
        std::vector<GameObject*> placed;
        for (const auto& e : LoadingWindowMediator::ReadSceneList(list->view(), path))
            if (GameObject* go = LoadingWindowMediator::PlaceEntry(e, "NoviceGuide", root))
                placed.push_back(go);
        for (GameObject* go : placed) go->SetActive(true);
    }
    // The on-screen stick held at screen angle `degrees` (0: along the sea's +x), or let go.
    void Steer(float degrees) {
        Input::BeginFrame();
        Input::TouchDown(3, {200.0f, 200.0f});
        stick_.Update();
        Input::BeginFrame();
        const float rad = degrees * 3.14159265f / 180.0f;
        Input::TouchMove(3, {200.0f + 80.0f * std::cos(rad), 200.0f + 80.0f * std::sin(rad)});
        stick_.Update();
    }
    void LetGo() {
        Input::BeginFrame();
        Input::TouchUp(3, {200.0f, 200.0f});
        stick_.Update();
    }
    WarRole* EnemyHero() {
        for (int32_t index : WarRoleMgr::GetInstance().GetBlueRoleList())
            if (WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
                r && r->RoleType() == WarRoleType::Hero)
                return r;
        return nullptr;
    }
    // Wall k's point on the sea plane and its body's position in the mirror space.
    static Vector2d WallPoint(int k) {
        const Vector3 p = SetPieceMap::Place(FengQiang::Instance().FengQiangPos[static_cast<std::size_t>(k)]);
        return Vector2d(FInt(p.x), FInt(p.z));
    }
    static MirrorWallBody* Body(int k) {
        GameObject* go = GameObject::FindIncludingInactive("FengQiang_" + std::to_string(k));
        return go != nullptr ? go->GetComponent<MirrorWallBody>() : nullptr;
    }
    static bool Blocks(Vector2d point) {
        const TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
        return mirror.Walls()->OverlapPoint(mirror.GetWorldPosition(point),
                                            TRoleMirrorMgr::RaycastMapAndShallow2D);
    }
    // The tutorial's own hero, from the battle's registry.
    WarRole* Hero() {
        WarRoleMgr* roles = WarRoleMgr::CurrentInstance();
        return roles != nullptr ? roles->GetSelf() : nullptr;
    }
    static float Flat(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    VirtualJoystick stick_;
};

// A wall's footprint on the sea plane: 24 long along its local x, turned by its Euler angles.
struct Footprint {
    float x0, z0, x1, z1;
};
Footprint WallFootprint(int k) {
    const FengQiang& walls = FengQiang::Instance();
    const Vector3 c = SetPieceMap::Place(walls.FengQiangPos[static_cast<std::size_t>(k)]);
    const float yaw = walls.FengQiangRotation[static_cast<std::size_t>(k)].y * 3.14159265f / 180.0f;
    const float dx = 12.0f * std::cos(yaw), dz = -12.0f * std::sin(yaw);
    return {c.x - dx, c.z - dz, c.x + dx, c.z + dz};
}
// Which side of the wall's line a point lies on, and whether it faces the wall (its foot on the line
// falls within the wall, `margin` beyond either end included).
float Side(const Footprint& w, float x, float z) {
    return (w.x1 - w.x0) * (z - w.z0) - (w.z1 - w.z0) * (x - w.x0);
}
bool Faces(const Footprint& w, float x, float z, float margin) {
    const float lx = w.x1 - w.x0, lz = w.z1 - w.z0;
    const float len = std::hypot(lx, lz);
    const float t = ((x - w.x0) * lx + (z - w.z0) * lz) / len;
    return t >= -margin && t <= len + margin;
}

TEST_F(SetPiecesBattleTest, NothingTheScriptSendsThePlayerToLiesBehindOneOfItsRaisedWalls) {
    StartTutorial();
    const Vector3 start = Hero()->GetRolePos();
    float x = start.x, z = start.z;
    std::vector<int> raised;
    const auto behind = [&](float gx, float gz) {
        for (int k : raised) {
            const Footprint w = WallFootprint(k);
            if (Side(w, x, z) * Side(w, gx, gz) < 0.0f && Faces(w, gx, gz, 3.0f)) return k;
        }
        return -1;
    };
    const auto* sign = GameObject::Create("GoalProbe")->AddComponent<NoviceGuideSign>();
    int goals = 0;
    for (const NoviceGuideItem& row : NoviceGuideTable::Instance().GetAllItem()) {
        if (row.Guide_levelID != 2) continue;
        SCOPED_TRACE(row.Guide_Index);
        if (row.Guide_Events == 102) {
            const bool up = row.GetParam<int>(1).value_or(-1) == 1;
            for (int n = 2; n <= 6; ++n) {
                const int k = row.GetParam<int>(n).value_or(-1);
                if (k < 0) continue;
                std::erase(raised, k);
                if (up) raised.push_back(k);
            }
        } else if (row.Guide_Events == 103 &&
                   row.GetParam<int>(1).value_or(-1) < NoviceGuideSign::kHeroGoal) {
            const auto goal = static_cast<std::size_t>(row.GetParam<int>(1).value_or(0));
            const Vector3 g = SetPieceMap::Place(sign->TargetPos[goal]);
            EXPECT_EQ(behind(g.x, g.z), -1) << "goal " << goal << " lies behind a raised wall";
            x = g.x;
            z = g.z;
            ++goals;
        } else if (row.Guide_Events == 111) {
            const auto point = static_cast<std::size_t>(row.GetParam<int>(1).value_or(0));
            const Vector3d p = GuideCreatSoldie::Instance().CreatPos[point] + SetPieceMap::CentreD();
            for (int k : raised) {
                const Footprint w = WallFootprint(k);
                const float off = std::abs(Side(w, p.x.ToFloat(), p.z.ToFloat())) / 24.0f;
                EXPECT_FALSE(off < 3.0f && Faces(w, p.x.ToFloat(), p.z.ToFloat(), 3.0f))
                    << "soldiers are made inside wall " << k;
            }
        }
    }
    EXPECT_EQ(goals, 2);
}

TEST_F(SetPiecesBattleTest, WallsShowAndGoOneEffectPerWall) {
    StartTutorial();
    FengQiang& walls = FengQiang::Instance();
    const NoviceGuideItem show23 = Row({"1", "2", "3"}), hide2 = Row({"0", "2"}), show2 = Row({"1", "2"});
    walls.ShowOrHideFengQiang(&show23);
    EXPECT_TRUE(walls.bfind);
    EXPECT_EQ(Running(FengQiang::kEffectId), 2);
    walls.ShowOrHideFengQiang(&hide2);
    EXPECT_EQ(Running(FengQiang::kEffectId), 1);
    walls.ShowOrHideFengQiang(&show2);
    // Showing a wall that already stands adds nothing that could never be taken away.
    walls.ShowOrHideFengQiang(&show2);
    EXPECT_EQ(Running(FengQiang::kEffectId), 2);
    EXPECT_EQ(walls.FengQiangDic.size(), 2u);
    walls.ShowOrHideFengQiang(&hide2);
    EXPECT_EQ(Running(FengQiang::kEffectId), 1);
    // Out-of-range and empty indexes, an empty flag and a wall never shown change nothing.
    const NoviceGuideItem odd = Row({"1", "7", "-1", "", "x"}), none = Row({"", "3"}),
                          hide5 = Row({"0", "5"});
    walls.ShowOrHideFengQiang(&odd);
    walls.ShowOrHideFengQiang(&none);
    walls.ShowOrHideFengQiang(&hide5);
    walls.ShowOrHideFengQiang(nullptr);
    EXPECT_EQ(Running(FengQiang::kEffectId), 1);
    EXPECT_EQ(walls.FengQiangDic.size(), 1u);
    walls.Release();
    EXPECT_TRUE(walls.FengQiangDic.empty());
}

// Every wall's body is parked off the map until shown, stands on its wall point while shown,
// and goes 500 along x when hidden; a wall shown again is back in place.
TEST_F(SetPiecesBattleTest, WallBodiesStandOnTheirPointsWhileShown) {
    StartTutorial();
    TRoleMirrorMgr& mirror = TRoleMirrorMgr::GetInstance();
    for (int k = 0; k < FengQiang::kWalls; ++k) {
        ASSERT_NE(Body(k), nullptr) << k;
        ASSERT_GE(Body(k)->BodyKey(), 0) << "wall " << k << " has no body in the battle's mirror space";
        EXPECT_FALSE(Blocks(WallPoint(k))) << "wall " << k << " blocks before it is shown";
    }
    FengQiang& walls = FengQiang::Instance();
    const Vector3d parked5 = Body(5)->LocalPosition();
    const NoviceGuideItem show23 = Row({"1", "2", "3"}), hide2 = Row({"0", "2"}), show2 = Row({"1", "2"}),
                          hide5 = Row({"0", "5"});
    walls.ShowOrHideFengQiang(&show23);
    for (int k : {2, 3}) {
        EXPECT_EQ(Body(k)->LocalPosition(), mirror.GetlocalMirrorPosition(WallPoint(k))) << k;
        EXPECT_TRUE(Blocks(WallPoint(k))) << k;
    }
    walls.ShowOrHideFengQiang(&hide2);
    Vector3d away = mirror.GetlocalMirrorPosition(WallPoint(2));
    away.x = away.x + FInt(500);
    EXPECT_EQ(Body(2)->LocalPosition(), away);
    EXPECT_FALSE(Blocks(WallPoint(2)));
    EXPECT_TRUE(Blocks(WallPoint(3)));
    walls.ShowOrHideFengQiang(&show2);
    EXPECT_EQ(Body(2)->LocalPosition(), mirror.GetlocalMirrorPosition(WallPoint(2)));
    EXPECT_TRUE(Blocks(WallPoint(2)));
    EXPECT_EQ(Running(FengQiang::kEffectId), 2);
    // A wall never shown only moves its body 500 further away.
    walls.ShowOrHideFengQiang(&hide5);
    EXPECT_EQ(Body(5)->LocalPosition().x, parked5.x + FInt(500));
    EXPECT_EQ(Body(5)->LocalPosition().y, parked5.y);
    EXPECT_FALSE(Blocks(WallPoint(5)));
}

// A scene without one of the wall objects still shows and takes away that wall's effect.
TEST_F(SetPiecesBattleTest, AWallWithoutItsObjectIsOnlyDrawn) {
    StartTutorial();
    Object::DestroyImmediate(GameObject::FindIncludingInactive("FengQiang_6"));
    const NoviceGuideItem show = Row({"1", "6"}), hide = Row({"0", "6"});
    FengQiang::Instance().ShowOrHideFengQiang(&show);
    EXPECT_EQ(FengQiang::Instance().FengQiangMirror[6], nullptr);
    EXPECT_EQ(Running(FengQiang::kEffectId), 1);
    EXPECT_FALSE(Blocks(WallPoint(6)));
    FengQiang::Instance().ShowOrHideFengQiang(&hide);
    EXPECT_EQ(Running(FengQiang::kEffectId), 0);
}

// The shown wall spans the sea along z over the effect's 24 units, 0.6 thick: lines of sight
// and attack across it are cut, around its ends they are not, and hidden it cuts nothing.
TEST_F(SetPiecesBattleTest, AShownWallCutsTheLinesOfSightAndAttackAcrossIt) {
    StartTutorial();
    WarRole* foe = EnemyHero();
    ASSERT_NE(foe, nullptr);
    const Vector2d at = WallPoint(4);
    const auto seen = [&](FInt dz) {
        Hero()->SetPoint2d(Vector2d(at.x - FInt(4), at.y + dz));
        foe->SetPoint2d(Vector2d(at.x + FInt(4), at.y + dz));
        const std::vector<int32_t> around = WarAPI::GetAroundRoleFromRadius(Hero(), FInt(20), true);
        return std::find(around.begin(), around.end(), foe->GetRoleIndex()) != around.end();
    };
    EXPECT_TRUE(seen(FInt::Zero));
    const NoviceGuideItem show = Row({"1", "4"}), hide = Row({"0", "4"});
    FengQiang::Instance().ShowOrHideFengQiang(&show);
    EXPECT_FALSE(seen(FInt::Zero));
    EXPECT_FALSE(seen(FInt(11)));
    EXPECT_TRUE(seen(FInt(13)));
    EXPECT_TRUE(seen(FInt(-13)));
    // Without the obstacle test the wall is not asked.
    const std::vector<int32_t> all = WarAPI::GetAroundRoleFromRadius(Hero(), FInt(20), false);
    EXPECT_NE(std::find(all.begin(), all.end(), foe->GetRoleIndex()), all.end());
    FengQiang::Instance().ShowOrHideFengQiang(&hide);
    EXPECT_TRUE(seen(FInt::Zero));
}

// The player's ship steered straight at a shown wall stops at it and sails on once the wall is
// hidden; played twice, the battle is the same frame by frame.
TEST_F(SetPiecesBattleTest, ASteeredShipStopsAtAShownWallAndPassesOnceItIsHidden) {
    std::vector<std::vector<uint64_t>> runs;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartTutorial();
        const Vector2d at = WallPoint(4);
        Hero()->SetPoint2d(Vector2d(at.x - FInt(6), at.y));
        const NoviceGuideItem show = Row({"1", "4"}), hide = Row({"0", "4"});
        FengQiang::Instance().ShowOrHideFengQiang(&show);
        const size_t first = hashes.size();
        Steer(0.0f);
        float closest = -1e9f;
        for (int f = 0; f < 150; ++f) {
            Frame();
            const float x = Hero()->GetRolePos().x;
            ASSERT_LT(x, at.x.ToFloat() - 0.3f) << "the ship went into the wall at frame " << f;
            closest = std::max(closest, x);
        }
        // It came up to the wall (within its radius and a step) rather than stopping short.
        EXPECT_GT(closest, at.x.ToFloat() - 3.0f);
        FengQiang::Instance().ShowOrHideFengQiang(&hide);
        Frames(90);
        EXPECT_GT(Hero()->GetRolePos().x, at.x.ToFloat() + 2.0f) << "the hidden wall still stops the ship";
        LetGo();
        runs.emplace_back(hashes.begin() + static_cast<std::ptrdiff_t>(first), hashes.end());
        engine_.sceneManager().LoadScene("MainIslands");
        Frames(10);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_GT(runs[0].size(), 200u);
    for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i;
}

TEST_F(SetPiecesBattleTest, RedSoldiersSpawnInFormationAndSailAtTheEnemyHome) {
    StartTutorial();
    const size_t before = WarRoleMgr::GetInstance().GetRoleList().size();
    const NoviceGuideItem red = Row({"1", "3", "200", "0", "1"});
    const std::vector<int32_t> made = GuideCreatSoldie::Instance().CreatSoldie(&red);
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(WarRoleMgr::GetInstance().GetRoleList().size(), before + 3);
    const Vector3d home = WarAPI::Points().SpringPos2;
    const Vector3 goal{home.x.ToFloat(), 0.0f, home.z.ToFloat()};
    std::vector<float> start;
    for (int32_t index : made) {
        WarRole* s = WarRoleMgr::GetInstance().GetWarRole(index);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Own(), WarRoleOwn::RedTeam);
        EXPECT_EQ(s->RoleType(), WarRoleType::Soldier);
        EXPECT_EQ(s->GetRoleId(), 200);
        auto* keeper = s->RoleObject()->GetComponent<GuideSoldierTargetSetting>();
        ASSERT_NE(keeper, nullptr);
        EXPECT_EQ(keeper->pRole, index);
        start.push_back(Flat(s->GetRolePos(), goal));
    }
    Frames(120);
    for (size_t i = 0; i < made.size(); ++i) {
        WarRole* s = WarRoleMgr::GetInstance().GetWarRole(made[i]);
        if (s == nullptr) continue;
        EXPECT_LT(Flat(s->GetRolePos(), goal), start[i] - 1.0f) << "soldier " << i << " did not advance";
    }
    // Blue soldiers get no order and no keeper; bad rows make nothing.
    const NoviceGuideItem blue = Row({"2", "1", "200", "1", "2"});
    const std::vector<int32_t> foes = GuideCreatSoldie::Instance().CreatSoldie(&blue);
    ASSERT_EQ(foes.size(), 1u);
    EXPECT_EQ(WarRoleMgr::GetInstance()
                  .GetWarRole(foes[0])
                  ->RoleObject()
                  ->GetComponent<GuideSoldierTargetSetting>(),
              nullptr);
    for (const NoviceGuideItem& bad : {Row({"3", "2", "200", "0", "1"}), Row({"0", "0", "200", "0", "1"}),
                                       Row({"-1", "2", "200", "0", "1"}), Row({"0", "2", "200", "5", "1"})})
        EXPECT_TRUE(GuideCreatSoldie::Instance().CreatSoldie(&bad).empty()) << bad.Guide_Param_1;
}

TEST_F(SetPiecesBattleTest, TaggedEnemiesAreWaitedForUntilTheyAreGone) {
    StartTutorial();
    const NoviceGuideItem blue = Row({"1", "2", "200", "1", "2"});
    const std::vector<int32_t> foes = GuideCreatSoldie::Instance().CreatSoldie(&blue);
    ASSERT_EQ(foes.size(), 2u);
    // Moved next to the hero: within 300 table units.
    for (int32_t index : foes) WarRoleMgr::GetInstance().GetWarRole(index)->SetPoint2d(Hero()->GetPoint2d());
    auto* watch = SceneObjSprite::Instance()->gameObject()->AddComponent<WarSituation>();
    std::vector<int> ended;
    watch->onAllGone = [&ended](int id) { ended.push_back(id); };

    // Monsters only: the soldiers are not tagged, and the wait ends two frames after it starts.
    watch->ShowSignAndRecord(1, 300);
    EXPECT_TRUE(watch->TargetList.empty());
    watch->StartCheck(110);
    Frame();
    EXPECT_TRUE(ended.empty());
    Frame();
    EXPECT_EQ(ended, (std::vector<int>{110}));
    ended.clear();

    watch->ShowSignAndRecord(0, 300);
    EXPECT_EQ(watch->TargetList, foes);
    EXPECT_EQ(Running(WarSituation::kEnemyTagEffect), 2);
    watch->StartCheck(110);
    Frames(5);
    EXPECT_TRUE(ended.empty()) << "ended while its targets sail";
    for (int32_t index : foes) {
        Unit* u = WarRoleMgr::GetInstance().GetWarRole(index)->GetUnit();
        u->CannotDead = false;
        WarRoleMgr::GetInstance().GetWarRole(index)->GetUnit()->OnDead();
    }
    ASSERT_TRUE(FramesUntil([&] { return !ended.empty(); }, 600)) << "the wait never ended";
    EXPECT_EQ(ended, (std::vector<int>{110}));
    EXPECT_TRUE(log_.Has(LogType::Log, "目标全部死了~~~"));
}

// The tutorial's own soldier fight, from its rows of the guide table: the group its spawning step
// makes stands in a column within reach of the step that tags the enemies near the ship, wherever
// the arrows of the goal sailed to last left the ship, and the wait goes on until all are sunk.
TEST_F(SetPiecesBattleTest, TheTutorialsSoldierFightTagsTheGroupItSpawnsAndWaitsUntilItIsSunk) {
    StartTutorial();
    const NoviceGuideItem *lastGoal = nullptr, *spawn = nullptr, *tag = nullptr;
    for (const NoviceGuideItem& row : NoviceGuideTable::Instance().GetAllItem()) {
        if (row.Guide_levelID != 2 || tag != nullptr) continue;
        if (row.Guide_Events == 103 && spawn == nullptr) lastGoal = &row;
        if (row.Guide_Events == 111) spawn = &row;
        if (row.Guide_Events == 107 && spawn != nullptr) tag = &row;
    }
    ASSERT_TRUE(lastGoal && spawn && tag) << "the tutorial has no soldier fight";
    auto* sign = Hero()->RoleObject()->AddComponent<NoviceGuideSign>();
    const int goalIndex = lastGoal->GetParam<int>(1).value_or(-1);
    ASSERT_GE(goalIndex, 0);
    const Vector3 goal = SetPieceMap::Place(sign->TargetPos[static_cast<size_t>(goalIndex)]);
    IGuideSetPieces& pieces = *GuideSeams::setPieces();
    // The arrows end within 2 units of the goal: the ship as far from the group's creation point as that.
    const int point = spawn->GetParam<int>(1).value_or(-1);
    ASSERT_TRUE(point >= 0 && point <= 2);
    const Vector3d from =
        GuideCreatSoldie::Instance().CreatPos[static_cast<size_t>(point)] + SetPieceMap::CentreD();
    const Vector2d away = (Vector2d(FInt(goal.x), FInt(goal.z)) - Vector2d(from.x, from.z)).normalized();
    Hero()->SetPoint2d(Vector2d(FInt(goal.x), FInt(goal.z)) + away * FInt(2));
    const std::vector<int32_t> group = GuideCreatSoldie::Instance().CreatSoldie(spawn);
    ASSERT_EQ(group.size(), 3u);
    for (size_t i = 1; i < group.size(); ++i) {
        const Vector2d step = WarRoleMgr::GetInstance().GetWarRole(group[i])->GetPoint2d() -
                              WarRoleMgr::GetInstance().GetWarRole(group[i - 1])->GetPoint2d();
        EXPECT_NEAR(step.magnitude().ToFloat(), 1.5f, 0.01f) << "soldier " << i << " is not one step on";
    }
    const int watcher = pieces.AddWarSituation();
    auto* watch = SetPieceHandles<WarSituation>::Find(watcher);
    ASSERT_NE(watch, nullptr);
    std::vector<int> ended;
    watch->onAllGone = [&ended](int id) { ended.push_back(id); };
    pieces.ShowSignAndRecord(watcher, tag->GetParam<int>(1).value_or(-1), tag->GetParam<int>(2).value_or(0));
    EXPECT_EQ(watch->TargetList, group);
    EXPECT_EQ(Running(WarSituation::kEnemyTagEffect), 3);
    pieces.StartCheck(watcher, 110);
    Frames(30);
    EXPECT_TRUE(ended.empty()) << "the fight ended while its soldiers sail";
    for (int32_t index : group) {
        Unit* u = WarRoleMgr::GetInstance().GetWarRole(index)->GetUnit();
        u->CannotDead = false;
        u->OnDead();
    }
    ASSERT_TRUE(FramesUntil([&] { return !ended.empty(); }, 600)) << "the wait never ended";
    EXPECT_EQ(ended, (std::vector<int>{110}));
}

TEST_F(SetPiecesBattleTest, ArrowsLeadTheShipToItsGoalAndGoWhenItArrives) {
    StartTutorial();
    auto* sign = Hero()->RoleObject()->AddComponent<NoviceGuideSign>();
    std::vector<int> ended;
    sign->onReached = [&ended](int id) { ended.push_back(id); };
    // Five units from goal 1 on the sea plane: two arrows, at 0 and 2 units from the goal.
    const Vector3 goal = SetPieceMap::Place(sign->TargetPos[1]);
    Hero()->SetPoint2d(Vector2d(FInt(goal.x + 5.0f), FInt(goal.z)));
    sign->ShowTargetPos(Hero(), 1, 103);
    EXPECT_EQ(Running(NoviceGuideSign::kGoalEffect), 1);
    sign->DrawPath(Hero()->GetRolePos(), goal);
    ASSERT_EQ(sign->EffectObjList.size(), 2u);
    EXPECT_NEAR(Flat(sign->EffectObjList[0]->transform()->position(), goal), 0.0f, 1e-3f);
    EXPECT_NEAR(Flat(sign->EffectObjList[1]->transform()->position(), goal), 2.0f, 1e-3f);
    Frame();
    EXPECT_TRUE(ended.empty());
    Hero()->SetPoint2d(Vector2d(FInt(goal.x + 1.5f), FInt(goal.z)));
    ASSERT_TRUE(FramesUntil([&] { return !ended.empty(); }, 5));
    EXPECT_EQ(ended, (std::vector<int>{103}));
    EXPECT_TRUE(sign->bOk());
    EXPECT_TRUE(sign->EffectObjList.empty());
    EXPECT_EQ(Running(NoviceGuideSign::kGoalEffect), 0);
    EXPECT_EQ(Running(NoviceGuideSign::kArrowEffect), 0);
    // Goals outside 0 to 3 and no ship do nothing.
    auto* other = Hero()->RoleObject()->AddComponent<NoviceGuideSign>();
    other->ShowTargetPos(Hero(), 4, 1);
    other->ShowTargetPos(nullptr, 0, 1);
    EXPECT_FALSE(other->bmove);
}

// A ship that sails several units a frame (a slow machine, a scaled clock) reaches a goal it crosses
// between two frames; a pass outside the reach or a jump longer than a sail does not.
TEST_F(SetPiecesBattleTest, AGoalCrossedBetweenTwoFramesIsReached) {
    StartTutorial();
    struct Case {
        const char* what;
        float fromX, fromZ, toX, toZ;
        bool reached;
    };
    const Case cases[] = {
        {"a sail of 3 units, 1.8 from the goal at its nearest, each end 2.3 away", -1.5f, 1.8f, 1.5f, 1.8f, true},
        {"a sail of 8 units through the goal", -4.0f, 0.0f, 4.0f, 0.0f, true},
        {"a sail of 3 units, 2.2 from the goal at its nearest", -1.5f, 2.2f, 1.5f, 2.2f, false},
        {"a jump of 12 units over the goal", -6.0f, 0.0f, 6.0f, 0.0f, false},
        {"a sail that stops 2.3 units short", -6.0f, 0.0f, -2.3f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* sign = Hero()->RoleObject()->AddComponent<NoviceGuideSign>();
        std::vector<int> ended;
        sign->onReached = [&ended](int id) { ended.push_back(id); };
        const Vector3 goal = SetPieceMap::Place(sign->TargetPos[0]);
        Hero()->SetPoint2d(Vector2d(FInt(goal.x + c.fromX), FInt(goal.z + c.fromZ)));
        sign->ShowTargetPos(Hero(), 0, 103);
        Frame();
        ASSERT_TRUE(ended.empty()) << "reached from its start";
        Hero()->SetPoint2d(Vector2d(FInt(goal.x + c.toX), FInt(goal.z + c.toZ)));
        Frame();
        EXPECT_EQ(!ended.empty(), c.reached);
        EXPECT_EQ(sign->bmove, !c.reached);
        sign->bmove = false;
    }
}

TEST_F(SetPiecesBattleTest, TheHeroGoalFollowsTheEnemyHeroUntilItSinks) {
    StartTutorial();
    WarRole* foe = nullptr;
    for (int32_t index : WarRoleMgr::GetInstance().GetBlueRoleList())
        if (WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
            r && r->RoleType() == WarRoleType::Hero) {
            foe = r;
            break;
        }
    ASSERT_NE(foe, nullptr) << "the tutorial has no enemy hero";
    auto* sign = Hero()->RoleObject()->AddComponent<NoviceGuideSign>();
    std::vector<int> ended;
    sign->onReached = [&ended](int id) { ended.push_back(id); };
    sign->ShowTargetPos(Hero(), NoviceGuideSign::kHeroGoal, 103);
    EXPECT_EQ(sign->BHero, foe->GetRoleIndex());
    Frame();
    // The arrows end at the enemy hero, wherever it sails.
    ASSERT_FALSE(sign->EffectObjList.empty());
    const Vector3 at = foe->GetRolePos();
    EXPECT_NEAR(Flat(sign->EffectObjList.front()->transform()->position(), at), 0.0f, 0.5f);
    EXPECT_TRUE(ended.empty());
    foe->GetUnit()->CannotDead = false;
    foe->GetUnit()->OnDead();
    ASSERT_TRUE(FramesUntil([&] { return !ended.empty(); }, 5));
    EXPECT_EQ(ended, (std::vector<int>{103}));
    EXPECT_TRUE(sign->EffectObjList.empty());
}

TEST_F(SetPiecesBattleTest, HeldBasesOutlastEveryHitUntilTheyAreLetGo) {
    StartTutorial();
    // The buildings come with the battle's first frames.
    Frames(30);
    std::vector<Unit*> bases;
    for (int32_t index : WarRoleMgr::GetInstance().GetRoleList())
        if (WarRole* r = WarRoleMgr::GetInstance().GetWarRole(index);
            r != nullptr && r->GetUnit()->SubType() == UnitSubType::Base)
            bases.push_back(r->GetUnit());
    ASSERT_EQ(bases.size(), 2u) << "the tutorial has not a base on each side";
    const bool heroUnsinkable = Hero()->GetUnit()->CannotDead;
    IGuideSetPieces& pieces = *GuideSeams::setPieces();
    const auto strike = [](Unit* base) {
        BuffCheckInfo hit;
        hit.NormalDamageValue = FInt(10000000);
        return base->ProcessHurt(hit);
    };
    pieces.HoldBases(true);
    for (Unit* base : bases) {
        // A blow far beyond its health leaves a held base afloat, at 100.
        EXPECT_EQ(strike(base), 1);
        EXPECT_EQ(base->CurrentAttrib()->GetFinalValue(AttributeTarget::HP), FInt(100));
    }
    Frames(10);
    for (Unit* base : bases) EXPECT_FALSE(base->Dead());
    EXPECT_EQ(Hero()->GetUnit()->CannotDead, heroUnsinkable) << "the hold is the bases' alone";
    pieces.HoldBases(false);
    for (Unit* base : bases) EXPECT_EQ(strike(base), 2) << "a base let go still outlasts a sinking blow";
}

// The script both runs play, through the guide's interface: walls, a soldier
// group of each side, arrows to the enemy hero, a watcher on the enemies near the hero.
void PlayScript(WarRole* hero, int frame, int& watcher) {
    static const NoviceGuideItem walls = Row({"1", "0", "4"}), red = Row({"1", "2", "200", "0", "1"}),
                                 blue = Row({"0", "2", "200", "1", "2"}), hide = Row({"0", "4"});
    IGuideSetPieces& pieces = *GuideSeams::setPieces();
    if (frame == 10) pieces.ShowOrHideFengQiang(walls);
    if (frame == 20) pieces.CreatSoldie(red);
    if (frame == 30) pieces.CreatSoldie(blue);
    if (frame == 40) {
        EXPECT_GT(pieces.ShowPathSign(hero->GetRoleIndex(), 3, 103), 0);
    }
    if (frame == 50) {
        watcher = pieces.AddWarSituation();
        pieces.ShowSignAndRecord(watcher, 2, 2000);
        pieces.StartCheck(watcher, 110);
    }
    if (frame == 60) pieces.ShowOrHideFengQiang(hide);
}

TEST_F(SetPiecesBattleTest, ASecondTutorialStartsAfreshAndBothRunTheSameBattle) {
    ASSERT_EQ(GuideSeams::setPieces(), &GuideSetPieces::Instance());
    std::vector<std::vector<uint64_t>> runs;
    int lastWatcher = 0;
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        StartTutorial();
        EXPECT_FALSE(FengQiang::Instance().bfind) << "the last run's walls were kept";
        // The last run's watcher went with its scene; its handle finds nothing.
        EXPECT_FALSE(GuideSeams::setPieces()->HasWarSituation(lastWatcher));
        GuideSeams::setPieces()->StartCheck(lastWatcher, 1);
        const size_t first = hashes.size();
        for (int f = 0; f < 240; ++f) {
            PlayScript(Hero(), f, lastWatcher);
            Frame();
        }
        EXPECT_TRUE(GuideSeams::setPieces()->HasWarSituation(lastWatcher));
        EXPECT_EQ(Running(FengQiang::kEffectId), 1);
        runs.emplace_back(hashes.begin() + static_cast<std::ptrdiff_t>(first), hashes.end());
        // Back to the harbour, as the tutorial's end does.
        engine_.sceneManager().LoadScene("MainIslands");
        Frames(10);
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    ASSERT_GT(runs[0].size(), 200u);
    for (size_t i = 0; i < runs[0].size(); ++i) ASSERT_EQ(runs[0][i], runs[1][i]) << "frame " << i;
}

}  // namespace
}  // namespace naval
