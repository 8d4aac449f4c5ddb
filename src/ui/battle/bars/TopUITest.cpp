/*
 * Exercises the overhead widget, its health bar, its numbers and its icon row on a small scene
 * built afresh for each test. Most tests feed the widget directly, with no role behind it, then
 * advance frames or fixed steps and read the resulting component state. Frames drive the number
 * animations and the trailing health fill, fixed steps drive bar visibility and icon expiry, and
 * the combat clock moves by hand. The last tests cover how the manager tears down and rebuilds its
 * sub-roots.
 */
#include "ui/battle/bars/TopUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/CommonFunc.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Template.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/testing/UiTestSupport.h"
#include "ui/battle/bars/HPLine.h"
#include "ui/battle/bars/HPLineItem.h"
#include "ui/battle/bars/HeathBar.h"
#include "ui/battle/bars/TopUIBinder.h"
#include "ui/battle/bars/TopUIManager.h"
#include "ui/battle/bars/UnitInfo.h"
#include "ui/battle/bars/UnitInfoUIManager.h"
#include "ui/battle/bars/UnitStateUI.h"
#include "ui/battle/numbers/NumItem.h"
#include "ui/battle/numbers/NumItemManager.h"

namespace naval {
namespace {

// One overhead widget from its template under "UIBattle/Hero", with the scene's pools,
// a combat clock the test sets and sprites from the built-in resources.
class TopUITest : public testing::UiFixture {
  protected:
    // The order counts: component types must be registered before a template is read, and
    // "UIBattle" must exist before GetItem, which otherwise returns null. The widget comes from
    // GetItem and not Bind, so no role is recorded for it, and it has to be activated here because
    // GetItem hands it out inactive.
    TopUITest() {
        RegisterBattleBarTypes();
        CommonFunc::SetCombatTimeFunc([this] { return combatMs; });
        CommonFunc::SetSpriteLoader([](const std::string& sprite, const std::string& atlas) {
            return Image::LoadSprite(atlas + "/" + sprite);
        });
        GameObject::Create("UIBattle");
        GameObject* pools = GameObject::Create("Pools");
        pools->AddComponent<HPLineItemManager>();
        numbers = pools->AddComponent<NumItemManager>();
        widget = TopUIManager::Instance().GetItem(UnitMainType::Hero);
        widget->gameObject()->SetActive(true);
    }
    // The managers are static and would carry their widgets into the next test. The clock function
    // captures this fixture, and a test may install a lookup that captures its own locals, so all
    // the hooks are reset before the fixture goes.
    ~TopUITest() override {
        TopUIManager::Clear();
        UnitInfoUIManager::Clear();
        CommonFunc::SetCombatTimeFunc(nullptr);
        CommonFunc::SetSpriteLoader(nullptr);
        CommonFunc::SetAssetLookup(nullptr);
    }

    // A bar widget of the kind under the widget, as SetUnitInfo gives it.
    UnitInfo* GiveBar(UnitMainType type) {
        widget->_topBar = UnitInfoUIManager::Instance().GetItem(type, widget->transform());
        return widget->_topBar;
    }
    // Advances in frames of 0.05 s. The sum is kept in float, so rounding can add one frame; the
    // tests therefore use tolerances or run a little past the moment they check.
    void Run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 0.05f) Frame(0.05f);
    }
    // Gold numbers are missing from the widget's _numList, so they are reached through the pool's
    // in-use list, whose last entry is taken as the newest. Null before the pool exists or while
    // nothing is in use.
    NumItem* LastNumber() const {
        return numbers->NumItems && !numbers->NumItems->instancesInUse().empty()
                   ? numbers->NumItems->instancesInUse().back()
                   : nullptr;
    }

    // Milliseconds, as read by the combat time function. Frames and fixed steps do not advance it;
    // a test sets it before the step that should notice.
    int combatMs = 0;
    NumItemManager* numbers = nullptr;
    TopUI* widget = nullptr;
};

