// The minimap window: icons from the pools (hero icons above the others, three
// idle ones kept per type, one icon per id), the blue camp's turned icons, the
// war level's map size, and the free look that detaches the battle camera.

#include <gtest/gtest.h>

#include <stb_image.h>

#include <memory>
#include <vector>

#include "battle/roles/testing/RoleWorld.h"
#include "battle/view/minimap/MiniMapCameraManager.h"
#include "battle/view/minimap/MiniMapCheckRoleMgr.h"
#include "battle/view/minimap/MiniMapElement.h"
#include "battle/view/minimap/MiniMapMessageDispatcher.h"
#include "battle/view/minimap/MiniMapPoolManager.h"
#include "battle/view/minimap/MiniMapRoleTypeMgr.h"
#include "battle/view/minimap/MiniMapView.h"
#include "foundation/Constant.h"
#include "foundation/OccupyMessage.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Template.h"
#include "platform/engine/TestSupport.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiComponents.h"

namespace naval {
namespace {

using T = MiniMapElementIconType;

class BlueSide final : public UnitServices {
  public:
    WarRoleOwn MyTeam() const override { return WarRoleOwn::BlueTeam; }
};

// A window like the template's: 512 x 320 units over the sample sea (256 x 160).
class MiniMapViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UiComponents::RegisterAll();
        MiniMapView::RegisterType();
        Screen::SetResolution(1920, 1080);
        window = GameObject::Create("MiniMap");
        window->AddComponent<RectTransform>()->SetSizeDelta({512.0f, 320.0f});
        GameObject* mask = GameObject::Create("Mask", window->transform());
        mask->AddComponent<RectTransform>();
        GameObject::Create("ElementParent", mask->transform())->AddComponent<RectTransform>();
        GameObject* image = GameObject::Create("Image", mask->transform());
        image->AddComponent<RectTransform>()->SetSizeDelta({512.0f, 320.0f});
        image->AddComponent<Image>();
        GameObject::Create("SizeBtnPos", window->transform());
        pool = window->AddComponent<MiniMapPoolManager>();
        view = window->AddComponent<MiniMapView>();
        view->init();
    }
    void TearDown() override {
        Object::DestroyImmediate(window);
        MiniMapCheckRoleMgr::Clear();
        MiniMapRoleTypeMgr::Clear();
        UnitServices::Install(world.services.get());
        OccupyPoint::OccupyMessage::Release();
        Input::Reset();
        Constant::WarlevelId = 1;
    }
    Transform* Icon(int32_t id) { return view->IconOf(id); }

    testing::LogCapture log;
    testing::RoleWorld world;
    GameObject* window = nullptr;
    MiniMapPoolManager* pool = nullptr;
    MiniMapView* view = nullptr;
};

TEST_F(MiniMapViewTest, TheWindowTakesTheLevelsMapAndItsStyles) {
    EXPECT_EQ(MiniMapView::Instance(), view);
    EXPECT_FLOAT_EQ(view->mapSize.x, 256.0f);
    EXPECT_FLOAT_EQ(view->mapSize.z, 160.0f);
    EXPECT_EQ(view->style, MiniMapView::Style::Small);
    EXPECT_FLOAT_EQ(window->transform()->localScale().x, 0.6f);
    view->BigFunc();
    EXPECT_FLOAT_EQ(window->transform()->localScale().x, 1.5f);
    // A war level without a row: the sample sea's size, not a strip of 41120 x 1.
    Constant::WarlevelId = 99;
    const Vector3 fallback = MiniMapView::GetTerrainSize();
    EXPECT_FLOAT_EQ(fallback.x, 257.0f);
    EXPECT_FLOAT_EQ(fallback.z, 160.0f);
}

TEST_F(MiniMapViewTest, HeroIconsStartAboveTheOthersAndRecycledOnesComeLastUnderTheIconParent) {
    ASSERT_NE(view->HeroIconParent, nullptr);
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, 20001, T::Enemy_Hero);
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, 20002, T::Enemy_Soldier);
    ASSERT_NE(Icon(20001), nullptr);
    EXPECT_EQ(Icon(20001)->parent(), view->HeroIconParent);
    EXPECT_EQ(Icon(20002)->parent(), view->elementIconParent);
    EXPECT_TRUE(Icon(20001)->gameObject()->activeSelf());
    // Placed, released, taken again: under the icon parent, last, at the place it had.
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Update, 20001,
                                                 Vector3{64.0f, 0.0f, 40.0f});
    EXPECT_FLOAT_EQ(Icon(20001)->localPosition().x, -128.0f);
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Destroy, 20001, T::Enemy_Hero);
    EXPECT_EQ(Icon(20001), nullptr);
    EXPECT_EQ(pool->IdleCount(T::Enemy_Hero), 1u);
    MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, 20003, T::Enemy_Hero);
    Transform* again = Icon(20003);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parent(), view->elementIconParent);
    EXPECT_EQ(again->GetSiblingIndex(), static_cast<int>(view->elementIconParent->childCount()) - 1);
    EXPECT_FLOAT_EQ(again->localPosition().x, -128.0f);
}

