// The ship information panel of the ship picker: its text by skill mode, the
// background height, and showing it while a ship is held.

#include <gtest/gtest.h>

#include "battle/actions/skills/SkillModule.h"
#include "battle/attributes/AttributeInfo.h"
#include "foundation/tables/SkillBase.h"
#include "foundation/tables/UnitBase.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiDriver.h"
#include "ui/lobby/ShipInfoView.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

constexpr int kArena = 3;

// Each test starts with the match window open, because the panel belongs to that window and
// Instance() is null until it wakes.
class ShipInfoViewTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        Tap(kArena);
        ASSERT_TRUE(Open("Match"));
        panel = ShipInfoView::Instance();
        // A fatal assertion here keeps the test bodies from running with a null panel.
        ASSERT_NE(panel, nullptr) << "the match window holds the panel";
    }
    // The skill mode is global, so the value saved at construction is put back even when an
    // assertion ends a test early.
    ~ShipInfoViewTest() override { SkillModule::Mode = mode_; }

    // The first lines as the attribute code of the battle computes them.
    static std::string Head(int unit) {
        // The unit must exist and have an attribute set, as neither pointer is checked. Level 1
        // matches the level that ShipInfo asks for.
        const AttributeInfo* a =
            AttributeInfo::GetFullAttrib(UnitBaseManager::Instance().GetItem(unit)->FullAttribID, 1);
        auto v = [&](AttributeTarget t) { return std::to_string(a->GetFinalAttrib(t).ToInt()); };
        return "生命：" + v(AttributeTarget::HP) + "\r\n航速：" + v(AttributeTarget::MoveSpeed) +
               "\r\n视野：" + v(AttributeTarget::ViewRadius) + "\r\n技能：\r\n";
    }
    static std::string Name(int skill) { return SkillBaseManager::Instance().GetItem(skill)->Name; }
    float BgHeight() { return panel->Bg->rect().height; }

    ShipInfoView* panel = nullptr;
    const SkillMode mode_ = SkillModule::Mode;
};

// Runs both modes on one unit whose skills are the same in both, so a difference in the text can
// come from the order alone.
TEST_F(ShipInfoViewTest, TheTextListsTheSkillsOfTheModeAndSetsTheHeight) {
    // Unit 1000: passive 2000, actives 2001|2002|2003 (the same in both of its tables).
    ASSERT_NE(UnitBaseManager::Instance().GetItem(1000), nullptr);
    ASSERT_NE(Head(1000).find("生命："), std::string::npos);
    struct Case {
        SkillMode mode;
        // Skill ids in the order their names should appear: the passive 2000 leads for MixSkill
        // and closes the list for Normal.
        std::vector<int> order;
        float height;
    };
    for (const Case& c : {Case{SkillMode::MixSkill, {2000, 2001, 2002, 2003}, 240.0f},
                          Case{SkillMode::Normal, {2001, 2002, 2003, 2000}, 280.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SkillModule::Mode = c.mode;
        // 10 is a height that neither mode sets, so finding 240 or 280 afterwards proves that
        // ShipInfo wrote it and that nothing was left over from the previous case.
        CorvaneExtensions::SetHeight(panel->Bg, 10.0f);
        std::string expected = Head(1000);
        for (std::size_t i = 0; i < c.order.size(); ++i)
            expected += Name(c.order[i]) + (i + 1 < c.order.size() ? "\r\n" : "");
        EXPECT_EQ(panel->ShipInfo(1000), expected);
        EXPECT_FLOAT_EQ(BgHeight(), c.height);
    }
    // No unit row: empty, and the height is left alone.
    CorvaneExtensions::SetHeight(panel->Bg, 10.0f);
    EXPECT_EQ(panel->ShipInfo(4242), "");
    EXPECT_FLOAT_EQ(BgHeight(), 10.0f);
}

// Follows a press through the item's trigger to SetInfo, and the release to Hide.
TEST_F(ShipInfoViewTest, HoldingAShipShowsItsPanelOnTheShipAndReleasingHidesIt) {
    GameObject* group = Find("Match", "SelectShip/ShipGroup");
    ASSERT_NE(group, nullptr);
    GameObject* ship = group->child(1);  // 1001
    // The panel has to start hidden, or the check after the press would prove nothing.
    ASSERT_FALSE(panel->Go->activeSelf());
    // Taken before the press, so that the press and the release use the same point.
    const Vector2 at = UiDriver::ScreenCenter(ship);
    UiDriver::Events().PointerDown(3, at);
    Tick();
    EXPECT_TRUE(panel->Go->activeInHierarchy());
    // SetInfo reparents the panel to the item's InfoPoint with a zero offset.
    EXPECT_EQ(panel->transform()->parent(), ship->transform()->Find("InfoPoint"));
    EXPECT_EQ(panel->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(panel->Info->text(), panel->ShipInfo(1001));
    // The comparison above would also hold if both texts were empty; finding the name of a skill
    // of this ship rules that out.
    EXPECT_NE(panel->Info->text().find(Name(5001)), std::string::npos);
    UiDriver::Events().PointerUp(3, at);
    Tick();
    EXPECT_FALSE(panel->Go->activeSelf());
}

}  // namespace
}  // namespace naval