TEST_F(TopUITest, TheWidgetSitsUnderItsKindsSubRootInDrawingOrder) {
    GameObject* ui = GameObject::Find("UIBattle");
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->childCount(), 5u);
    const char* order[] = {"None", "Architecture", "Soldier", "Wild", "Hero"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(ui->child(i)->name(), order[i]);
    EXPECT_EQ(widget->transform()->parent()->gameObject()->name(), "Hero");
    EXPECT_NE(widget->_state, nullptr) << "the state row comes with the template";
    EXPECT_NE(widget->_readInfo, nullptr);
}

// The point is converted into the sub-root's space first and the offset is added afterwards: x =
// (300 - 100) / 2 = 100, y = (250 - 50) / 2 + 120 = 220. Adding 120 before the conversion would
// give 160. The incoming z of 7 is dropped. Moving the point by 40 then moves the widget by 20,
// because the root's scale is 2.
TEST_F(TopUITest, RefreshPosFollowsTheUiCameraPointInTheSubRootsSpace) {
    Transform* root = widget->transform()->parent();
    root->SetLocalPosition({100.0f, 50.0f, 0.0f});
    root->SetLocalScale({2.0f, 2.0f, 1.0f});
    widget->_offSetY = 120.0f;
    widget->RefreshPos({300.0f, 250.0f, 7.0f});
    EXPECT_FLOAT_EQ(widget->transform()->localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(widget->transform()->localPosition().y, 220.0f);
    EXPECT_FLOAT_EQ(widget->transform()->localPosition().z, 0.0f);
    widget->RefreshPos({340.0f, 250.0f, 0.0f});
    EXPECT_FLOAT_EQ(widget->transform()->localPosition().x, 120.0f) << "it moves with the unit";
}

TEST_F(TopUITest, OnlyCriticalDamageAndTippedHealsGiveANumber) {
    struct Case {
        int value;
        bool crit, tip;
        NumType shown;
        const char* text;
    };
    // The sign picks which flag counts. Damage needs crit and ignores tip, so -75 shows with tip
    // off; a heal needs tip and ignores crit, so 120 with crit alone shows nothing. Zero shows
    // nothing even with both flags set.
    const Case cases[] = {
        {-300, false, true, NumType::None, ""}, {-300, true, true, NumType::Dmg, "300"},
        {-75, true, false, NumType::Dmg, "75"}, {120, false, true, NumType::Hp, "+120"},
        {120, true, false, NumType::None, ""},  {0, true, true, NumType::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // No frame runs between the cases, so earlier numbers are still listed; each case is
        // judged by growth, not by the total.
        const size_t before = widget->_numList.size();
        widget->ShowHpNum(c.value, c.crit, c.tip);
        if (c.shown == NumType::None) {
            EXPECT_EQ(widget->_numList.size(), before);
            continue;
        }
        ASSERT_EQ(widget->_numList.size(), before + 1);
        NumItem* n = widget->_numList.back();
        EXPECT_EQ(n->_type, c.shown);
        EXPECT_EQ(n->transform()->parent(), widget->transform());
        // Damage and heals use different labels. Damage drops its sign, -300 reading "300", while
        // a heal gains a plus, 120 reading "+120".
        Text* label = c.shown == NumType::Dmg ? n->DmgText : n->ShowText;
        EXPECT_EQ(label->text(), c.text);
    }
}

TEST_F(TopUITest, AKillingBlowHidesItsNumberAndTheBarButNotTheGold) {
    UnitInfo* bar = GiveBar(UnitMainType::Hero);
    ASSERT_NE(bar, nullptr);
    widget->ViewState(true);
    widget->RefreshHp(1000.0f, 1000.0f);
    // The number is raised before health falls, the order a real hit follows; it must already be
    // in _numList for the cascade below to reach it.
    widget->ShowHpNum(-1000, true, true);
    NumItem* dmg = widget->_numList.back();
    widget->ShowGold(30);
    NumItem* gold = LastNumber();
    ASSERT_NE(gold, dmg);
    EXPECT_EQ(gold->CoinText->text(), "+30");
    EXPECT_TRUE(gold->Coin->enabled());
    // Reaching 0 sets _emptyHp and clears the shown flag, which hides the bar and the listed
    // numbers and moves the info object to the hidden layer.
    widget->RefreshHp(1000.0f, 0.0f);
    EXPECT_TRUE(widget->_emptyHp);
    EXPECT_FALSE(widget->show());
    EXPECT_FALSE(bar->Element->activeSelf());
    EXPECT_FALSE(dmg->obj->activeSelf()) << "the killing blow's number goes hidden at once";
    EXPECT_TRUE(gold->obj->activeSelf()) << "gold numbers are not listed and stay visible";
    EXPECT_EQ(widget->_readInfo->layer(), TopUI::kHiddenLayer);
    // Revival: full health, and the next visibility report shows it again.
    widget->RefreshHp(1000.0f, 1000.0f);
    EXPECT_FALSE(bar->Element->activeSelf()) << "reaching 0 also cleared the shown flag";
    widget->ViewState(true);
    EXPECT_TRUE(bar->Element->activeSelf());
    EXPECT_EQ(widget->_readInfo->layer(), TopUI::kShownLayer);
}

TEST_F(TopUITest, NumbersPlayAndReturnToThePoolOnTimeEvenWhenHidden) {
    // A hidden widget still creates the number. Just its obj child is switched off; the number's
    // own object stays active, so its animation keeps running and it can find its way back to the
    // pool.
    widget->ViewState(false);
    widget->ShowHpNum(120, false, true);
    NumItem* heal = widget->_numList.back();
    const float y0 = heal->transform()->localPosition().y;
    EXPECT_FALSE(heal->obj->activeSelf());
    Run(0.5f);
    EXPECT_NEAR(heal->transform()->localPosition().y, y0 + 80.0f, 0.5f) << "rises 80 in 0.5 s";
    // Now at about 0.75 s of a life of 1 s: the rise is over and the fade has begun.
    Run(0.25f);
    EXPECT_LT(heal->ShowText->color().a, 0.9f) << "then fades";
    EXPECT_TRUE(heal->gameObject()->activeSelf());
    // Brings the total to about 1.1 s, past the end with a margin for frame rounding. The number
    // must come back with its text emptied and its alpha at 1, or the next user would start with a
    // faded label.
    Run(0.35f);
    EXPECT_FALSE(heal->gameObject()->activeSelf()) << "back in the pool after 1 s";
    EXPECT_EQ(heal->transform()->parent(), numbers->transform());
    EXPECT_TRUE(widget->_numList.empty());
    EXPECT_EQ(heal->ShowText->text(), "");
    EXPECT_FLOAT_EQ(heal->ShowText->color().a, 1.0f);

    widget->ViewState(true);
    // The critical number pulses instead of rising: font size 20 grows to 50 at 0.15 s, shrinks to
    // 35 at 0.3 s, then holds for 0.3 s. The last run ends near 0.65 s, just after the hold.
    widget->ShowHpNum(-75, true, true);
    NumItem* crit = widget->_numList.back();
    EXPECT_EQ(crit->DmgText->fontSize(), 20);
    Run(0.15f);
    EXPECT_NEAR(crit->DmgText->fontSize(), 50, 1);
    Run(0.15f);
    EXPECT_NEAR(crit->DmgText->fontSize(), 35, 1);
    EXPECT_TRUE(crit->gameObject()->activeSelf()) << "holds 0.3 s";
    Run(0.35f);
    EXPECT_FALSE(crit->gameObject()->activeSelf());
    // Had the critical hit created a second number, two would be available here.
    EXPECT_EQ(numbers->NumItems->available(), 1u) << "one number served both";
}

TEST_F(TopUITest, TheTrailingFillSlidesOnHeroBarsAndSnapsOnOthers) {
    UnitInfo* bar = GiveBar(UnitMainType::Hero);
    HeathBar* hp = bar->HpBar;
    ASSERT_NE(hp, nullptr);
    hp->SetStyle(UnitCamp::SelfTeam, UnitMainType::Hero, false);
    // Full health first, so that both fills start at 1; the drop to 0.5 then moves the main fill
    // at once and leaves the trailing one behind.
    hp->ShowProgress(1.0f);
    hp->ShowProgress(0.5f);
    EXPECT_FLOAT_EQ(hp->NormalSlider->value(), 0.5f);
    EXPECT_FLOAT_EQ(hp->NormalDmgSlider->value(), 1.0f);
    EXPECT_TRUE(hp->NormalDmgSlider->gameObject()->activeSelf());
    Run(0.25f);
    EXPECT_GT(hp->NormalDmgSlider->value(), 0.5f);
    EXPECT_LT(hp->NormalDmgSlider->value(), 1.0f);
    // About 0.55 s after the drop the trailing fill has caught up at 0.5 and switches itself off.
    Run(0.3f);
    EXPECT_FLOAT_EQ(hp->NormalDmgSlider->value(), 0.5f);
    EXPECT_FALSE(hp->NormalDmgSlider->gameObject()->activeSelf());
    // A heal: both fills jump.
    hp->ShowProgress(0.8f);
    EXPECT_FLOAT_EQ(hp->NormalDmgSlider->value(), 0.8f);

    // Both fills stand at 0.8 here. After the change to a soldier style one frame is enough for
    // the trailing fill to reach 0.3, where a hero bar would still be sliding.
    hp->SetStyle(UnitCamp::EnemyTeam, UnitMainType::Soldier, false);
    hp->ShowProgress(0.3f);
    Run(0.05f);
    EXPECT_FLOAT_EQ(hp->NormalDmgSlider->value(), 0.3f) << "other bars snap";
}

TEST_F(TopUITest, TheStyleSpriteFollowsSideAndKind) {
    HpUIStyle style;
    struct Case {
        UnitCamp camp;
        UnitMainType type;
        bool own;
        const char* sprite;
    };
    // For heroes the own flag separates the player's sprite from a teammate's. A friendly soldier
    // gets "hero_self" even with own false, a friendly building gets "common_team", and a neutral
    // monster is drawn like an enemy.
    const Case cases[] = {
        {UnitCamp::SelfTeam, UnitMainType::Hero, true, "hero_self"},
        {UnitCamp::SelfTeam, UnitMainType::Hero, false, "common_team"},
        {UnitCamp::EnemyTeam, UnitMainType::Hero, false, "common_enemy"},
        {UnitCamp::SelfTeam, UnitMainType::Soldier, false, "hero_self"},
        {UnitCamp::EnemyTeam, UnitMainType::Soldier, false, "common_enemy"},
        {UnitCamp::SelfTeam, UnitMainType::Architecture, false, "common_team"},
        {UnitCamp::NeutralTeam, UnitMainType::Wild, false, "common_enemy"},
        {UnitCamp::None, UnitMainType::None, false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(style.SpriteFor(c.camp, c.type, c.own), c.sprite);

    UnitInfo* bar = GiveBar(UnitMainType::Hero);
    bar->SetType(UnitCamp::EnemyTeam, UnitMainType::Hero, false);
    Image* fill = bar->HpBar->UiStyle->NormalImg;
    ASSERT_NE(fill->sprite(), nullptr) << "the atlas \"TopUI\" has the sprite";
    // Compares pointers, so it relies on LoadSprite returning the same object for the same path.
    // The fixture's loader joins atlas and sprite name with a slash, which gives this path.
    EXPECT_EQ(fill->sprite(), Image::LoadSprite("TopUI/common_enemy"));
    EXPECT_EQ(bar->HpBar->UiStyle->NormalDmgImg->sprite(), fill->sprite());
    bar->SetLv(12);
    EXPECT_EQ(bar->Level->text(), "12");
}

TEST_F(TopUITest, SoldierAndMonsterBarsShowOnlyBelowFullHealth) {
    for (UnitMainType type :
         {UnitMainType::Soldier, UnitMainType::Wild, UnitMainType::Hero, UnitMainType::Architecture}) {
        SCOPED_TRACE(static_cast<int>(type));
        UnitInfo* bar = UnitInfoUIManager::Instance().GetItem(type, widget->transform());
        ASSERT_NE(bar, nullptr);
        const bool hides = type == UnitMainType::Soldier || type == UnitMainType::Wild;
        // RefreshHp takes the health fraction here; the bar's visibility is settled in the fixed
        // step that follows, so each check comes after one. At 1.0 soldier and wild bars hide
        // while hero and architecture bars stay; at 0.9 all four show.
        bar->RefreshHp(1.0f);
        engine_.FixedStep();
        EXPECT_EQ(bar->HpBar->gameObject()->activeSelf(), !hides);
        bar->RefreshHp(0.9f);
        engine_.FixedStep();
        EXPECT_TRUE(bar->HpBar->gameObject()->activeSelf());
        UnitInfoUIManager::Instance().Remove(bar);
    }
    EXPECT_EQ(UnitInfoUIManager::Instance().GetItem(UnitMainType::None, widget->transform()), nullptr);
}

TEST_F(TopUITest, StateIconsLiveUntilTheCombatClockPassesTheirEnd) {
    // A second icon kind beside the taunt, for the row's layout.
    std::unique_ptr<GameObject> other = Template::Parse(
        R"(<GameObject name="State_Test"><Component type="RectTransform"/><Component type="UnitStateUIItem"/></GameObject>)",
        "test");
    // One path is answered from the object parsed above and the rest go to Resources. The lambda
    // holds a reference to that local, so no icon may be looked up once the test body has ended.
    CommonFunc::SetAssetLookup([&other](std::string_view path) -> Object* {
        if (path == "Effects/State_Test") return other.get();
        return Resources::Load(path);
    });
    UnitStateUI* row = widget->_state;
    widget->ViewState(true);
    combatMs = 1000;
    // The end time is the clock plus the duration: 1000 + 500 = 1500 for this icon and 1000 + 2000
    // = 3000 for the next.
    widget->ShowState("State_Taunt", 500);
    widget->ShowState("State_Test", 2000);
    widget->ShowState("State_Missing", 2000);
    ASSERT_EQ(row->_list.size(), 2u) << "a missing icon asset keeps nothing";
    UnitStateUIItem* taunt = row->_list.at("State_Taunt");
    EXPECT_EQ(taunt->_endTime, 1500);
    // The visibility cascade recounts the live icons and lays out the row: the left inset is -40
    // for each, so two give -80 and one gives -40.
    widget->ViewState(true);
    EXPECT_EQ(row->_useNum, 2);
    EXPECT_EQ(row->_group->padding.left, -80);

    // An icon expires when the clock is strictly greater than its end, so 1500 keeps it and 1501
    // drops it.
    combatMs = 1500;
    engine_.FixedStep();
    EXPECT_TRUE(taunt->Use()) << "an icon whose end equals the clock is still live";
    EXPECT_TRUE(taunt->gameObject()->activeSelf());
    combatMs = 1501;
    engine_.FixedStep();
    EXPECT_FALSE(taunt->Use());
    EXPECT_FALSE(taunt->gameObject()->activeSelf());
    EXPECT_EQ(row->_group->padding.left, -40);
    // Past 3000, so the second icon ends as well. The inset is not recomputed for an empty row,
    // which leaves -40 from when one icon was live.
    combatMs = 5000;
    engine_.FixedStep();
    EXPECT_EQ(row->_useNum, 0);
    EXPECT_EQ(row->_group->padding.left, -40) << "with none live the inset keeps its last value";

    // Armed again while hidden: it stays hidden until the next visibility cascade.
    combatMs = 6000;
    // The icon already kept under this name is armed again, now until 7000, which is why the old
    // pointer can still be checked.
    widget->ShowState("State_Taunt", 1000);
    EXPECT_FALSE(taunt->gameObject()->activeSelf());
    widget->ViewState(true);
    EXPECT_TRUE(taunt->gameObject()->activeSelf());
}

// A client nobody watches skips the bars' upkeep between its steps; the first seen step brings
// the bar's visibility and the icon row up to the battle's state.
TEST_F(TopUITest, UnseenStepsLeaveBarsAndIconsAsTheyAreUntilTheNextSeenStep) {
    // Taken straight from its manager and not through GiveBar, so the widget does not know this
    // bar and ViewState leaves it alone; its own fixed step is what shows or hides it.
    UnitInfo* bar = UnitInfoUIManager::Instance().GetItem(UnitMainType::Soldier, widget->transform());
    ASSERT_NE(bar, nullptr);
    bar->RefreshHp(0.5f);
    engine_.FixedStep();
    ASSERT_TRUE(bar->HpBar->gameObject()->activeSelf());
    UnitStateUI* row = widget->_state;
    widget->ViewState(true);
    combatMs = 1000;
    widget->ShowState("State_Taunt", 500);
    UnitStateUIItem* taunt = row->_list.at("State_Taunt");
    ASSERT_TRUE(taunt->Use());

    // Both changes are now due: full health should hide a soldier's bar, and 3000 is past the
    // taunt's end at 1500. The unseen steps must apply neither.
    bar->RefreshHp(1.0f);
    combatMs = 3000;
    engine_.SetFramesSeen(false);
    engine_.FixedStep();
    engine_.FixedStep();
    EXPECT_TRUE(bar->HpBar->gameObject()->activeSelf());
    EXPECT_TRUE(taunt->Use());

    // A single seen step catches up on everything skipped, because visibility and expiry are
    // worked out from the current health and clock and not from the number of steps.
    engine_.SetFramesSeen(true);
    engine_.FixedStep();
    EXPECT_FALSE(bar->HpBar->gameObject()->activeSelf()) << "a soldier at full health hides its bar";
    EXPECT_FALSE(taunt->Use());
    EXPECT_FALSE(taunt->gameObject()->activeSelf());
    EXPECT_EQ(row->_useNum, 0);
    UnitInfoUIManager::Instance().Remove(bar);
}

TEST_F(TopUITest, ClearUnbindsEveryWidgetAndTheNextBattleBuildsItsOwnRoots) {
    GameObject* ui = GameObject::Find("UIBattle");
    TopUIManager::Clear();
    // The sub-roots are destroyed with a delay, so a frame has to pass before the child count
    // drops to 0.
    Frame();
    EXPECT_EQ(ui->childCount(), 0u) << "this battle's sub-roots went with their widgets";
    EXPECT_EQ(TopUIManager::CurrentInstance(), nullptr);
    // Instance() makes a new manager with no canvas noted, so the surviving "UIBattle" counts as
    // new and gets five fresh sub-roots.
    TopUI* next = TopUIManager::Instance().GetItem(UnitMainType::Soldier);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(ui->childCount(), 5u);
    EXPECT_EQ(next->transform()->parent()->gameObject()->name(), "Soldier");
}

TEST_F(TopUITest, WithoutUIBattleNoWidgetIsMade) {
    TopUIManager::Clear();
    // DestroyImmediate takes effect at once, so no frame is needed before GetItem searches by
    // name. The number pool gives null in this state too. When the fixture ends, Clear finds no
    // "UIBattle" and skips removing sub-roots.
    Object::DestroyImmediate(GameObject::Find("UIBattle"));
    EXPECT_EQ(TopUIManager::Instance().GetItem(UnitMainType::Hero), nullptr);
    EXPECT_EQ(numbers->GetItem(), nullptr);
}

}  // namespace
}  // namespace naval