TEST_F(MiniMapViewTest, AFourthIdleIconIsDestroyedAndARepeatedIdGivesItsOldIconBack) {
    for (int32_t id = 30001; id <= 30004; ++id)
        MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Create, id, T::Owner_Soldier);
    for (int32_t id = 30001; id <= 30004; ++id)
        MiniMapMessageDispatcher::PostElementMessage(MiniMapElementStateType::Destroy, id, T::Empty);
    EXPECT_EQ(pool->IdleCount(T::Owner_Soldier), 3u);
    // The same id created twice: one icon, the first goes back to its pool.
    view->CreateElementIcon(30010, T::Owner_Tower);
    Transform* first = Icon(30010);
    view->CreateElementIcon(30010, T::Owner_Tower);
    EXPECT_NE(Icon(30010), first);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(pool->IdleCount(T::Owner_Tower), 1u);
    // Empty makes none and says so.
    EXPECT_FALSE(view->CreateElementIcon(30011, T::Empty));
    EXPECT_TRUE(log.Has(LogType::Error, "------------------>        if (elementIcon == null)"));
}

TEST_F(MiniMapViewTest, TheBlueCampSeesItsMapIconsTurnedButNotItsPings) {
    BlueSide blue;
    UnitServices::Install(&blue);
    view->CreateElementIcon(40001, T::Enemy_Tower);
    view->CreateElementIcon(40002, T::Effect1);
    EXPECT_NEAR(Icon(40001)->eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(Icon(40002)->eulerAngles().y, 0.0f, 1e-3f);
}

TEST_F(MiniMapViewTest, TheWindowTemplateCarriesThePartsTheViewLooksFor) {
    Object::DestroyImmediate(window);
    const auto* templ = Resources::Load<GameObject>("UI/Prefab/MiniMap");
    ASSERT_NE(templ, nullptr);
    window = Template::Instantiate(templ);
    ASSERT_NE(window, nullptr);
    view = window->GetComponent<MiniMapView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window->GetComponent<MiniMapCameraManager>(), nullptr);
    view->init();
    EXPECT_NE(view->elementIconParent, nullptr);
    EXPECT_NE(view->mapImg, nullptr);
    EXPECT_NE(view->SizeBtnPos, nullptr);
    EXPECT_FLOAT_EQ(view->miniMapSize.x, 512.0f);
    EXPECT_FLOAT_EQ(view->miniMapSize.y, 320.0f);
    // Every icon type the model posts has a template that makes an icon.
    for (T t : {T::Owner_Soldier, T::Owner_Tower, T::Owner_Barracks, T::Owner_ZhuCheng, T::Owner_Hero,
                T::owner_OccupyPointTower, T::Enemy_Soldier, T::Enemy_Tower, T::Enemy_Barracks,
                T::Enemy_ZhuCheng, T::Enemy_Hero, T::Enemy_OccupyPointTower, T::Neutral_Monster,
                T::Neutral_OccupyPointTower, T::Effect1, T::Effect2})
        EXPECT_TRUE(view->CreateElementIcon(50000 + static_cast<int32_t>(t), t)) << static_cast<int>(t);
}

