// The island's building menu: touches ray-cast to the buildings, the touch
// gates, the upgrade mode and the overlays.

#include <gtest/gtest.h>

#include "app/contexts/MvcsManager.h"
#include "foundation/CommonFunc.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/lobby/IslandsState.h"
#include "ui/lobby/MainIslandsView.h"
#include "ui/lobby/ModelButtonUI.h"
#include "ui/lobby/ModelButtonUIControl.h"
#include "ui/lobby/NoticeView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

// Ids of the building rows the tests tap and look up; they must match the table the fixture loads.
constexpr int kDock = 1, kPub = 2, kArena = 3, kWorkshop = 4, kLighthouse = 5, kRank = 6;

class BuildingMenuTest : public testing::HarbourFixture {
  protected:
    void SetUp() override { LogIn(); }
    ModelButtonUI* Overlay(int id) { return ModelButtonUIControl::Instance()->Overlay(id); }
    // Reads the colour of the Body mesh, which shows the look that SetMat leaves behind. It checks
    // nothing on the way, so the button and its Body child must exist.
    Color BodyColour(int id) {
        return Menu()
            .Button(id)
            ->transform()
            ->Find("Body")
            ->gameObject()
            ->GetComponent<MeshRenderer>()
            ->material()
            ->color();
    }
};

TEST_F(BuildingMenuTest, EveryBuildingStandsOnScreenWithItsFunctionAndNamePlate) {
    for (int id : {kDock, kPub, kArena, kWorkshop, kLighthouse, kRank}) {
        ASSERT_NE(Menu().Button(id), nullptr) << id;
        // A handler exists only if the row's ClickEvent named a known function.
        EXPECT_NE(Menu().Button(id)->handler(), nullptr) << id;
        const Vector2 p = ScreenOf(id);
        // The building's point has to fall strictly inside a 1920 by 1080 screen, or a tap could
        // not reach it.
        EXPECT_TRUE(p.x > 0 && p.x < 1920 && p.y > 0 && p.y < 1080) << id << " at " << p.x << "," << p.y;
        ASSERT_NE(Overlay(id), nullptr);
        EXPECT_TRUE(Overlay(id)->NameIcon->enabled()) << id;
        // The plate says which building it is.
        ASSERT_NE(Overlay(id)->NameText, nullptr);
        EXPECT_TRUE(Overlay(id)->NameText->enabled()) << id;
        EXPECT_EQ(Overlay(id)->NameText->text(), Menu().Button(id)->info()->Name) << id;
    }
}

// Back from a battle the harbour loads behind the loading window, which turns its "Camera_Main"
// off as it closes: the islands must still be drawn by an enabled camera that sees them.
TEST_F(BuildingMenuTest, TheIslandsAreSeenAfterALoadBehindTheLoadingWindow) {
    MvcsManager::Instance()->LoadScene("MainIslands", true, FInt::One);
    // Waiting for the loading window first matters: the next wait needs it gone, and could hold
    // too early if it had not opened yet.
    ASSERT_TRUE(FramesUntil([&] { return Windows().IsLoad("LoadingWindow"); }));
    ASSERT_TRUE(FramesUntil([&] {
        return ActiveScene() == "MainIslands" && UIManager::Instance() &&
               !Windows().IsLoad("LoadingWindow") && ModelButtonControl::Instance() &&
               Windows().IsOpen("MainIslands");
    }));
    Tick();
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr) << "no enabled camera";
    for (int id : {kDock, kPub, kArena, kWorkshop, kLighthouse, kRank}) {
        ASSERT_NE(Menu().Button(id), nullptr) << id;
        Transform* body = Menu().Button(id)->transform()->Find("Body");
        ASSERT_NE(body, nullptr) << id;
        // Being inside the screen is not enough; the camera must also draw the layer the body is
        // on.
        EXPECT_TRUE(cam->Sees(body->gameObject()->layer())) << id;
        const Vector2 p = ScreenOf(id);
        EXPECT_TRUE(p.x > 0 && p.x < 1920 && p.y > 0 && p.y < 1080) << id << " at " << p.x << "," << p.y;
    }
}

