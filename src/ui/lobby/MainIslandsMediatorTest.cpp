// The islands window, its role record and the function bar's coin counter.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Slider.h"
#include "ui/lobby/MainIslandsMediator.h"
#include "ui/lobby/PublicFuncMediator.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Reads the texts and the slider as the windows show them, and reaches the mediators through their
// window states for what has no widget.
class MainIslandsTest : public testing::HarbourFixture {
  protected:
    // Needs the window to be loaded, as the state and the cast result are used straight away.
    MainIslandsMediator& Islands() {
        return *dynamic_cast<MainIslandsMediator*>(Windows().GetUIState("MainIslands")->UIWindowMediator);
    }
    PublicFuncMediator& Bar() {
        return *dynamic_cast<PublicFuncMediator*>(Windows().GetUIState("PublicFunc")->UIWindowMediator);
    }
    std::string Coins() { return TextOf("PublicFunc", "Gold/Num"); }
    float Exp() { return Find("MainIslands", "NormalModeObj/Role/UserExp")->GetComponent<Slider>()->value(); }
};

// One role reply feeds two windows: name, level and experience in the islands window, coins on the
// function bar.
TEST_F(MainIslandsTest, TheRoleReplyFillsNameLevelExperienceAndCoins) {
    LogIn(testing::HarbourRole(750, 3));
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserName"), "Anne");
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/LvLabel"), "Lv");
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserLv"), "3");
    EXPECT_FLOAT_EQ(Exp(), 30.0f / 120.0f);
    EXPECT_EQ(Coins(), "750");
    EXPECT_FALSE(TextOf("PublicFunc", "Version").empty());
}

// A maximum of 0 or below comes out full whatever the experience is, including 0 of 0, where a
// plain division would give NaN.
TEST_F(MainIslandsTest, TheExperienceFillStaysBetweenEmptyAndFull) {
    struct Case {
        int exp, max;
        float fill;
    };
    for (const Case& c : {Case{60, 120, 0.5f}, Case{500, 120, 1.0f}, Case{0, 0, 1.0f}, Case{40, 0, 1.0f},
                          Case{-5, 120, 0.0f}, Case{7, -3, 1.0f}}) {
        const float f = MainIslandsMediator::ExpFill(c.exp, c.max);
        EXPECT_FALSE(std::isnan(f));
        EXPECT_FLOAT_EQ(f, c.fill) << c.exp << "/" << c.max;
    }
}

TEST_F(MainIslandsTest, UpgradeChecksFindBuildingsByIdAndStopAtTheFirstFailure) {
    // Role level 1 with 500 coins; buildings listed as (2 at 1), (1 at 1), (5 at 2).
    lobby::RoleInfo role = testing::HarbourRole(500, 1);
    // mutable_building takes a list position, so index 0 raises building 2.
    role.mutable_building(0)->set_level(5);  // the tavern at the top level
    LogIn(role);
    struct Case {
        int id;
        bool can;
        int now, to;
        const char* log;
    };
    const Case cases[] = {
        {2, false, 5, 5, "建筑[2]升级配置信息为空"},  // top level: nothing above 5
        {1, true, 1, 5, nullptr},                     // second in the list, found by its id
        {5, false, 0, 0, "建筑[5]未达到解锁等级"},    // unlocks at 5
        {3, false, 0, 0, "建筑[3]数据信息为空"},      // the role has no such building
        {99, false, 0, 0, "建筑[99]配置信息为空"},    // no row
    };
    // Both queries run before the log is searched, so a line written by either of them meets the
    // expectation.
    for (const Case& c : cases) {
        EXPECT_EQ(Islands().CheckUpgrade(c.id), c.can) << c.id;
        const BuildLv lv = Islands().GetBuildLv(c.id);
        EXPECT_EQ(lv.NowLv, c.now) << c.id;
        EXPECT_EQ(lv.ToLv, c.to) << c.id;
        // Null stands for the building that can be upgraded; no log line is expected for it here.
        if (c.log != nullptr) {
            EXPECT_TRUE(log_.Has(LogType::Log, c.log)) << c.log;
        }
    }
    // The coins decide last: 100 coins do not pay the dock's 200.
    role = testing::HarbourRole(100, 1);
    Dispatch<ChangeRoleInfoSignal>(role);
    // CheckUpgrade takes its coins from this record, so the test sets it directly and does not
    // rely on the signal to do so.
    Root().GetInstance<RoleInformation>()->info = role;
    EXPECT_FALSE(Islands().CheckUpgrade(1));
    EXPECT_TRUE(log_.Has(LogType::Log, "建筑[1]升级消耗不足"));
    EXPECT_EQ(Islands().GetBuildLv(1).ToLv, 5) << "coins play no part in the levels";
}

// While the counter is held, a new total is ignored but an added amount still counts: 500 stays
// through the total of 300 and becomes 540 with 40 more. After the release the next total, 620,
// replaces whatever was shown.
TEST_F(MainIslandsTest, TheTavernHoldsTheCoinCounterStillWhileCoinsFlyIn) {
    LogIn(testing::HarbourRole(500));
    Dispatch<MenuCoinStateSignal>(false);
    Dispatch<ChangeCoinSignal>(300);
    EXPECT_EQ(Coins(), "500") << "held";
    EXPECT_EQ(Bar().nowCoin(), 500);
    Dispatch<MenuCoinAddSignal>(40);
    EXPECT_EQ(Coins(), "540");
    Dispatch<MenuCoinStateSignal>(true);
    EXPECT_EQ(Coins(), "540") << "releasing does not redraw";
    Dispatch<ChangeCoinSignal>(620);
    EXPECT_EQ(Coins(), "620");
}

// Holding the counter must hold the number alone: the text stays at 100 while the sign for
// building 1 turns to upgradable.
TEST_F(MainIslandsTest, AHeldCoinChangeStillRedrawsTheUpgradeSigns) {
    LogIn(testing::HarbourRole(100));
    Menu().ToggleMode(BuildMode::Upgrade);
    ASSERT_FALSE(Menu().Button(1)->CanUpgrade()) << "100 coins do not pay 200";
    Dispatch<MenuCoinStateSignal>(false);
    // Raised before the signal goes out, because the upgrade check reads the coins in the record
    // and not the value the signal carries.
    Root().GetInstance<RoleInformation>()->info.set_coin(1000);
    Dispatch<ChangeCoinSignal>(1000);
    EXPECT_EQ(Coins(), "100");
    EXPECT_TRUE(Menu().Button(1)->CanUpgrade());
}

// With no role in the record, OnRegister returns before its dispatches and before it closes the
// login window, so the layout's own name text remains.
TEST_F(MainIslandsTest, WithoutARoleTheTemplateTextsStayAndTheLoginWindowStaysOpen) {
    Connect();
    EXPECT_EQ(TextOf("MainIslands", "NormalModeObj/Role/UserName"), "船长");
    EXPECT_TRUE(Open("LoginWindow"));
}

}  // namespace
}  // namespace naval
