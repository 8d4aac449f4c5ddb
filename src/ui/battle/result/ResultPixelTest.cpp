// The battle result window drawn with OpenGL after a won battle, with the
// lobby's reward and the touch tip, compared with its committed reference.
// Skips when no display can be opened; ctest runs it under Xvfb.

#include <gtest/gtest.h>

#include "battle/common/Global.h"
#include "foundation/Constant.h"
#include "platform/render/testing/ReferenceImage.h"
#include "ui/battle/result/BattleFinishView.h"
#include "ui/battle/result/BattleResultHud.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

class ResultPixelTest : public testing::HarbourFixture {
  protected:
    ResultPixelTest() {
        Constant::WarlevelId = 1;
        BattleResultHud::Register();
    }
    ~ResultPixelTest() override {
        Global::DefeatOwn = WarRoleOwn::Neutral;
        Constant::WarlevelId = 1;
    }
};

TEST_F(ResultPixelTest, TheWonBattlesResultWithItsRewardMatchesItsReference) {
    testing::ReferenceWindow window("src/ui/battle/result/testdata", "ResultPixelTest-");
    if (!window.Open(kWidth, kHeight, "result pixel test")) GTEST_SKIP() << "no display: " << window.Error();
    Screen::SetResolution(kWidth, kHeight);
    LogIn(testing::HarbourRole(500, 3));
    Seconds(0.5f);

    // The other camp's base fell.
    Global::DefeatOwn = WarRoleOwn::BlueTeam;
    ASSERT_NE(Windows().OpenWindow(BattleFinishView::kViewClassName), nullptr);
    Tick();
    lobby::GameOverRes res;
    res.set_gaincoint(100);
    res.set_gainexp(50);
    Dispatch<GameOverResponseSignal>(IResponseBase(res));
    Seconds(3.2f);
    window.Shot("BattleFinish");
}

}  // namespace
}  // namespace naval
