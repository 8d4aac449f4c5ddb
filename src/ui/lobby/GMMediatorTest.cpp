// The developer command window: seven quick taps open it, only with the
// developer setting; its commands go out as world chat lines.

#include <gtest/gtest.h>

#include "app/SkillModeSetting.h"
#include "foundation/Constant.h"
#include "ui/lobby/GMView.h"
#include "ui/lobby/GM_Search.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

class GMTest : public testing::HarbourFixture {
  protected:
    void SetUp() override { LogIn(); }
    // The skill mode is a global setting that the page test changes, so it is put back for the
    // tests that follow.
    ~GMTest() override { SkillModeSetting::SetMode(SkillMode::MixSkill); }
    // A press counts only on the frame it begins, so each half of the tap gets its own tick;
    // without them, several taps could not be told apart.
    void TapAt(Vector2 at) {
        Input::TouchDown(1, at);
        Tick();
        Input::TouchUp(1, at);
        Tick();
    }
    // The default point lies in the upper right quarter, since screen y grows upwards.
    void Taps(int n, Vector2 at = {1800.0f, 1000.0f}) {
        for (int i = 0; i < n; ++i) TapAt(at);
    }
    // Collects the contents of the chat requests sent so far, in order, which is how the page's
    // commands are observed.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        for (const auto& r : Sent<lobby::SendChatReq>()) out.push_back(r.content());
        return out;
    }
};

TEST_F(GMTest, SevenQuickTapsInTheUpperRightOpenItOnlyWithTheDeveloperSetting) {
    // With the setting off, GM_Search returns before counting, so these seven taps leave nothing
    // behind for the steps below.
    Taps(7);
    EXPECT_FALSE(Windows().IsLoad("GM")) << "without --developer";
    DeveloperMode::Set(true);
    // Six quick taps, a pause, and the count starts again at the seventh.
    Taps(6);
    // Longer than the 1 second WaitTime, so the six taps expire and the next one counts as the
    // first.
    Seconds(1.5f);
    Taps(1);
    EXPECT_FALSE(Windows().IsLoad("GM"));
    // Taps elsewhere neither count nor reset.
    Taps(3);
    // The first point is right but too low, the second high enough but too far left. The count
    // stays at 1 + 3 = 4, two more taps make 6, and the last one reaches 7.
    TapAt({1800.0f, 100.0f});
    TapAt({100.0f, 1000.0f});
    Taps(2);
    EXPECT_FALSE(Windows().IsLoad("GM"));
    Taps(1);
    ASSERT_TRUE(Open("GM"));
    // The harbour menu does not take clicks while the window is open, and does again once it has
    // closed.
    EXPECT_FALSE(Menu().checkClick());
    ASSERT_TRUE(Click("GM", "Obj/CloseBtn"));
    Tick();
    EXPECT_FALSE(Windows().IsLoad("GM"));
    EXPECT_TRUE(Menu().checkClick());
}

TEST_F(GMTest, TheHarbourPageSendsItsCommandsAndSwitchesTheSkillMode) {
    DeveloperMode::Set(true);
    Windows().OpenWindow<GMView>();
    Tick();
    ASSERT_TRUE(Open("GM"));
    const std::string page = "Obj/Main/Page/";
    EXPECT_EQ(TextOf("GM", page + "SkillText"), "技能模式：继承");
    ASSERT_TRUE(Click("GM", page + "SkillBtn"));
    EXPECT_EQ(SkillModeSetting::Mode(), SkillMode::Normal);
    EXPECT_EQ(TextOf("GM", page + "SkillText"), "技能模式：普通");

    // The field is still empty, so the default of 10000 coins is sent; the second click sends the
    // typed 250.
    ASSERT_TRUE(Click("GM", page + "GoldBtn"));
    ASSERT_TRUE(UiDriver::Type(Find("GM", page + "GoldIf"), "250"));
    ASSERT_TRUE(Click("GM", page + "GoldBtn"));
    ASSERT_TRUE(Click("GM", page + "PubBtn"));
    ASSERT_TRUE(Click("GM", page + "NoviceBtn"));
    ASSERT_TRUE(UiDriver::Type(Find("GM", page + "PubIf"), "two"));
    ASSERT_TRUE(Click("GM", page + "PubBtn"));
    // Four lines for five command clicks: the text "two" is refused with a message and sends
    // nothing.
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"gm coin 10000", "gm coin 250", "gm build 1", "gm novice 0"}));
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"), "请输入整数");
}

TEST_F(GMTest, InAnotherSceneWithoutABattlePageTheWindowClosesAtOnce) {
    DeveloperMode::Set(true);
    // Level 2 is not one of the battle levels and the scene is not MainIslands, so the mediator
    // has no page to show and schedules its own close.
    Constant::WarlevelId = 2;
    MvcsManager::Instance()->LoadScene("NoviceGuide", false, FInt::One);
    // The window manager must exist in the new scene before a window can be opened there.
    ASSERT_TRUE(FramesUntil([&] { return ActiveScene() == "NoviceGuide" && UIManager::Instance(); }));
    Windows().OpenWindow<GMView>();
    Tick();
    Tick();
    EXPECT_FALSE(Windows().IsLoad("GM"));
    // The level is global, so the value is restored for later tests.
    Constant::WarlevelId = 1;
}

}  // namespace
}  // namespace naval