// A ping marks a place without hiding what is there: at its largest, the icon it pulses over
// (an own tower hurt, a hero's team signal) is still seen through it.
TEST_F(MiniMapViewTest, APingLeavesTheIconItMarksSeen) {
    Object::DestroyImmediate(window);
    window = Template::Instantiate(Resources::Load<GameObject>("UI/Prefab/MiniMap"));
    ASSERT_NE(window, nullptr);
    view = window->GetComponent<MiniMapView>();
    view->init();
    const struct {
        T ping, icon;
    } cases[] = {{T::Effect2, T::Owner_Tower},
                 {T::Effect2, T::Owner_Barracks},
                 {T::Effect2, T::Owner_ZhuCheng},
                 {T::Effect1, T::Owner_Hero}};
    int32_t id = 60000;
    for (const auto& c : cases) {
        const int32_t iconId = ++id, pingId = ++id;
        ASSERT_TRUE(view->CreateElementIcon(iconId, c.icon));
        ASSERT_TRUE(view->CreateElementIcon(pingId, c.ping));
        Transform* icon = Icon(iconId);
        Transform* ping = Icon(pingId);
        icon->SetLocalPosition({40.0f, -20.0f, 0.0f});
        ping->SetLocalPosition({40.0f, -20.0f, 0.0f});
        const auto* effect = ping->gameObject()->GetComponent<MiniMapEffect>();
        ASSERT_NE(effect, nullptr);
        const Vector3 big = effect->targetScale;
        const auto* image = ping->gameObject()->GetComponent<Image>();
        ASSERT_TRUE(image && image->sprite()) << static_cast<int>(c.ping);
        const std::vector<std::uint8_t>& png = image->sprite()->png();
        int w = 0, h = 0, n = 0;
        std::unique_ptr<stbi_uc, void (*)(void*)> px(
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4), stbi_image_free);
        ASSERT_NE(px, nullptr);
        // The ping's rectangle at its largest and the icon's, both round the same point.
        const Vector2 pingSize = ping->gameObject()->GetComponent<RectTransform>()->sizeDelta();
        const Vector2 iconSize = icon->gameObject()->GetComponent<RectTransform>()->sizeDelta();
        const float pw = pingSize.x * big.x, ph = pingSize.y * big.y;
        int hidden = 0, samples = 0;
        for (int j = 0; j < 24; ++j)
            for (int i = 0; i < 24; ++i) {
                const float x = (static_cast<float>(i) + 0.5f) / 24.0f * iconSize.x - iconSize.x / 2;
                const float y = (static_cast<float>(j) + 0.5f) / 24.0f * iconSize.y - iconSize.y / 2;
                const int u = static_cast<int>((x / pw + 0.5f) * static_cast<float>(w));
                const int v = static_cast<int>((0.5f - y / ph) * static_cast<float>(h));
                ++samples;
                if (u < 0 || v < 0 || u >= w || v >= h) continue;
                const float alpha = px.get()[(v * w + u) * 4 + 3] / 255.0f * image->color().a;
                hidden += alpha > 0.5f;
            }
        EXPECT_LT(hidden, samples / 5) << "ping " << static_cast<int>(c.ping) << " hides " << hidden << " of "
                                       << samples << " points of icon " << static_cast<int>(c.icon);
    }
}

TEST(MiniMapCameraTest, AFingerStepIsSevenUnitsAlongItsLargerMovement) {
    struct Case {
        Vector2 delta;
        Vector2 step;
    };
    for (const Case c : {Case{{10, 2}, {7, 0}}, Case{{-3, -1}, {-7, 0}}, Case{{1, 0.5f}, {0, 0}},
                         Case{{0, 5}, {0, 7}}, Case{{0.5f, -1}, {0, 0}}, Case{{2, -2}, {0, -7}}}) {
        const Vector2 s = MiniMapCameraManager::FreeLookStep(c.delta);
        EXPECT_FLOAT_EQ(s.x, c.step.x) << c.delta.x << "," << c.delta.y;
        EXPECT_FLOAT_EQ(s.y, c.step.y) << c.delta.x << "," << c.delta.y;
    }
}