TEST_F(BuildingMenuTest, TheWorkshopSwitchesToUpgradeModeWithLevelsAndSigns) {
    // The workshop's own function does the switch, so this goes through touch, ray cast and
    // handler rather than calling ToggleMode.
    Tap(kWorkshop);
    ASSERT_EQ(Menu().Mode(), BuildMode::Upgrade);
    EXPECT_TRUE(Find("MainIslands", "BuildUpgradeModeObj")->activeSelf());
    EXPECT_FALSE(Find("MainIslands", "NormalModeObj")->activeSelf());
    EXPECT_TRUE(GameObject::Find("Islands/IslandsOverlay/Mask") != nullptr) << "the islands darken";
    // Upgradable kinds: the dock and the tavern (level 1 of 5, 200 coins of 500), the lighthouse (locked).
    struct Case {
        int id;
        bool can;
        const char* level;
    };
    // The locked lighthouse is of Type 1 as well: it gets a sign and a level text, but the NoUp
    // sprite and no pulse.
    for (const Case& c :
         {Case{kDock, true, "Lv 1/5"}, Case{kPub, true, "Lv 1/5"}, Case{kLighthouse, false, "Lv 0/0"}}) {
        ModelButtonUI* ui = Overlay(c.id);
        EXPECT_TRUE(ui->Level->enabled()) << c.id;
        EXPECT_EQ(ui->Level->text(), c.level) << c.id;
        EXPECT_TRUE(ui->UpgradeState->enabled()) << c.id;
        ASSERT_NE(ui->UpgradeState->sprite(), nullptr);
        EXPECT_EQ(ui->UpgradeState->sprite(), CommonFunc::LoadSprite("Building", c.can ? "CanUp" : "NoUp"))
            << c.id;
        EXPECT_EQ(ui->upgradeAnimPlaying(), c.can) << c.id;
        EXPECT_EQ(Menu().Button(c.id)->CanUpgrade(), c.can) << c.id;
        // The sign stands above the plate, whichever it shows: the building's name stays readable.
        Tick();
        // Corner 0 is the bottom left and corner 1 the top left, so the sign's lower edge must lie
        // at or above the plate's upper edge, with half a unit of slack.
        const auto sign = ui->UpgradeState->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
        const auto plate = ui->NameIcon->gameObject()->GetComponent<RectTransform>()->GetWorldCorners();
        EXPECT_GE(sign[0].y, plate[1].y - 0.5f) << c.id << ": the sign covers the name plate";
    }
    EXPECT_FALSE(Overlay(kArena)->Level->enabled()) << "not an upgradable kind";

    // Leaving keeps the upgrade look on what could be upgraded, and hides the signs.
    const Color marked = BodyColour(kPub);
    ASSERT_TRUE(Click("MainIslands", "BuildUpgradeModeObj/ReturnBtn"));
    EXPECT_EQ(Menu().Mode(), BuildMode::Normal);
    EXPECT_EQ(GameObject::Find("Islands/IslandsOverlay/Mask"), nullptr);
    EXPECT_FALSE(Overlay(kPub)->Level->enabled());
    EXPECT_FALSE(Overlay(kPub)->UpgradeState->enabled());
    // HideUpgradeUI does not call SetMat, so the green channel stays what it was in upgrade mode.
    EXPECT_EQ(BodyColour(kPub).g, marked.g);
}

TEST_F(BuildingMenuTest, InUpgradeModeOnlyAnUpgradableBuildingReactsAndTheTavernOpensTheUpgradeWindow) {
    Menu().ToggleMode(BuildMode::Upgrade);
    Tap(kArena);
    // OnDown returns before ShowAnim because the arena's _canUpgrade is false.
    EXPECT_FALSE(Menu().Button(kArena)->animPlaying())
        << "no press show for a building that cannot be upgraded";
    EXPECT_FALSE(log_.Has(LogType::Log, "打开对战界面"));
    // The dock can be upgraded, so its handler is called, but it answers with a message and opens
    // no window.
    Tap(kDock);
    EXPECT_EQ(TextOf("MainIslandsConnect", "MessageBox/MessageUI/Content"), "船坞功能暂未开放");
    EXPECT_FALSE(Windows().IsLoad("BuildUpgrade"));
    Tap(kPub);
    EXPECT_TRUE(Open("BuildUpgrade"));
    EXPECT_EQ(BuildUpgradeMediator::BuildId(), kPub);
}

