// What the capture points show: minimap icons by owner, the pins of spawned
// roles, the kill feed rule, and each progress point's ring and label.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/roles/testing/RoleWorld.h"
#include "battle/view/capture/OccupyPointPresenter.h"
#include "battle/view/capture/OccupyPointProgress.h"
#include "battle/view/capture/OccupyPointSign.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapController.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/testing/FakeMiniMapWindow.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Screen.h"

namespace naval {
namespace {

using T = MiniMapElementIconType;
using PD = ProgressDirection;

// Runs a presenter against the real minimap controller, with a fake window whose icons map records
// what is on the map. Members are destroyed in reverse order, so the presenter goes before the
// world that holds the engine; its destructor still destroys labels and needs the engine for that.
class OccupyPointPresenterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        controller.OnCreate(&window);
        // Stands in for the effect code: it logs the id and returns an empty object under the
        // parent, so a test can check both which effect was asked for and how the ring scaled it.
        presenter.hooks.CreatEffect = [this](Transform* parent, int32_t id) {
            effects.push_back(id);
            return GameObject::Create("effect " + std::to_string(id), parent);
        };
    }
    void TearDown() override {
        controller.Teardown();
        // These registries are static and would carry one test's signals into the next. The
        // presenter is still alive here, but its later Clear does not touch the minimap.
        MiniMapCheckRoleMgr::Clear();
        MiniMapRoleTypeMgr::Clear();
    }
    testing::LogCapture log;
    testing::RoleWorld world;
    testing::FakeMiniMapWindow window;
    MiniMapController controller;
    OccupyPointPresenter presenter;
    std::vector<int32_t> effects;
};

// Follows one point from neutral to red to blue, then a spawned role's pin, then the kill feed.
// Red counts as the local player's side here, so a red capture gives the owner icon and a blue one
// the enemy icon.
TEST_F(OccupyPointPresenterTest, CapturePointsShowTheirOwnerAndTheirSpawnsPins) {
    OccupyPointPresenter& capture = presenter;
    std::vector<std::string> tips;
    capture.hooks.Kill_TipSignal = [&](WarRole* k, WarRole*) {
        tips.push_back(std::to_string(k->GetRoleIndex()));
    };
    // A null transform keeps this test to the icon alone: no ring or label is made.
    capture.PointPlaced(1, nullptr, FInt(4));
    const int32_t neutral = capture.IconId(1);
    EXPECT_EQ(window.icons[neutral], T::Neutral_OccupyPointTower);
    capture.PointCaptured(1, WarRoleOwn::RedTeam, nullptr);
    EXPECT_EQ(window.icons.count(neutral), 0u);
    EXPECT_EQ(window.icons[capture.IconId(1)], T::owner_OccupyPointTower);
    capture.PointCaptured(1, WarRoleOwn::BlueTeam, nullptr);
    EXPECT_EQ(window.icons[capture.IconId(1)], T::Enemy_OccupyPointTower);
    // One icon in all, so each capture removed the icon before it instead of stacking a second one
    // on the point.
    EXPECT_EQ(window.icons.size(), 1u);

    WarRole* tower = world.Create(100, WarRoleOwn::Neutral, WarRoleType::Monster, {FInt(9), FInt(9)}, -1,
                                  false, WarRoleOtherType::OtherType_OccupyPoint);
    // Both heroes are created with 1001 and differ by team, so the feed is checked by role index,
    // which tells them apart.
    WarRole* blue = world.Create(1001, WarRoleOwn::BlueTeam, WarRoleType::Hero, {FInt(8), FInt(8)});
    WarRole* red = world.Create(1001, WarRoleOwn::RedTeam, WarRoleType::Hero, {FInt(7), FInt(7)});
    ASSERT_TRUE(tower && blue && red);
    // Nothing has been pinned under this key yet, so the call finds no list and must simply
    // return.
    capture.ClearRolePins(3, 2);
    capture.AddRolePin(3, 2, tower->GetRoleIndex());
    ASSERT_NE(capture.Pins(3, 2), nullptr);
    const int32_t pin = capture.Pins(3, 2)->front();
    EXPECT_EQ(window.icons[pin], T::Neutral_OccupyPointTower);
    // The next spawn drops the old pins first.
    capture.ClearRolePins(3, 2);
    EXPECT_EQ(window.icons.count(pin), 0u);
    // The other camp taking a neutral point's tower is no news here; anything else is.
    capture.TowerKilled(blue, tower, true);
    capture.TowerKilled(red, tower, true);
    capture.TowerKilled(blue, tower, false);
    // Three kills give two tips: blue on the neutral tower is dropped, red on the neutral tower is
    // kept as the local side's, and blue on a tower that was not neutral is kept whatever the
    // side.
    EXPECT_EQ(tips, (std::vector<std::string>{std::to_string(red->GetRoleIndex()),
                                              std::to_string(blue->GetRoleIndex())}));
}

