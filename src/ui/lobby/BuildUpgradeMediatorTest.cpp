// The building upgrade window: its texts, one request per press, the reply of
// its own building, errors and silence, and the camera's flight.

#include <gtest/gtest.h>

#include "ui/lobby/IslandsState.h"
#include "ui/lobby/ModelButtonUI.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/ReplyWatch.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Id of the building most tests upgrade; it also appears in the expected log text.
constexpr int kPub = 2;

// Each test starts logged in with 500 coins and the menu in upgrade mode, so a tap on a building
// opens its upgrade window.
class BuildUpgradeTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn(testing::HarbourRole(500));
        Tap(4);  // the workshop: upgrade mode
        ASSERT_EQ(Menu().Mode(), BuildMode::Upgrade);
    }
    void OpenForPub() {
        Tap(kPub);
        ASSERT_TRUE(Open("BuildUpgrade"));
        Seconds(0.3f);  // grown to full size, the camera at the close-up
    }
    Vector3 CameraAt() { return Camera::main()->transform()->position(); }
    Vector3 Point(const char* name) {
        return GameObject::Find(std::string("Islands/") + name)->transform()->position();
    }
    // Builds a success reply with the given coins. The building at index 0 goes to level 2
    // whatever id the reply names, so a reply for another building differs from the right one in
    // its id and coins.
    lobby::BuildUpgradeRes Upgraded(int buildId, int coin) {
        lobby::BuildUpgradeRes res;
        res.set_buildid(buildId);
        lobby::RoleInfo role = testing::HarbourRole(coin);
        role.mutable_building(0)->set_level(2);
        *res.mutable_roleinfores() = role;
        return res;
    }
    std::string Message() { return TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"); }
};

TEST_F(BuildUpgradeTest, TheWindowShowsTheLevelTheCostAndTheNextLevelsDescription) {
    // Taps directly instead of using OpenForPub, so the texts are checked before the wait that
    // lets the camera arrive.
    Tap(kPub);
    EXPECT_EQ(TextOf("BuildUpgrade", "Panel/Title"),
              "<color=#fadd41ff>Lv 1</color>   <size=48><color=#ffffffff>酒馆</color></size>");
    // The title shows the current level 1, while the cost and the description come from the row
    // for level 2.
    EXPECT_EQ(TextOf("BuildUpgrade", "Panel/GoldNum"), "200");
    EXPECT_EQ(TextOf("BuildUpgrade", "Panel/UpInfo"), "酒馆升到2级");
    Seconds(0.3f);
    EXPECT_EQ(CameraAt(), Point("Point_1")) << "flown to the close-up";
    EXPECT_FALSE(Menu().checkClick());
}

TEST_F(BuildUpgradeTest, OnePressOneRequestAndItsReplyClosesTheWindowAndFliesBack) {
    OpenForPub();
    // A function rather than a stored value, because the overlay's state is read before the reply,
    // after it and after the flight.
    auto plateShown = [] {
        return ModelButtonUIControl::Instance()->Overlay(kPub)->gameObject()->activeSelf();
    };
    EXPECT_FALSE(plateShown()) << "no overlay slides over the bars while the camera flies";
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    ASSERT_EQ(Sent<lobby::BuildUpgradeReq>().size(), 1u) << "a second press before the reply sends nothing";
    EXPECT_EQ(Sent<lobby::BuildUpgradeReq>()[0].buildid(), kPub);

    // A reply for another building (an earlier window's request) is not this window's.
    Dispatch<BuildUpgradeResponseSignal>(IResponseBase(Upgraded(1, 400)));
    // The window gets a tick to react, so its staying open shows that the foreign reply was
    // ignored and not merely still pending.
    Tick();
    EXPECT_TRUE(Open("BuildUpgrade"));

    // This reply carries 300 coins, which the gold display must show afterwards.
    Answer<lobby::BuildUpgradeReq>(Upgraded(kPub, 300));
    Tick();
    EXPECT_FALSE(Windows().IsLoad("BuildUpgrade"));
    EXPECT_EQ(TextOf("PublicFunc", "Gold/Num"), "300");
    EXPECT_TRUE(log_.Has(LogType::Log, "建筑[2]升级成功"));
    EXPECT_TRUE(Menu().Button(kPub)->animPlaying()) << "the building answers with its show";
    EXPECT_FALSE(Menu().checkClick()) << "given back when the camera has flown back";
    EXPECT_FALSE(plateShown());
    // The window is gone before the flight ends. The checks on both sides of this wait show that
    // clicks and the overlay come back only with the camera.
    Seconds(0.3f);
    EXPECT_EQ(CameraAt(), Point("Point_0"));
    EXPECT_TRUE(Menu().checkClick());
    EXPECT_TRUE(plateShown());
    EXPECT_EQ(Menu().Mode(), BuildMode::Upgrade) << "still upgrading, with fresh levels";
}

