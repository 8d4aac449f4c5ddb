// The store drawn with OpenGL, its weapon tab with the composition tree of a
// top weapon on show, compared with its committed reference. Skips when no
// display can be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/render/GlBackend.h"
#include "platform/render/Renderer.h"
#include "ui/battle/store/testing/StoreFixture.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class StorePixelTest : public StoreFixture {
  protected:
    // Draws the frame and compares it with testdata/<name>.png (or writes it with NAVAL_UPDATE_REFERENCE).
    void Shot(GlBackend& gl, const std::string& name) {
        SCOPED_TRACE(name);
        Renderer::RenderFrame(gl, gl.width(), gl.height());
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(gl.ReadPixels(px, w, h)) << gl.lastError();
        const char* src = std::getenv("NAVAL_SOURCE_DIR");
        const auto ref =
            std::filesystem::path(src ? src : ".") / "src/ui/battle/store/testdata" / (name + ".png");
        if (std::getenv("NAVAL_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::create_directories(ref.parent_path());
            ASSERT_TRUE(stbi_write_png(ref.string().c_str(), w, h, 4, px.data(), w * 4));
            return;
        }
        int rw = 0, rh = 0, rn = 0;
        stbi_set_flip_vertically_on_load(0);  // the backend turns it on for its textures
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
            const auto got = std::filesystem::temp_directory_path() / ("StorePixelTest-" + name + ".png");
            stbi_write_png(got.string().c_str(), w, h, 4, px.data(), w * 4);
            ADD_FAILURE() << "actual image written to " << got;
        }
    }
};

TEST_F(StorePixelTest, WeaponTabAndCompositionTreeMatchTheirReferences) {
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver keeps allocations past its unloading; they are not ours.
    __lsan::ScopedDisabler driverAllocations;
#endif
    GlBackend gl;
    gl.hidden = true;
    if (!gl.Init(kWidth, kHeight, "store pixel test")) GTEST_SKIP() << "no display: " << gl.lastError();
    Screen::SetResolution(kWidth, kHeight);
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kLongGun);
    Seconds(0.5f);
    Shot(gl, "StoreWeapons");
    Select(kBigGun);
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    Seconds(0.5f);
    Shot(gl, "StoreTree");
}

}  // namespace
}  // namespace naval
