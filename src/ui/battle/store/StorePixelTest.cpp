// The store drawn with OpenGL, its weapon tab with the composition tree of a
// top weapon on show, compared with its committed reference. Skips when no
// display can be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>

#include "platform/render/testing/ReferenceImage.h"
#include "ui/battle/store/testing/StoreFixture.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

using StorePixelTest = StoreFixture;

TEST_F(StorePixelTest, WeaponTabAndCompositionTreeMatchTheirReferences) {
    testing::ReferenceWindow window("src/ui/battle/store/testdata", "StorePixelTest-");
    if (!window.Open(kWidth, kHeight, "store pixel test")) GTEST_SKIP() << "no display: " << window.Error();
    Screen::SetResolution(kWidth, kHeight);
    StartBattle();
    OpenStore();
    Tab(ShopUIState::Weapon);
    Select(kLongGun);
    Seconds(0.5f);
    window.Shot("StoreWeapons");
    Select(kBigGun);
    ASSERT_TRUE(UiDriver::Click(View()->CompositeButton));
    Seconds(0.5f);
    window.Shot("StoreTree");
}

}  // namespace
}  // namespace naval