// Two points are placed side by side so that each step on the first can be checked against the
// second. The steps are a running capture at 40 and 99 percent, then a finished one, where the
// fill gives way to the owner's effect.
TEST_F(OccupyPointPresenterTest, EachRingShowsItsOwnPointsCapture) {
    GameObject* a = GameObject::Create("OccupyPoint_1");
    GameObject* b = GameObject::Create("OccupyPoint_2");
    presenter.PointPlaced(1, a->transform(), FInt::FromFloat(3.5f));
    presenter.PointPlaced(2, b->transform(), FInt(4));
    OccupyPointProgress* ringA = presenter.Ring(1);
    OccupyPointProgress* ringB = presenter.Ring(2);
    ASSERT_TRUE(ringA && ringB && ringA->material0 && ringB->material0);
    // Separate material instances are what keeps one point's progress from being painted on the
    // other's ring.
    EXPECT_NE(ringA->material0, ringB->material0);
    // Twice the whole part of the radius.
    EXPECT_EQ(ringA->ProgressObj->transform()->localScale().x, 6.0f);

    // The 40 arrives as 0.4 in the material. The direction R_B picks red for the advancing part,
    // and the neutral owner picks yellow for what is left.
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 40);
    EXPECT_TRUE(ringA->ProgressObj->activeSelf());
    EXPECT_FLOAT_EQ(ringA->material0->GetFloat("_kongzhiqi"), 0.4f);
    EXPECT_EQ(ringA->material0->GetColor("_biaomianse"), ringA->ColorRed);
    EXPECT_EQ(ringA->material0->GetColor("_dise"), ringA->ColorYellow);
    // The other ring is untouched.
    EXPECT_FALSE(ringB->material0->HasProperty("_kongzhiqi"));
    EXPECT_FALSE(ringB->material0->HasProperty("_biaomianse"));
    // Drawn as the material says: 40 % of the circle in the attacker's red, the rest in the
    // owner's yellow, fainter.
    const Mesh* mesh = ringA->RingMesh();
    ASSERT_NE(mesh, nullptr);
    const auto* renderer = ringA->ProgressObj->GetComponent<MeshRenderer>();
    ASSERT_EQ(renderer->mesh, mesh);
    ASSERT_EQ(mesh->subMeshCount(), 2);
    const float filled = static_cast<float>(mesh->GetSubMesh(0).count);
    const float rest = static_cast<float>(mesh->GetSubMesh(1).count);
    // Submesh 0 is the filled arc and submesh 1 the remainder, so their index counts stand for
    // their shares of the circle. The arc is made of whole pieces, hence a tolerance instead of an
    // exact 0.4.
    EXPECT_NEAR(filled / (filled + rest), 0.4f, 0.02f);
    EXPECT_EQ(renderer->MaterialFor(0)->color(), ringA->ColorRed);
    EXPECT_EQ(renderer->MaterialFor(1)->color().r, ringA->ColorYellow.r);
    EXPECT_LT(renderer->MaterialFor(1)->color().a, ringA->ColorYellow.a);
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 99);
    // Reuses the mesh pointer and the total from the 40 percent reading, so it holds only while
    // the ring rewrites the same mesh and keeps the total index count.
    EXPECT_NEAR(static_cast<float>(mesh->GetSubMesh(0).count) / (filled + rest), 0.99f, 0.02f);

    // Taken by red: the fill goes, red's effect stands at rest, scaled to the ring.
    effects.clear();
    presenter.ProgressChanged(1, WarRoleOwn::RedTeam, PD::Null, 0);
    EXPECT_FALSE(ringA->ProgressObj->activeSelf());
    EXPECT_EQ(effects, (std::vector<int32_t>{1009}));
    ASSERT_NE(ringA->fullEffectObj, nullptr);
    EXPECT_TRUE(ringA->fullEffectObj->activeSelf());
    // The stub's object has no scale of its own making, so the 6 comes from the ring: radius 3.5
    // has whole part 3, doubled.
    EXPECT_EQ(ringA->fullEffectObj->transform()->localScale().x, 6.0f);
    // The same owner at rest again makes no second effect.
    presenter.ProgressChanged(1, WarRoleOwn::RedTeam, PD::Null, 0);
    EXPECT_EQ(effects.size(), 1u);
    presenter.ProgressChanged(2, WarRoleOwn::BlueTeam, PD::Null, 0);
    // Blue's id is read from the back of the log, since red's 1009 is still in front of it.
    EXPECT_EQ(effects.back(), 1010);
}

