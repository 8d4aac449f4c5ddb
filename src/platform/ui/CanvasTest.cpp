#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/ui/Image.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class CanvasDrawListTest : public testing::UiFixture {};

// The draw list forms every graphic's world pose and rectangle on its way down the hierarchy;
// they must be, bit for bit, what the graphic's own transform and rectangle give, whatever lies
// between the canvas and the graphic.
TEST_F(CanvasDrawListTest, PosesAndRectanglesAreTheGraphicsOwn) {
    GameObject* canvas = MakeCanvas();
    // A turned, scaled panel stretched over part of the canvas, its pivot off centre.
    RectTransform* panel = MakeRect(canvas, "Panel", {13.25f, -7.5f}, {-40.0f, 10.0f});
    panel->SetAnchors({0.1f, 0.2f}, {0.7f, 0.9f});
    panel->SetPivot({0.25f, 0.8f});
    panel->transform()->SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, 17.0f}));
    panel->transform()->SetLocalScale({1.3f, 0.7f, 1.0f});
    panel->gameObject()->AddComponent<Image>();
    // A stretched child whose size comes from the panel's.
    RectTransform* bar = MakeRect(panel->gameObject(), "Bar", {3.0f, 1.0f}, {-6.0f, 20.0f});
    bar->SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    bar->gameObject()->AddComponent<Image>();
    // An object without a rectangle between: the graphics below it have no parent rectangle.
    GameObject* plain = GameObject::Create("Plain", panel->transform());
    plain->transform()->SetLocalPosition({5.5f, 2.25f, 0.0f});
    plain->transform()->SetLocalScale({0.5f, 2.0f, 1.0f});
    RectTransform* underPlain = MakeRect(plain, "UnderPlain", {1.0f, 2.0f}, {30.0f, 12.0f});
    underPlain->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    underPlain->gameObject()->AddComponent<Image>();
    // A graphic without a rectangle of its own.
    GameObject* bare = GameObject::Create("Bare", bar->transform());
    bare->AddComponent<Image>();
    // A nested canvas sorting on its own under the turned panel: its walk starts below it.
    RectTransform* popup = MakeRect(bar->gameObject(), "Popup", {-2.0f, 4.0f}, {50.0f, 25.0f});
    popup->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
    popup->gameObject()->GetComponent<Canvas>()->SetSortingOrder(3);
    RectTransform* inPopup = MakeRect(popup->gameObject(), "InPopup", {0.5f, 0.5f}, {-10.0f, -5.0f});
    inPopup->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    inPopup->transform()->SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, -31.0f}));
    inPopup->gameObject()->AddComponent<Image>();
    // An inactive branch is not drawn.
    RectTransform* hidden = MakeRect(panel->gameObject(), "Hidden", {}, {10.0f, 10.0f});
    hidden->gameObject()->AddComponent<Image>();
    hidden->gameObject()->SetActive(false);
    Frame();
    Canvas::ForceUpdateCanvases();

    std::vector<UiDrawItem> items;
    Canvas::CollectDrawList(items);
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) {
        Graphic* g = item.graphic;
        const std::string& name = g->gameObject()->name();
        names.push_back(name);
        const Transform::Pose own = g->transform()->world();
        EXPECT_EQ(item.world.position, own.position) << name;
        EXPECT_EQ(item.world.rotation, own.rotation) << name;
        EXPECT_EQ(item.world.scale, own.scale) << name;
        const RectTransform* rt = g->rectTransform();
        EXPECT_EQ(item.rect, rt != nullptr ? rt->rect() : Rect{}) << name;
    }
    // Drawing order: the canvas's own graphics, then the popup's, which sorts above them.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "Bar", "Bare", "UnderPlain", "InPopup"}));
}

}  // namespace
}  // namespace naval