TEST_F(MiniMapViewTest, AFreeLookDetachesTheCameraClampsTheRectangleAndUsesUpTheOvershoot) {
    std::vector<Vector3> moves;
    int rebinds = 0;
    OccupyPoint::OccupyMessage::AddListener<Vector3>(OccupyPoint::Event::Manager::CameraMoveUnbundl,
                                                     [&](Vector3 p) { moves.push_back(p); });
    OccupyPoint::OccupyMessage::AddListener<bool>(OccupyPoint::Event::Manager::CameraMoveUnbundlSign,
                                                  [&](bool) { ++rebinds; });
    auto* cam = window->AddComponent<MiniMapCameraManager>();
    world.engine->Tick(0.0f);  // starts
    cam->watchRect_w = 20.0f;
    cam->watchRect_h = 20.0f;
    // Outside the upper-right quarter: no free look, the camera is bound again.
    Input::BeginFrame();
    Input::TouchDown(1, {100.0f, 100.0f});
    cam->PhoneRightUPRect();
    EXPECT_EQ(rebinds, 1);
    EXPECT_TRUE(moves.empty());
    Input::TouchUp(1, {100.0f, 100.0f});
    Input::BeginFrame();
    Input::BeginFrame();
    // Inside: the rectangle starts at the minimap centre (no own hero) and moves 7 right.
    Input::TouchDown(2, {1500.0f, 900.0f});
    cam->PhoneRightUPRect();
    ASSERT_EQ(moves.size(), 1u);
    Input::BeginFrame();
    Input::TouchMove(2, {1510.0f, 902.0f});
    cam->PhoneRightUPRect();
    EXPECT_FLOAT_EQ(cam->watchRectPos.x, 7.0f);
    EXPECT_FLOAT_EQ(moves.back().x, 131.5f) << "7 of 512 minimap units right of the map's middle (128)";
    EXPECT_FLOAT_EQ(moves.back().z, 80.0f);
    // Far past the edge (236 = 256 - 20): the rectangle stops, the finger's position runs on.
    for (int i = 0; i < 40; ++i) {
        Input::BeginFrame();
        Input::TouchMove(2, {1520.0f + 10.0f * i, 902.0f});
        cam->PhoneRightUPRect();
    }
    EXPECT_FLOAT_EQ(cam->watchRectPos.x, 236.0f);
    EXPECT_FLOAT_EQ(cam->movePos.x, 287.0f);
    // The camera stops inside the sea: 20 minimap units (10 world units) short of its east edge.
    EXPECT_FLOAT_EQ(moves.back().x, 246.0f);
    Input::BeginFrame();
    Input::TouchMove(2, {1800.0f, 902.0f});
    cam->PhoneRightUPRect();
    EXPECT_FLOAT_EQ(cam->watchRectPos.x, 236.0f) << "sliding back first uses up the overshoot";
    Input::BeginFrame();
    Input::TouchUp(2, {1800.0f, 902.0f});
    cam->PhoneRightUPRect();
    EXPECT_EQ(rebinds, 2);
    EXPECT_FALSE(cam->bSDrag);
}

// A drag to the minimap's lower left corner takes the camera to the sea's lower left, inside the
// map by the watch rectangle's half size, never past the map's edge.
TEST_F(MiniMapViewTest, ADragToTheMinimapsCornerKeepsTheCameraOnTheMap) {
    std::vector<Vector3> moves;
    OccupyPoint::OccupyMessage::AddListener<Vector3>(OccupyPoint::Event::Manager::CameraMoveUnbundl,
                                                     [&](Vector3 p) { moves.push_back(p); });
    window->transform()->SetPosition({400.0f, 300.0f, 0.0f});
    auto* cam = window->AddComponent<MiniMapCameraManager>();
    world.engine->Tick(0.0f);  // starts
    cam->watchRect_w = 20.0f;
    cam->watchRect_h = 20.0f;
    auto* image = window->transform()->Find("Mask/Image")->gameObject()->GetComponent<RectTransform>();
    const Vector3 corner = image->GetWorldCorners()[0];
    cam->OnDragFunc({corner.x - 5.0f, corner.y - 5.0f});
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves.back().x, 10.0f);
    EXPECT_FLOAT_EQ(moves.back().z, 10.0f);
    const Vector3 far = image->GetWorldCorners()[2];
    cam->OnDragFunc({far.x, far.y});
    EXPECT_FLOAT_EQ(moves.back().x, 246.0f);
    EXPECT_FLOAT_EQ(moves.back().z, 150.0f);
}

// The window is set up before the window layer places it: the zoom button goes where the
// window's anchor stands once it is placed, and again whenever it moves.
TEST_F(MiniMapViewTest, TheZoomButtonFollowsItsAnchorOnceTheWindowIsPlaced) {
    std::vector<Vector3> sent;
    MiniMapView::ZoomSignal() = [&](Vector3 p) { sent.push_back(p); };
    view->init();
    ASSERT_FALSE(sent.empty());
    window->transform()->SetPosition({300.0f, 800.0f, 0.0f});
    world.engine->Tick(0.0f);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent.back(), view->SizeBtnPos->position());
    const size_t before = sent.size();
    world.engine->Tick(0.0f);
    EXPECT_EQ(sent.size(), before) << "sent again only when the anchor moves";
    MiniMapView::ZoomSignal() = nullptr;
}

}  // namespace
}  // namespace naval