// Tries both ends of a running capture, 1 and 99, where the label must be visible, and then 100,
// where it must hide although the direction is still R_B. The text follows the direction, not the
// owner, who stays neutral while the colours change.
TEST_F(OccupyPointPresenterTest, TheLabelShowsOnlyWhileACaptureRuns) {
    GameObject* a = GameObject::Create("OccupyPoint_1");
    presenter.PointPlaced(1, a->transform(), FInt(4));
    OccupyPointSign* sign = presenter.Sign(1);
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::B_R, 1);
    EXPECT_TRUE(sign->gameObject()->activeSelf());
    EXPECT_EQ(sign->shown, "<color=#0000FF>蓝方占领中...</color>");
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 99);
    EXPECT_EQ(sign->shown, "<color=#DC143C>红方占领中...</color>");
    presenter.ProgressChanged(1, WarRoleOwn::RedTeam, PD::R_B, 100);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    presenter.ProgressChanged(1, WarRoleOwn::RedTeam, PD::Null, 0);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
}

// The label stands over its point on the screen, by its offset, and hides when the point leaves
// the screen until the next change shows it.
TEST_F(OccupyPointPresenterTest, TheLabelStandsOverItsPointAndHidesOffTheScreen) {
    Screen::SetResolution(1280, 720);
    GameObject* eye = GameObject::Create("Camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->mainCamera = true;
    // The camera hangs 40 units straight above the point and looks down, so the point projects to
    // the middle of the 1280 by 720 screen, which is 640, 360.
    eye->transform()->SetPosition({10.0f, 40.0f, 10.0f});
    eye->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    GameObject* point = GameObject::Create("OccupyPoint_1");
    point->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    presenter.PointPlaced(1, point->transform(), FInt(4));
    OccupyPointSign* sign = presenter.Sign(1);
    ASSERT_NE(sign, nullptr);
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 30);
    ASSERT_TRUE(sign->gameObject()->activeSelf());
    Transform* parent = sign->transform()->parent();
    ASSERT_NE(parent, nullptr);
    // The label's position is local to its parent, so the screen centre is converted into that
    // space before the two are compared. Only the vertical offset may separate them.
    const Vector3 centre = parent->InverseTransformPoint({640.0f, 360.0f, 0.0f});
    EXPECT_NEAR(sign->transform()->localPosition().x, centre.x, 0.5f);
    EXPECT_NEAR(sign->transform()->localPosition().y, centre.y + sign->offSetY, 0.5f);
    // Off the screen: hidden, and it stays so while the point is away.
    point->transform()->SetPosition({500.0f, 0.0f, 10.0f});
    world.engine->Tick(0.0f);
    EXPECT_FALSE(sign->gameObject()->activeSelf());
    point->transform()->SetPosition({10.0f, 0.0f, 10.0f});
    // Moving the point back is not enough to show the label again; the new progress value does
    // that.
    presenter.ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 31);
    EXPECT_TRUE(sign->gameObject()->activeSelf());
}

// The capture view lives with its battle scene: installed while it is there, and nothing of it
// stays behind, neither in the interface (the labels) nor as the battle's view. A ring that went
// with its point's object first is forgotten, not drawn again.
TEST_F(OccupyPointPresenterTest, TheViewGoesWithItsSceneAndLeavesNoLabelBehind) {
    GameObject* holder = GameObject::Create("CapturePointView");
    auto* view = holder->AddComponent<CapturePointView>();
    EXPECT_EQ(&IOccupyPointView::Current(), &view->presenter);
    EXPECT_EQ(CapturePointView::Current(), view);
    GameObject* a = GameObject::Create("OccupyPoint_1");
    GameObject* b = GameObject::Create("OccupyPoint_2");
    IOccupyPointView::Current().PointPlaced(1, a->transform(), FInt(4));
    IOccupyPointView::Current().PointPlaced(2, b->transform(), FInt(4));
    ASSERT_NE(view->presenter.Sign(1), nullptr);
    // The labels' parent is fetched now because it outlives the view; once the points are
    // forgotten there is no label left to reach it through.
    GameObject* labels = view->presenter.Sign(1)->transform()->parent()->gameObject();
    EXPECT_EQ(labels->childCount(), 2u);
    // Immediate destruction makes the ring report its end before the next line. The progress call
    // that follows then finds a null ring and updates only the label.
    Object::DestroyImmediate(a);
    EXPECT_EQ(view->presenter.Ring(1), nullptr);
    IOccupyPointView::Current().ProgressChanged(1, WarRoleOwn::Neutral, PD::R_B, 20);
    Object::Destroy(holder);
    world.engine->Tick(0.0f);
    // Destroy takes effect during the tick. On a polymorphic reference typeid gives the dynamic
    // type, so equality with the base shows that the silent default view is back.
    EXPECT_EQ(typeid(IOccupyPointView::Current()), typeid(IOccupyPointView));
    EXPECT_EQ(CapturePointView::Current(), nullptr);
    EXPECT_EQ(labels->childCount(), 0u);
}