TEST_F(BuildUpgradeTest, AnErrorReplyIsToldAndThePlayerMayPressAgain) {
    OpenForPub();
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    // An answer with an error text counts as a failure: the window stays open and the message is
    // the fixed prefix followed by that text.
    Answer<lobby::BuildUpgradeReq>(lobby::BuildUpgradeRes(), "金币不足");
    EXPECT_TRUE(Open("BuildUpgrade"));
    EXPECT_EQ(Message(), std::string(ReplyWatch::kFailed) + "金币不足");
    // The second request proves that the error ended the wait; otherwise OnUp would have returned
    // early.
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    EXPECT_EQ(Sent<lobby::BuildUpgradeReq>().size(), 2u);
}

TEST_F(BuildUpgradeTest, AReplyThatNeverComesIsToldInsteadOfWaitingForEver) {
    OpenForPub();
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    // The extra 0.2 s carries the test past the time limit, so the silence has been reported
    // before the message is read.
    Seconds(ReplyWatch::kWaitSeconds + 0.2f);
    EXPECT_EQ(Message(), ReplyWatch::kNoAnswer);
    EXPECT_TRUE(Open("BuildUpgrade"));
    // Meanwhile the lobby client reconnected on a fresh transport.
    const std::size_t before = Sent<lobby::BuildUpgradeReq>().size();
    // Counted against the total taken just before the press, so the check does not depend on how
    // many earlier requests are still on record.
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    EXPECT_EQ(Sent<lobby::BuildUpgradeReq>().size(), before + 1);
}

TEST_F(BuildUpgradeTest, ClosingWithoutUpgradingTakesTheSameWayBack) {
    OpenForPub();
    ClickAt({20.0f, 20.0f});  // the mask around the panel
    Seconds(0.3f);
    EXPECT_FALSE(Windows().IsLoad("BuildUpgrade"));
    // An empty list shows that the mask click only closed the window.
    EXPECT_TRUE(Sent<lobby::BuildUpgradeReq>().empty());
    EXPECT_EQ(CameraAt(), Point("Point_0"));
    EXPECT_TRUE(Menu().checkClick());
    // Success is static, so a callback left set here would still be there for the next window.
    EXPECT_EQ(BuildUpgradeMediator::Success, nullptr);
}

TEST_F(BuildUpgradeTest, AtTheTopLevelTheButtonOnlyCloses) {
    lobby::RoleInfo top = testing::HarbourRole(500);
    top.mutable_building(1)->set_level(5);  // the dock
    // The role is replaced before the window opens because the top level is detected during
    // registration.
    Root().GetInstance<RoleInformation>()->info = top;
    // The window is opened directly and not by a tap, so the test has to set the building id
    // itself.
    BuildUpgradeMediator::SetBuildId(1);
    Windows().OpenWindow<BuildUpgradeView>();
    Tick();
    ASSERT_TRUE(Click("BuildUpgrade", "Panel/UpBtn"));
    // The same button that sends a request at lower levels must send none here and still close the
    // window.
    EXPECT_TRUE(Sent<lobby::BuildUpgradeReq>().empty());
    EXPECT_FALSE(Windows().IsLoad("BuildUpgrade"));
}

}  // namespace
}  // namespace naval