TEST_F(BuildingMenuTest, ATouchThatEndsOnAnotherBuildingSelectsNothing) {
    // The press stores the arena in tempButton, the release hits another building, and
    // ProcessBtnUp finds them different.
    Touch(ScreenOf(kArena), ScreenOf(kRank));
    EXPECT_FALSE(Windows().IsLoad("Match"));
    EXPECT_TRUE(Menu().Button(kArena)->animPlaying()) << "the press show of the first building goes on";
    EXPECT_EQ(Menu().currentButton(), nullptr);
    Touch(ScreenOf(kArena), {5.0f, 5.0f});
    EXPECT_FALSE(Windows().IsLoad("Match"));
    Tap(kArena);
    EXPECT_TRUE(Open("Match"));
}

TEST_F(BuildingMenuTest, CoveringWindowsAndALostConnectionGateTheTouches) {
    // Opening the notice counts as a cover, so the gate is shut until it closes.
    Windows().OpenWindow<NoticeView>();
    Tick();
    EXPECT_FALSE(Menu().checkClick());
    Tap(kWorkshop);
    EXPECT_EQ(Menu().Mode(), BuildMode::Normal);
    EXPECT_FALSE(Menu().Button(kWorkshop)->animPlaying()) << "not even the press show";
    ASSERT_TRUE(Click("Notice", "Mask/CloseBtn"));
    Tick();
    EXPECT_TRUE(Menu().checkClick());

    // The connection gate is separate from the cover count: checkClick was true again just above,
    // yet the tap does nothing.
    Dispatch<ConnectServerResponseSignal>(false);
    Tick();
    Tap(kWorkshop);
    EXPECT_EQ(Menu().Mode(), BuildMode::Normal);
}

TEST_F(BuildingMenuTest, AStrayReleaseDoesNotLeaveTheGateOpenUnderTheNextWindow) {
    // Both releases would take the count to -1 and are put back to 0; the one cover then gives 1,
    // which shuts the gate, and one release opens it again.
    Menu().ToggleCheck(true, 9);
    Menu().ToggleCheck(true, 9);
    EXPECT_EQ(Menu().checkState(), 0);
    Menu().ToggleCheck(false, 9);
    EXPECT_FALSE(Menu().checkClick());
    Menu().ToggleCheck(true, 9);
    EXPECT_TRUE(Menu().checkClick());
}

TEST_F(BuildingMenuTest, ATapOnTheInterfaceOverABuildingIsNoBuildingTouch) {
    // The chat panel lies over the lower left of the island.
    GameObject* chat = Find("MainIslands", "NormalModeObj/ChatView");
    ASSERT_NE(chat, nullptr);
    const Vector2 at = UiDriver::ScreenCenter(chat);
    // The press is marked as an interface touch, so no ray is cast for either end of it.
    Touch(at, at);
    EXPECT_EQ(Menu().currentButton(), nullptr);
}

TEST_F(BuildingMenuTest, OverlaysHideOffScreenAndComeBack) {
    ModelButtonUI* ui = Overlay(kPub);
    ASSERT_TRUE(ui->NameIcon->enabled());
    Camera* cam = Camera::main();
    const Vector3 home = cam->transform()->position();
    // Moving the camera 200 units along z puts the anchor out of view, which makes UpdataPos
    // switch the parts off.
    cam->transform()->SetPosition(home + Vector3{0.0f, 0.0f, 200.0f});
    Tick();
    EXPECT_FALSE(ui->NameIcon->enabled());
    EXPECT_FALSE(ui->NameText->enabled()) << "the name goes with its plate";
    // _showNameIcon was left on, so one frame back in view is enough to show both again.
    cam->transform()->SetPosition(home);
    Tick();
    EXPECT_TRUE(ui->NameIcon->enabled());
    EXPECT_TRUE(ui->NameText->enabled());
}

}  // namespace
}  // namespace naval