// The owner's colour at rest is a disc on the water: it spreads over the point and stays below
// a ship's deck, so the ship sails over it instead of showing through it.
TEST_F(OccupyPointPresenterTest, TheOwnersDiscLiesOnTheWaterUnderTheShips) {
    MeshRenderer::RegisterType();
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    const std::filesystem::path dir = std::filesystem::path(src ? src : ".") / "data/Effects/OccupyPoint";
    std::vector<std::unique_ptr<GameObject>> templates;
    // The order matters: the hook below turns an effect id into an index by subtracting 1009, so
    // 1009 gives Own_Red, 1010 gives Own_Blue and 1011 gives Own_Neutral.
    const std::pair<WarRoleOwn, const char*> owners[] = {{WarRoleOwn::RedTeam, "Own_Red"},
                                                         {WarRoleOwn::BlueTeam, "Own_Blue"},
                                                         {WarRoleOwn::Neutral, "Own_Neutral"}};
    for (const auto& [owner, name] : owners) {
        std::ifstream in(dir / (std::string(name) + ".xml"));
        ASSERT_TRUE(in) << name;
        std::stringstream xml;
        xml << in.rdbuf();
        templates.push_back(Template::Parse(xml.str(), name));
        ASSERT_NE(templates.back(), nullptr) << name;
    }
    presenter.hooks.CreatEffect = [&](Transform* parent, int32_t id) -> GameObject* {
        return id >= 1009 && id <= 1011
                   ? Template::Instantiate(templates[static_cast<std::size_t>(id - 1009)].get(), parent)
                   : nullptr;
    };
    const float radii[] = {3.5f, 8.0f, 15.0f};
    int point = 0;
    for (const float radius : radii) {
        for (std::size_t o = 0; o < 3; ++o) {
            ++point;
            GameObject* at = GameObject::Create("OccupyPoint_" + std::to_string(point));
            // Every point stands at the same spot, which the reach calculation below takes as its
            // centre.
            at->transform()->SetPosition({40.0f, 0.0f, 20.0f});
            presenter.PointPlaced(point, at->transform(), FInt::FromFloat(radius));
            // Neutral first takes another owner, so that each owner's effect is made.
            if (owners[o].first == WarRoleOwn::Neutral)
                presenter.ProgressChanged(point, WarRoleOwn::RedTeam, PD::Null, 0);
            presenter.ProgressChanged(point, owners[o].first, PD::Null, 0);
            OccupyPointProgress* ring = presenter.Ring(point);
            ASSERT_TRUE(ring && ring->fullEffectObj) << owners[o].second << " at radius " << radius;
            // The top starts far below any vertex, so the first one replaces it. With nothing
            // drawn it would stay there and pass the height check, which is why the count of
            // renderers is checked as well.
            float top = -1e9f, reach = 0.0f;
            int drawn = 0;
            std::vector<MeshRenderer*> renderers;
            ring->fullEffectObj->GetComponentsInChildren<MeshRenderer>(renderers, true);
            for (const MeshRenderer* r : renderers) {
                ASSERT_NE(r->mesh, nullptr);
                for (const Vector3& v : r->mesh->vertices) {
                    // Vertices are taken through the renderer's transform, so the scale the ring
                    // puts on the effect counts; raw mesh coordinates would be the same for each
                    // radius.
                    const Vector3 w = r->transform()->TransformPoint(v);
                    top = std::max(top, w.y);
                    reach = std::max(reach, std::hypot(w.x - 40.0f, w.z - 20.0f));
                }
                ++drawn;
            }
            const std::string what = std::string(owners[o].second) + " at radius " + std::to_string(radius);
            EXPECT_GT(drawn, 0) << what;
            EXPECT_LT(top, 0.25f) << what << ": the disc stands above the water";
            // The expected reach is the whole part of the radius, with 15 percent of the full
            // radius as slack: for 3.5 that is 3 give or take 0.525, and for 8 it is 8 give or
            // take 1.2.
            EXPECT_NEAR(reach, static_cast<float>(static_cast<int>(radius)), 0.15f * radius) << what;
        }
    }
}

}  // namespace
}  // namespace naval
