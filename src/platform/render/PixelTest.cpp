// Draws the test window over the test scene with OpenGL and compares the
// pixels with the committed reference. Skips when no display can be opened;
// ctest runs it once more under Xvfb.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render/GlBackend.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/RenderTestScene.h"
#include "platform/render/Renderer.h"
#include "platform/ui/testing/UiTestSupport.h"

namespace naval {
namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 270;

std::filesystem::path ReferencePath() {
    const char* src = std::getenv("NAVAL_SOURCE_DIR");
    return std::filesystem::path(src ? src : ".") / "src/platform/render/testdata/PixelTest.png";
}

class PixelTest : public testing::UiFixture {};

TEST_F(PixelTest, TestWindowOverTheSceneMatchesTheReference) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    RenderComponents::RegisterAll();
    testing::RenderTestScene scene;
    scene.Build();
    ASSERT_NE(Open("UITestWindow"), nullptr);
    Renderer::RenderFrame(gl, gl.width(), gl.height());
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    // Checks that need no reference: through the see-through panel the hull's
    // front shows red and the sea blue.
    auto at = [&](Vector3 world) {
        const Vector3 s = scene.camera->WorldToScreenPoint(world, w, h);
        const int x = static_cast<int>(s.x), y = h - 1 - static_cast<int>(s.y);
        return &px[(static_cast<std::size_t>(y) * w + x) * 4];
    };
    const std::uint8_t* hull = at({-1.17f, 0.5f, -0.02f});
    EXPECT_GT(hull[0], hull[1] + 15);
    EXPECT_GT(hull[0], hull[2]);
    const std::uint8_t* sea = at({0.0f, 0.0f, -4.0f});
    EXPECT_GT(sea[2], sea[0] + 15);

    const std::filesystem::path ref = ReferencePath();
    if (std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::create_directories(ref.parent_path());
        ASSERT_TRUE(stbi_write_png(ref.string().c_str(), w, h, 4, px.data(), w * 4));
        GTEST_SKIP() << "reference written to " << ref;
    }
    int rw = 0, rh = 0, rn = 0;
    stbi_set_flip_vertically_on_load(0);
    unsigned char* expected = stbi_load(ref.string().c_str(), &rw, &rh, &rn, 4);
    ASSERT_NE(expected, nullptr) << "no reference image " << ref;
    ASSERT_EQ(rw, w);
    ASSERT_EQ(rh, h);
    // Within a tolerance: rasterisers differ at edges and in blending by a few steps.
    std::size_t off = 0;
    for (std::size_t i = 0; i < px.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(px[i + c]) - int(expected[i + c])));
        off += d > 24;
    }
    stbi_image_free(expected);
    const double share = static_cast<double>(off) / static_cast<double>(w * h);
    EXPECT_LT(share, 0.01) << off << " pixels differ";
    if (share >= 0.01) {
        const auto got = std::filesystem::temp_directory_path() / "PixelTest-actual.png";
        stbi_write_png(got.string().c_str(), w, h, 4, px.data(), w * 4);
        ADD_FAILURE() << "actual image written to " << got;
    }
}

}  // namespace
}  // namespace naval
