// The dock in the harbour: the list from its table, a ship's detail with its
// badge, attributes, growth, skills and model, turning the model, the skill
// tips, leaving, and ship data or models that are missing.

#include <gtest/gtest.h>

#include "foundation/tables/SkillBase.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDriver.h"
#include "ui/battle/buffs/DescTipView.h"
#include "ui/lobby/DockInfoMediator.h"
#include "ui/lobby/DockManager.h"
#include "ui/lobby/DockMediator.h"
#include "ui/lobby/testing/HarbourTestSupport.h"

namespace naval {
namespace {

constexpr int kDock = 1;

class DockTest : public testing::HarbourFixture {
  protected:
    void SetUp() override {
        LogIn();
        Tap(kDock);
        ASSERT_TRUE(Open("Dock"));
        ASSERT_NE(DockManager::Instance(), nullptr);
        Tick();  // the entries take their clicks when they start
    }
    DockManager& Dock() { return *DockManager::Instance(); }
    DockInfoMediator& Info() { return *Dock().DockInfoMediatorFunc; }
    DockInfoView& View() { return *Info().view; }
    GameObject* Entry(int i) {
        return Find("Dock", "Panel/ScrollRect/View/DockItems")->child(static_cast<std::size_t>(i));
    }
    // Opens the ship of list entry i with a press on the entry.
    void OpenShip(int i) {
        ASSERT_TRUE(UiDriver::Click(Entry(i))) << "entry " << i << " is covered or missing";
        Tick();
        ASSERT_TRUE(Open("DockInfo"));
        ASSERT_NE(Dock().DockInfoMediatorFunc, nullptr);
    }
    GameObject* Slot(int s) {
        return Find("DockInfo", "Panel/Skill/ScrollRect/Items/Item" + std::to_string(s + 1) + "/Head");
    }
    float ShipTurn() { return Info().CurrentShip->transform()->localEulerAngles().y; }
};

TEST_F(DockTest, TheListShowsEveryRowAndAnEntryOpensItsShip) {
    GameObject* items = Find("Dock", "Panel/ScrollRect/View/DockItems");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->childCount(), Dock().DockBaseConfigs.size());
    ASSERT_EQ(items->childCount(), 6u);
    EXPECT_EQ(items->child(1)->GetComponent<DockItem>()->Name->text(), "炮舰");
    EXPECT_EQ(items->child(1)->GetComponent<DockItem>()->EventIndex, 1);
    OpenShip(1);
    EXPECT_FALSE(Dock().DockMediatorFunc->view->gameObject()->activeSelf()) << "the list steps aside";
    EXPECT_EQ(View().Name->text(), "炮舰");
    // Two characters: the badge at 280 + 45 * 2; grade 2 is the top badge.
    EXPECT_EQ(View().Type->transform()->localPosition(), (Vector3{370.0f, 330.0f, 0.0f}));
    EXPECT_EQ(View().Type->sprite(), UIManager::loadSprite("chuanwu_dengji_gaoji", "Dock"));
    std::vector<std::string> atts;
    for (Text* t : View().AttTexts) atts.push_back(t->text());
    EXPECT_EQ(atts,
              (std::vector<std::string>{"生命上限：1300", "移动速度：600", "视野：1350", "生命回复：5"}));
    EXPECT_EQ(View().Att2Texts[0]->text(), "最大生命     <color=#FFFF00FF>+ 120</color>");
    EXPECT_EQ(View().Att2Texts[1]->text(), "生命回复     <color=#FFFF00FF>+ 每秒1</color>");
    EXPECT_EQ(View().Message->text().find("##"), std::string::npos);
    EXPECT_NE(View().Message->text().find("\r\n"), std::string::npos);
    EXPECT_GE(View().Message->gameObject()->GetComponent<RectTransform>()->rect().height, 240.0f);
    // Three actives and the passive fill the four slots in that order.
    std::vector<int> skills;
    for (DockSkillItem* s : View().SkillItems)
        skills.push_back(s->gameObject()->activeSelf() ? s->Skillid : 0);
    EXPECT_EQ(skills, (std::vector<int>{2004, 2005, 2006, 5001}));
}

TEST_F(DockTest, TheModelAppearsThenIdlesAndADragTurnsIt) {
    OpenShip(0);
    ASSERT_NE(Info().CurrentShip, nullptr);
    EXPECT_EQ(Info().CurrentShip->transform()->parent(), Dock().ModelParent);
    ASSERT_NE(Info().ani, nullptr);
    EXPECT_EQ(Info().ani->clipName(), "Appear");
    ASSERT_NE(Info().modelEff, nullptr);
    EXPECT_FALSE(Info().modelEff->gameObject()->activeSelf());
    Seconds(1.35f);
    EXPECT_TRUE(Info().modelEff->gameObject()->activeSelf()) << "the wave after 1.3 s";
    EXPECT_FALSE(Info().CanRotate);
    Seconds(0.9f);
    EXPECT_TRUE(Info().CanRotate) << "idle after 2.2 s";
    EXPECT_EQ(Info().ani->clipName(), "Idle");
    // A step of exactly 0.5 px does not turn it; 0.6 px does, by 250 degrees a second of frame time.
    Tick(0.02f);
    const float before = ShipTurn();
    Info().TouchAreaBeginDrag(100.0f, 0.0f);
    Info().TouchAreaOnDrag(99.5f, 0.0f);
    EXPECT_NEAR(ShipTurn(), before, 1e-3f);
    Info().TouchAreaOnDrag(98.9f, 0.0f);
    EXPECT_NEAR(ShipTurn(), before + 5.0f, 0.05f) << "pointer left: turned up by 0.02 s x 250";
    // Through the pointer on the touch area: dragging right turns it the other way.
    const float held = ShipTurn();
    ASSERT_TRUE(UiDriver::DragBy(View().TouchArea, {120.0f, 0.0f}, 4));
    Tick();
    float turned = ShipTurn() - held;
    if (turned > 180.0f) turned -= 360.0f;
    EXPECT_LT(turned, -1.0f);
}

TEST_F(DockTest, HoldingASkillShowsItsTipAndLeavingPutsTheListBack) {
    OpenShip(1);
    ASSERT_NE(View().DescTip, nullptr);
    EXPECT_FALSE(View().DescTip->Shown());
    const Vector2 at = UiDriver::ScreenCenter(Slot(0));
    UiDriver::Events().PointerDown(4, at);
    Tick();
    EXPECT_TRUE(View().DescTip->Shown()) << "at once, without the battle's hold delay";
    EXPECT_EQ(View().DescTip->ShownId(), 2004);
    const SkillBase* row = SkillBaseManager::Instance().GetItem(2004);
    EXPECT_EQ(View().DescTip->NameText->text(), row->Name);
    // The level-1 tip: the description with its values filled in and the cooldown line.
    EXPECT_EQ(View().DescTip->Desc->text(), row->GetDesc(1));
    EXPECT_EQ(View().DescTip->Desc->text().find('{'), std::string::npos) << View().DescTip->Desc->text();
    EXPECT_EQ(View().DescTip->CdText->text().rfind("CD：", 0), 0u) << View().DescTip->CdText->text();
    UiDriver::Events().PointerUp(4, at);
    Tick();
    EXPECT_FALSE(View().DescTip->Shown());
    // Back from the ship: the model goes and the list returns.
    ASSERT_TRUE(Click("DockInfo", "Panel/Other/Back"));
    EXPECT_FALSE(Open("DockInfo"));
    EXPECT_EQ(Info().CurrentShip, nullptr);
    EXPECT_EQ(Dock().ModelParent->childCount(), 0u);
    EXPECT_TRUE(Dock().DockMediatorFunc->view->gameObject()->activeSelf());
    // Another ship opens with one model only.
    OpenShip(2);
    Tick();
    EXPECT_EQ(Dock().ModelParent->childCount(), 1u);
    ASSERT_TRUE(Click("DockInfo", "Panel/Other/Back"));
    // Back from the list: the islands again.
    ASSERT_TRUE(Click("Dock", "Panel/Other/Back"));
    EXPECT_FALSE(Open("Dock"));
    EXPECT_TRUE(Open("MainIslands"));
}

TEST(DockBadges, TheGradeChoosesTheBadge) {
    for (auto [type, badge] : {std::pair{2, "chuanwu_dengji_gaoji"},
                               {1, "chuanwu_dengji_zhongji"},
                               {0, "chuanwu_dengji_chuji"},
                               {3, "chuanwu_dengji_chuji"},
                               {-1, "chuanwu_dengji_chuji"}})
        EXPECT_STREQ(DockInfoMediator::BadgeOf(type), badge) << type;
}

TEST_F(DockTest, AShipWithoutDataOrModelShowsNothingOfThePreviousShip) {
    OpenShip(1);
    Seconds(0.1f);
    ASSERT_NE(Info().CurrentShip, nullptr);
    // A row whose model does not exist and whose id has no attribute or skill rows.
    DockBaseConfig odd = Dock().DockBaseConfigs[0];
    odd.TB_ID = 777;
    odd.TB_Name = "无名号";
    odd.TB_Model = "Missing";
    Dock().DockBaseConfigs.push_back(odd);
    Info().SetMessage(static_cast<int>(Dock().DockBaseConfigs.size()) - 1);
    Tick();
    EXPECT_EQ(View().Name->text(), "无名号");
    EXPECT_TRUE(log_.Has(LogType::Error, "Failed to Instantiate CurrentShip Missing"));
    EXPECT_EQ(Info().CurrentShip, nullptr);
    EXPECT_EQ(Dock().ModelParent->childCount(), 0u) << "the previous ship's model went";
    for (Text* t : View().AttTexts) EXPECT_EQ(t->text(), "");
    for (Text* t : View().Att2Texts) EXPECT_EQ(t->text(), "");
    for (DockSkillItem* s : View().SkillItems) EXPECT_FALSE(s->gameObject()->activeSelf());
    // An index past the list: told, and nothing shown.
    Info().SetMessage(99);
    EXPECT_EQ(View().Name->text(), "");
}

}  // namespace
}  // namespace naval
