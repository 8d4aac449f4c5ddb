/*
 * Checks rectangle geometry, canvas scaling, screen conversion, draw and hit order, and canvas
 * groups on small hierarchies built with the fixture's helpers. The expected numbers follow from
 * the anchors, pivots and scales set in each test. Canvas::ForceUpdateCanvases runs after a
 * hierarchy or resolution is set up and before results that depend on canvas scale, drawing or
 * hits are read.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class RectTransformTest : public testing::UiFixture {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenScaledByHeight) {
    struct Case {
        int w, h;
        float scale, width;
    };
    // The scale is height / 1080: 720 gives 2/3, and 1280 / (2/3) is again 1920 units wide. At
    // 2560 x 1080 the scale stays 1 and the extra width shows up as units.
    const Case cases[] = {
        {1920, 1080, 1.0f, 1920.0f}, {1280, 720, 2.0f / 3.0f, 1920.0f}, {2560, 1080, 1.0f, 2560.0f}};
    GameObject* canvas = MakeCanvas();
    // One canvas serves all cases, so each resolution change must rescale an existing canvas.
    for (const Case& c : cases) {
        Screen::SetResolution(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        const Rect r = canvas->GetComponent<RectTransform>()->rect();
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-5f);
        EXPECT_NEAR(r.width, c.width, 1e-2f);
        EXPECT_NEAR(r.height, 1080.0f, 1e-2f);
    }
}

TEST_F(RectTransformTest, AnchorsPivotAndScreenPointsAgree) {
    Screen::SetResolution(1280, 720);
    GameObject* canvas = MakeCanvas();
    // Once stretched, a size delta of -20 shrinks the rectangle against its parent: 1920 - 20 =
    // 1900 and 1080 - 20 = 1060.
    RectTransform* stretched = MakeRect(canvas, "Stretched", {}, {-20, -20});
    stretched->SetAnchors({0, 0}, {1, 1});
    RectTransform* box = MakeRect(canvas, "Box", {100, 50}, {200, 100});
    // With the pivot at the lower-left corner, the anchored position is that corner's offset from
    // the canvas centre.
    box->SetPivot({0, 0});
    box->SetAnchoredPosition({100, 50});
    Canvas::ForceUpdateCanvases();

    EXPECT_NEAR(stretched->rect().width, 1900.0f, 1e-2f);
    EXPECT_NEAR(stretched->rect().height, 1060.0f, 1e-2f);
    const auto corners = box->GetWorldCorners();
    const float s = 2.0f / 3.0f;
    // The centre of 1280 x 720 is (640, 360), and the offset (100, 50) shrinks by 2/3, which puts
    // the corner near (706.67, 393.33).
    EXPECT_NEAR(corners[0].x, 640.0f + 100.0f * s, 1e-2f);
    EXPECT_NEAR(corners[0].y, 360.0f + 50.0f * s, 1e-2f);
    EXPECT_NEAR(corners[2].x, corners[0].x + 200.0f * s, 1e-2f);

    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        box, {corners[0].x + 50.0f, corners[0].y + 20.0f}, nullptr, local));
    // Screen pixels grow when taken into local units: 50 / (2/3) = 75 and 20 / (2/3) = 30.
    EXPECT_NEAR(local.x, 75.0f, 1e-2f);
    EXPECT_NEAR(local.y, 30.0f, 1e-2f);
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(box, {corners[0].x + 1, corners[0].y + 1}));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(box, {corners[0].x - 1, corners[0].y + 1}));
}

TEST_F(RectTransformTest, ResizingAParentKeepsChildrenAnchoredAndTransformMovesFollow) {
    GameObject* canvas = MakeCanvas();
    RectTransform* parent = MakeRect(canvas, "Parent", {}, {400, 200});
    RectTransform* corner = MakeRect(parent->gameObject(), "Corner", {}, {20, 20});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetAnchoredPosition({-10, -10});
    // The parent's right edge is at 400 / 2 = 200, less the 10 of the anchored position.
    EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 190.0f);

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-10, -10}));
    // The corner follows the new edges: 300 - 10 = 290 and 150 - 10 = 140.
    EXPECT_FLOAT_EQ(corner->transform()->localPosition().x, 290.0f);
    EXPECT_FLOAT_EQ(corner->transform()->localPosition().y, 140.0f);

    // Tweens and code move the transform; the anchored position reads it back.
    corner->transform()->SetLocalPosition({250, 100, 0});
    // The upper-right anchor is now at (300, 150), so (250, 100) reads as (-50, -50).
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{-50, -50}));

    corner->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 5, 40);
    EXPECT_FLOAT_EQ(corner->rect().width, 40.0f);
    // The distance between the two left edges is the inset, whatever the pivot.
    EXPECT_FLOAT_EQ(corner->GetWorldCorners()[0].x - parent->GetWorldCorners()[0].x, 5.0f);
}

TEST_F(RectTransformTest, NestedCanvasesDrawAndHitInSortingOrder) {
    GameObject* a = MakeCanvas("A", 0);
    GameObject* b = MakeCanvas("B", 2);
    RectTransform* g1 = MakeRect(a, "G1", {}, {100, 100});
    g1->gameObject()->AddComponent<Image>();
    RectTransform* nested = MakeRect(a, "Nested", {}, {100, 100});
    auto* nc = nested->gameObject()->AddComponent<Canvas>();
    // With its own sorting order of 5, the nested canvas leaves its parent's place at 0 and draws
    // after canvas B at 2.
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(5);
    nested->gameObject()->AddComponent<Image>();
    MakeRect(b, "G3", {}, {100, 100})->gameObject()->AddComponent<Image>();
    Canvas::ForceUpdateCanvases();

    std::vector<UiDrawItem> items;
    Canvas::CollectDrawList(items);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].graphic->gameObject()->name(), "G1");
    EXPECT_EQ(items[1].graphic->gameObject()->name(), "G3");
    EXPECT_EQ(items[2].graphic->gameObject()->name(), "Nested");

    std::vector<Graphic*> hits;
    // The point is the centre of a 1920 x 1080 screen, where all three images overlap. Hits come
    // topmost first, the reverse of the draw list.
    Canvas::RaycastAll({960, 540}, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->gameObject()->name(), "Nested");
    EXPECT_EQ(hits[2]->gameObject()->name(), "G1");
}

TEST_F(RectTransformTest, CanvasGroupsMultiplyAlphaAndCanStopHits) {
    GameObject* canvas = MakeCanvas();
    RectTransform* outer = MakeRect(canvas, "Outer", {}, {300, 300});
    auto* og = outer->gameObject()->AddComponent<CanvasGroup>();
    og->SetAlpha(0.5f);
    RectTransform* inner = MakeRect(outer->gameObject(), "Inner", {}, {100, 100});
    auto* ig = inner->gameObject()->AddComponent<CanvasGroup>();
    ig->SetAlpha(0.5f);
    inner->gameObject()->AddComponent<Image>();
    // Nested groups multiply: 0.5 * 0.5 = 0.25. Ignoring the parent groups leaves the inner 0.5
    // alone.
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(inner->gameObject()), 0.25f);
    ig->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(inner->gameObject()), 0.5f);

    Canvas::ForceUpdateCanvases();
    std::vector<Graphic*> hits;
    Canvas::RaycastAll({960, 540}, hits);
    EXPECT_EQ(hits.size(), 1u);
    ig->blocksRaycasts = false;
    // The vector still holds the earlier hit, so this also requires RaycastAll to discard old
    // results.
    Canvas::RaycastAll({960, 540}, hits);
    EXPECT_TRUE(hits.empty());
}

}  // namespace
}  // namespace naval
