/*
 * Checks the geometry Image produces and its sprite loading. The fixture puts a filled image on a
 * 200 by 100 rectangle centred on the origin, and the tests read the mesh back as a covered area
 * or as bounds. Each reading goes through mesh(), so it also shows that the setters caused a
 * rebuild.
 */
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Sprite.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

class ImageTest : public testing::UiFixture {
  protected:
    void SetUp() override {
        rt = MakeRect(MakeCanvas(), "Image", {}, {200, 100});
        image = rt->gameObject()->AddComponent<Image>();
        // Fill settings affect the mesh only for this type; with the default, every test would see
        // the full quad.
        image->SetType(Image::Type::Filled);
    }
    float Area() {
        const VertexHelper& m = image->mesh();
        float a = 0.0f;
        for (std::size_t i = 0; i + 2 < m.indices().size(); i += 3) {
            const Vector3 p = m.vertices()[m.indices()[i]].position;
            const Vector3 q = m.vertices()[m.indices()[i + 1]].position;
            const Vector3 r = m.vertices()[m.indices()[i + 2]].position;
            // Half the cross product of two sides, taken as absolute so that winding does not
            // matter. Overlapping triangles would count twice and show up as too large an area.
            a += std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
        }
        return a;
    }
    Rect Bounds() {
        // Starts inside out so the first vertex sets every limit. An empty mesh leaves these
        // values in place, which is why the zero fill is checked by vertex count.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const UIVertex& v : image->mesh().vertices()) {
            x0 = std::min(x0, v.position.x), y0 = std::min(y0, v.position.y);
            x1 = std::max(x1, v.position.x), y1 = std::max(y1, v.position.y);
        }
        return Rect::MinMax(x0, y0, x1, y1);
    }
    void ExpectBounds(Rect want) {
        const Rect got = Bounds();
        // Radial points come from sines and cosines, so they need a tolerance; the straight fills
        // are compared exactly.
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
        EXPECT_NEAR(got.width, want.width, 1e-3f);
        EXPECT_NEAR(got.height, want.height, 1e-3f);
    }
    RectTransform* rt = nullptr;
    Image* image = nullptr;
};

TEST_F(ImageTest, HorizontalAndVerticalFillsCutFromTheirOrigin) {
    image->SetFillMethod(Image::FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    EXPECT_EQ(Bounds(), Rect(-100, -50, 50, 100));
    image->SetFillOrigin(1);
    EXPECT_EQ(Bounds(), Rect(50, -50, 50, 100));
    image->SetFillMethod(Image::FillMethod::Vertical);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.5f);
    EXPECT_EQ(Bounds(), Rect(-100, -50, 200, 50));
    image->SetFillAmount(0.0f);
    EXPECT_EQ(image->mesh().currentVertCount(), 0);
}

TEST_F(ImageTest, RadialFillSweepsItsShareOfTheRectangle) {
    image->SetFillMethod(Image::FillMethod::Radial360);
    for (float amount : {0.1f, 0.25f, 0.5f, 0.8f}) {
        image->SetFillAmount(amount);
        SCOPED_TRACE(amount);
        // Angle and area shares agree at quarter and half turns but not in between. At 0.1 the
        // sweep is 36 degrees from the bottom and covers about 908, where a tenth of the area
        // would be 2000.
        if (amount == 0.25f || amount == 0.5f) {
            EXPECT_NEAR(Area(), 20000.0f * amount, 1e-1f);
        }
        EXPECT_GT(Area(), 0.0f);
    }
    // A clockwise quarter from the bottom covers the lower-left quarter; anticlockwise the lower right.
    image->SetFillAmount(0.25f);
    ExpectBounds({-100, -50, 100, 50});
    image->SetFillClockwise(false);
    ExpectBounds({0, -50, 100, 50});
    image->SetFillMethod(Image::FillMethod::Radial90);
    image->SetFillAmount(0.5f);
    EXPECT_GT(Area(), 0.0f);
    image->SetFillAmount(1.0f);
    EXPECT_NEAR(Area(), 20000.0f, 1e-2f);
}

TEST_F(ImageTest, SpritesLoadFromAtlasFoldersAndGiveTheNativeSize) {
    Sprite* badge = Image::LoadSprite("Common/Badge");
    ASSERT_NE(badge, nullptr);
    image->SetSprite(badge);
    image->SetNativeSize();
    // The size comes from the sprite, replacing the 200 by 100 set up by the fixture.
    EXPECT_EQ(rt->rect().size(), (Vector2{64, 32}));
    EXPECT_FLOAT_EQ(image->preferredWidth(), 64.0f);
    EXPECT_EQ(image->mainTexture(), badge);
    EXPECT_EQ(Image::LoadSprite("Common/Missing"), nullptr);
}

}  // namespace
}  // namespace naval
